#include <gtest/gtest.h>

#include <cmath>

#include "game/abilities/AbilityDrone.h"
#include "game/abilities/AbilityPowerUp.h"
#include "game/combat/PlayerControl.h"
#include "tests/game/combat/CombatFixture.h"

namespace game {
namespace {

// Two drones with their slots beside a tank's steering object; fire rate 5, power 10.
class DroneTest : public CombatFixture {
 protected:
  DroneTest() {
    control = Add<PlayerControl>("Tank", nlohmann::json::object());
    Point("SlotLeft", {-2.0f, 1.0f, 0.0f});
    Point("SlotRight", {2.0f, 1.0f, 0.0f});
    for (const char* name : {"DroneLeft", "DroneRight"}) {
      // As in the tank, each drone starts at its slot.
      engine::GameObject* object = world.CreateGameObject(name);
      object->transform().SetPosition({name == std::string("DroneLeft") ? -2.0f : 2.0f, 1.0f, 0.0f});
      object->SetActive(false);
      world.CreateGameObject("Model", &object->transform());
      auto* drone = object->AddComponent<DroneMovement>();
      Load(*drone, {{"_control", "Tank"}, {"child", std::string(name) + "/Model"}});
      object->SetActive(true);
      drones.push_back(drone);
    }
    perk = Add<AbilityDrone>("Drones", {{"dronePositions", {"SlotLeft", "SlotRight"}},
                                        {"drones", {"DroneLeft", "DroneRight"}},
                                        {"droneSpeed", 0.1}});
  }

  PlayerControl* control = nullptr;
  std::vector<DroneMovement*> drones;
  AbilityDrone* perk = nullptr;
};

TEST_F(DroneTest, TwoDronesFireAtTwiceTheRateWithHalfThePower) {
  Play();
  Frames(2);
  EXPECT_FALSE(drones[0]->isActive());
  perk->SetLevel(0);
  EXPECT_TRUE(drones[0]->isActive());
  EXPECT_TRUE(drones[1]->isActive());
  Frames(61);
  const std::vector<FiredShot> fired = ShotsOf(AbilityType::Drone);
  EXPECT_EQ(VolleyTimes(AbilityType::Drone).size(), 10u) << "every 1/10 s";
  ASSERT_FALSE(fired.empty());
  for (const FiredShot& shot : fired) EXPECT_DOUBLE_EQ(shot.power, 5.0);

  // The slots move with the tank; the drones follow them sideways, and keep level with the tank
  // along the field.
  for (const char* slot : {"SlotLeft", "SlotRight"}) {
    world.Find(slot)->transform().Translate({1.5f, 0.0f, 0.0f});
  }
  control->transform().SetPosition({0.0f, 0.0f, 7.0f});
  Frames(60);
  EXPECT_NEAR(drones[0]->transform().position().x, -0.5f, 0.05f);
  EXPECT_NEAR(drones[1]->transform().position().x, 3.5f, 0.05f);
  EXPECT_FLOAT_EQ(drones[0]->transform().position().z, control->transform().position().z);
}

TEST_F(DroneTest, ALevelFourVolleyIsTwoFansOfThree) {
  Play();
  perk->SetLevel(4);
  Frames(7);
  const std::vector<FiredShot> fired = ShotsOf(AbilityType::Drone);
  ASSERT_EQ(fired.size(), 6u);
  const float angles[] = {0.0f, 15.0f, -15.0f};
  for (size_t i = 0; i < fired.size(); ++i) {
    const float angle = glm::degrees(std::atan2(-fired[i].direction.x, fired[i].direction.z));
    EXPECT_NEAR(angle, angles[i % 3], 1e-3f);
    EXPECT_DOUBLE_EQ(fired[i].power, 25.0);
    EXPECT_FLOAT_EQ(fired[i].scale, 1.0f);
  }
}

TEST_F(DroneTest, PausesDoNotCountAndRebuiltValuesReachTheDronesOnlyAtALevelChange) {
  Play();
  perk->SetLevel(0);
  Frames(3);
  Pause(true);
  Frames(60);
  Pause(false);
  EXPECT_TRUE(shots.empty()) << "the paused second did not count";
  Frames(4);
  EXPECT_FALSE(shots.empty());

  // Subscribed to the first values: a change there reaches the drones at once.
  characteristic->ShootingPower()->AddAdditive(ParameterImproved::TypeAdditive::First, 10.0);
  EXPECT_DOUBLE_EQ(perk->CurrentPower(), 10.0);
  // After the menu's rebuild, a power perk changes the drones only at their next level change.
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
  Play();
  perk->SetLevel(0);
  auto* power = Add<AbilityPowerUp>("Power", {{"_type", "PowerUpM"}, {"_powerUp", 100}});
  power->SetLevel(0);
  EXPECT_DOUBLE_EQ(PlayerCharacteristic::CurrentShootingPower(), 20.0);
  EXPECT_DOUBLE_EQ(perk->CurrentPower(), 5.0);
  perk->SetLevel(1);
  EXPECT_DOUBLE_EQ(perk->CurrentPower(), 10.0);

  perk->SetLevel(-1);
  EXPECT_FALSE(drones[0]->isActive());
}

}  // namespace
}  // namespace game
