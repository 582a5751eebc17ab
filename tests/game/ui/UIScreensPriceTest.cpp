#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "engine/content/ContentError.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreens.h"
#include "tests/game/combat/ComponentFields.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

// The shop is built in code, so its base prices reach it only through the screens' own content:
// the prices, the tops and what the first purchase costs follow those fields.
TEST(UIScreensPriceTest, TheScreensHandTheirContentPricesToTheShop) {
  testing_support::TempDataFolder data;
  engine::World world;
  world.CreateGameObject("Player")->AddComponent<PlayerCharacteristic>();
  testing_support::AddWithFields<UIScreens>(
      world, "Screens", {{"basePowerPrice", 250}, {"baseHealthPrice", 7000}});
  world.Step(1.0f / 60.0f);
  const UIManager* shop = UIManager::Instance();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->currentPowerPrice(), 250);
  EXPECT_EQ(shop->currentHealthPrice(), 7000);
  const PlayerCharacteristic* characteristic = PlayerCharacteristic::GetInstance();
  EXPECT_EQ(characteristic->PowerTop(), UIManager::TopLevel(250));
  EXPECT_EQ(characteristic->HealthTop(), UIManager::TopLevel(7000));
}

TEST(UIScreensPriceTest, APriceBelowOneCoinIsAContentFault) {
  testing_support::TempDataFolder data;
  engine::World world;
  for (const char* field : {"basePowerPrice", "baseHealthPrice"}) {
    for (const int price : {0, -100}) {
      EXPECT_THROW(testing_support::AddWithFields<UIScreens>(world, "Screens", {{field, price}}),
                   engine::ContentError)
          << field << " " << price;
    }
  }
}

}  // namespace
}  // namespace game
