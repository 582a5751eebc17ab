// The pool list of the game scene: every template builds and hands out a pooled object of its
// own pool's tag, placed at the creation point.

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "game/combat/PoolManager.h"
#include "tests/support/GameContent.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

TEST(PoolContentTest, EveryPoolOfTheGameSceneHandsOutItsOwnObjects) {
  // The folder and the log come before the content and the world, so they outlive both at the end
  // of the test.
  testing_support::TempDataFolder data;
  testing_support::LogCapture log;
  const std::unique_ptr<engine::Content> game = testing_support::LoadGameContent();
  engine::Content& content = *game;
  engine::World world(&content);
  ASSERT_TRUE(world.scenes().LoadScene(1)) << log.Errors().front();
  world.Step(1.0f / 60.0f);

  std::vector<std::string> tags;
  // The tags come from the scene file itself, so a pool added there is tested without a change
  // here.
  const nlohmann::json scene = content.ReadJson("scenes/Game.json");
  for (const auto& object : scene.at("objects")) {
    const nlohmann::json components = object.value("components", nlohmann::json::array());
    for (const auto& component : components) {
      if (component.at("type") != "PoolManager") continue;
      for (const auto& pool : component.at("fields").at("_pools")) tags.push_back(pool.at("Tag"));
    }
  }
  // Were the component or its list renamed, the loop below would run over nothing and pass.
  ASSERT_FALSE(tags.empty());
  for (const std::string& name : tags) {
    SCOPED_TRACE(name);
    PoolTag tag{};
    engine::FieldContext context("Game.json", "Pools", "PoolManager", nullptr, nullptr);
    engine::FieldCodec<PoolTag>::Read(name, tag, context, "Tag");
    IPoolObj* taken = PoolManager::TakeFromPool(tag);
    ASSERT_NE(taken, nullptr);
    // An object goes back to the pool of its own tag, not the one it was asked for by, so the two
    // have to agree.
    EXPECT_EQ(taken->Tag(), tag);
    EXPECT_TRUE(taken->PoolGameObject().activeInHierarchy());
    EXPECT_EQ(taken->PoolGameObject().transform().position(), PoolManager::CREATE_POSITION);
    PoolManager::ReturnedToPool(*taken);
    EXPECT_EQ(PoolManager::TakeFromPool(tag), taken);
  }
  // The data folder is new and holds no saves, so reports of missing save files are expected; any
  // other error fails the test.
  for (const std::string& error : log.Errors()) {
    EXPECT_TRUE(error.starts_with("SaverData, Load, not find file: ")) << error;
  }
}

}  // namespace
}  // namespace game
