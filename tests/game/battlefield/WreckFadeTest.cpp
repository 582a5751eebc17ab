/*
 * Runs a wreck through two lives in a bare world and checks its rubble's fade. Activating the
 * parent starts the fade, stepping the world sinks, shrinks and fades the rubble, and deactivating
 * it puts position, scale and alpha back at once.
 */
#include "game/battlefield/WreckFade.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

// The rubble of a burst block goes within a second, and is whole again for the block's next life.
TEST(WreckFadeTest, TheRubbleSinksShrinksAndFadesThenComesBackWholeForTheNextLife) {
  engine::World world;
  engine::GameObject* wreck = world.CreateGameObject("Wreck");
  // Inactive before the rubble is added, so no fade runs until the first life begins.
  wreck->SetActive(false);
  engine::GameObject* rubble = world.CreateGameObject("Rubble", &wreck->transform());
  rubble->transform().SetLocalPosition({0.0f, 0.2f, 0.0f});
  rubble->transform().SetLocalScale({1.6f, 0.4f, 1.6f});
  auto* renderer = rubble->AddComponent<engine::MeshRenderer>();
  auto* fade = rubble->AddComponent<WreckFade>();

  const auto step = [&](float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.4 seconds gives 24.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.Step(1.0f / 60.0f);
  };
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life);
    wreck->SetActive(true);
    step(0.4f);
    // Half done after 0.4 seconds, so the whole fade takes about 0.8; the x scale is then 1.6 *
    // 0.5 = 0.8.
    EXPECT_NEAR(fade->Progress(), 0.5f, 0.05f);
    EXPECT_NEAR(rubble->transform().localScale().x, 0.8f, 0.1f);
    EXPECT_LT(rubble->transform().localPosition().y, 0.2f);
    EXPECT_NEAR(renderer->drawnMaterial().color.a, 0.5f, 0.05f);
    step(0.5f);
    EXPECT_FLOAT_EQ(fade->Progress(), 1.0f) << "gone within a second";
    EXPECT_FLOAT_EQ(rubble->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(renderer->drawnMaterial().color.a, 0.0f);
    wreck->SetActive(false);  // back in the pool
    // Compared exactly, since a small remainder would add up over many lives.
    EXPECT_EQ(rubble->transform().localScale(), glm::vec3(1.6f, 0.4f, 1.6f));
    EXPECT_FLOAT_EQ(rubble->transform().localPosition().y, 0.2f);
    EXPECT_FLOAT_EQ(renderer->drawnMaterial().color.a, 1.0f);
  }
}

}  // namespace
}  // namespace game
