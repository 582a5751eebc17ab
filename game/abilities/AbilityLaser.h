#pragma once
// The laser: slow, heavy beams (LaserBullet) from one muzzle that pass through every unit on
// screen and damage each once at full power. Higher levels fire fans of three and five beams
// and, from level 3, stronger, wider and more frequent ones. Fires at a fraction of the tank's
// rate, never more often than every MIN_INTERVAL seconds.

#include <array>

#include <glm/vec3.hpp>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/combat/Ability.h"
#include "game/combat/FeedbackPlayer.h"

namespace game {

class AbilityLaser : public Ability {
 public:
  static constexpr float MIN_INTERVAL = 0.3f;

  struct Fields {
    engine::Ref<FeedbackPlayer> onShotFeebacks;  // played for every beam; may be absent
    engine::Ref<engine::GameObject> _position;   // the muzzle
    template <class V>
    void VisitFields(V& visit) {
      visit("onShotFeebacks", onShotFeebacks);
      visit("_position", _position);
    }
  };

  // Per level: beams, their angles in firing order, rate factor, beam speed, power factor, beam
  // scale.
  static constexpr std::array<int, 6> _countInLevel{1, 3, 5, 1, 3, 5};
  static constexpr std::array<std::array<float, 5>, 6> _anglesInLevel{{
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 15.0f, -15.0f, -15.0f, -15.0f},
      {0.0f, 10.0f, -10.0f, 20.0f, -20.0f},
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 15.0f, -15.0f, -15.0f, -15.0f},
      {0.0f, 10.0f, -10.0f, 20.0f, -20.0f},
  }};
  static constexpr std::array<float, 6> _speedInLevel{0.14f, 0.14f, 0.14f, 0.2f, 0.2f, 0.2f};
  static constexpr std::array<float, 6> laserSpeedInLevel{40.0f, 40.0f, 40.0f,
                                                          35.0f, 35.0f, 35.0f};
  static constexpr std::array<double, 6> _powerInLevel{8.0, 8.0, 8.0, 20.0, 20.0, 20.0};
  static constexpr std::array<glm::vec3, 6> _scaleInLevel{
      glm::vec3{6.0f, 2.0f, 1.0f}, glm::vec3{6.0f, 2.0f, 1.0f}, glm::vec3{6.0f, 2.0f, 1.0f},
      glm::vec3{6.5f, 2.5f, 1.0f}, glm::vec3{6.5f, 2.5f, 1.0f}, glm::vec3{6.5f, 2.5f, 1.0f}};

  void LoadFields(engine::FieldReader& reader) override;

  AbilityType Type() const override { return AbilityType::Laser; }
  int MaxLevel() const override { return 6; }

 protected:
  void Update() override;
  void LevelChange() override;

 private:
  void Shoot();

  Fields _fields;
  double _lastTimeShoot = 0.0;
};

}  // namespace game
