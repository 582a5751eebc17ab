#pragma once
// Two escort drones that fly beside the tank and fire their own shells (pool DroneBullet) up the
// field at twice the tank's rate. Higher levels widen each drone's volley to fans of three and
// five shells and, from level 3, make the shells heavier and larger. The perk's own multiplier
// does not apply to drone shells; their power and rate follow the characteristics' values that
// existed when the perk started, and otherwise change at the perk's level changes.

#include <array>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/abilities/DroneMovement.h"
#include "game/combat/Ability.h"
#include "game/combat/FeedbackPlayer.h"

namespace game {

class ParameterImproved;

class AbilityDrone : public Ability {
 public:
  struct Fields {
    float droneSpeed = 0.15f;  // smoothing time of the follow motion, seconds
    std::vector<engine::Ref<engine::GameObject>> dronePositions;  // each drone's slot
    engine::Ref<FeedbackPlayer> sound;                            // once per volley
    std::vector<engine::Ref<DroneMovement>> drones;
    template <class V>
    void VisitFields(V& visit) {
      visit("droneSpeed", droneSpeed);
      visit("dronePositions", dronePositions);
      visit("sound", sound);
      visit("drones", drones);
    }
  };

  // Per level: drones, shells per drone, their angles in firing order, power factor, rate factor,
  // shell scale.
  static constexpr std::array<int, 6> _countDronesInLevel{2, 2, 2, 2, 2, 2};
  static constexpr std::array<int, 6> shotsCountInLevel{1, 3, 5, 1, 3, 5};
  static constexpr std::array<std::array<float, 5>, 6> Angle{{
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 15.0f, -15.0f, -15.0f, -15.0f},
      {0.0f, 10.0f, -10.0f, 20.0f, -20.0f},
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 15.0f, -15.0f, -15.0f, -15.0f},
      {0.0f, 10.0f, -10.0f, 20.0f, -20.0f},
  }};
  static constexpr std::array<double, 6> powerInLevel{0.5, 0.5, 0.5, 2.5, 2.5, 2.5};
  static constexpr std::array<double, 6> speedInLevel{2.0, 2.0, 2.0, 2.0, 2.0, 2.0};
  static constexpr std::array<float, 6> scaleInLevel{0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f};

  void LoadFields(engine::FieldReader& reader) override;

  AbilityType Type() const override { return AbilityType::Drone; }
  int MaxLevel() const override { return 6; }

  double CurrentPower() const { return currentPower; }
  double CurrentSpeed() const { return currentSpeed; }

 protected:
  void Start() override;
  void Update() override;
  void LevelChange() override;
  void OnDestroy() override;

 private:
  void Shoot();
  void Follow();
  size_t LevelIndex() const { return static_cast<size_t>(Level()); }

  Fields _fields;
  int currentDronesCount = 0;
  double currentPower = 0.0;
  double currentSpeed = 0.0;
  int currentShotsCount = 0;
  double _lastTimeShoot = 0.0;
  glm::vec3 velocity{0.0f};
  engine::Subscription _onPower;
  engine::Subscription _onSpeed;
};

}  // namespace game
