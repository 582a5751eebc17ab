/*
 * Plays two bullet impacts through the static EffectManager and checks that both use one effect
 * object, moved and tinted for each. The object carries a main particle system and a child system
 * listed for tinting, both driven by EffectObj. The manager is created last, because its field
 * refers to the finished effect.
 */
#include "game/combat/EffectManager.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/ParticleBurst.h"
#include "tests/game/combat/ComponentFields.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

TEST(EffectManagerTest, AnImpactMovesTintsAndReplaysTheOneEffect) {
  testing_support::TempDataFolder data;
  engine::World world;
  engine::GameObject* effectObject = world.CreateGameObject("Impact");
  // Kept inactive until EffectObj has its references, so that its Awake finds them set.
  effectObject->SetActive(false);
  auto* main = effectObject->AddComponent<engine::ParticleBurst>();
  engine::GameObject* sparks = world.CreateGameObject("Sparks", &effectObject->transform());
  auto* tinted = sparks->AddComponent<engine::ParticleBurst>();
  auto* effect = effectObject->AddComponent<EffectObj>();
  testing_support::ReadFields(
      *effect, {{"_main", "Impact"}, {"_effects", nlohmann::json::array({"Impact/Sparks"})}});
  effectObject->SetActive(true);
  testing_support::AddWithFields<EffectManager>(
      world, "Effects", {{"_dontDestroyOnLoad", false}, {"_bulletCollisionEffect", "Impact"}});

  const engine::Color orange(1.0f, 0.5f, 0.0f);
  const engine::Color mainColor = main->color();
  EffectManager::PlayCollisionBullet({2.0f, 0.5f, 30.0f}, orange);
  EXPECT_EQ(effectObject->transform().position(), glm::vec3(2.0f, 0.5f, 30.0f));
  EXPECT_EQ(tinted->color(), orange);
  EXPECT_EQ(main->color(), mainColor) << "only the listed systems are tinted";
  EXPECT_TRUE(main->isPlaying());
  EXPECT_FALSE(tinted->isPlaying()) << "Play starts the main system only";
  // A reference to live data, so it also shows the second impact's pieces further down. The first
  // piece of the first throw and the last piece of the latest throw, at end - 1 because end is one
  // past it, mark where each impact played.
  const engine::ParticleBurst::Pieces& pieces = main->pieces();
  EXPECT_EQ(pieces.position(main->throws().front().begin), glm::vec3(2.0f, 0.5f, 30.0f));

  EffectManager::PlayCollisionBullet({-1.0f, 0.5f, 40.0f}, orange);
  EXPECT_EQ(pieces.position(main->throws().back().end - 1), glm::vec3(-1.0f, 0.5f, 40.0f))
      << "the next impact plays at its own place";
}

}  // namespace
}  // namespace game
