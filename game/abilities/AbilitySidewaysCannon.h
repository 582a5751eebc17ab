#pragma once
// Side cannons: small guns beside the tank, shown while the perk is held, that fire fans of light
// shells at twice the tank's rate. A late frame makes their volley stronger in proportion.

#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/combat/Ability.h"

namespace game {

class AbilitySidewaysCannon : public Ability {
 public:
  static constexpr float MIN_INTERVAL = 0.08f;

  struct Fields {
    std::vector<engine::Ref<engine::GameObject>> _cannons;
    template <class V>
    void VisitFields(V& visit) {
      visit("_cannons", _cannons);
    }
  };

  // Per level: shells per cannon, their angles in firing order (a count past the list repeats its
  // last entry), shell scale, rate factor, power factor.
  static constexpr std::array<int, 6> _countBallInLevel{1, 3, 5, 1, 3, 5};
  static constexpr std::array<std::array<float, 5>, 6> _anglesInLevel{{
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 15.0f, -15.0f, -15.0f, -15.0f},
      {0.0f, 10.0f, -10.0f, 20.0f, -20.0f},
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 15.0f, -15.0f, -15.0f, -15.0f},
      {0.0f, 10.0f, -10.0f, 20.0f, -20.0f},
  }};
  static constexpr std::array<float, 6> _scaleInLevel{0.3f, 0.3f, 0.3f, 0.45f, 0.45f, 0.45f};
  static constexpr std::array<float, 6> _speedInLevel{2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f};
  static constexpr std::array<double, 6> _powerInLevel{1.0, 1.0, 1.0, 2.5, 2.5, 2.5};
  // Each cannon shell carries half the power of a main-gun shell of the same factor.
  static constexpr double CANNON_POWER_SHARE = 0.5;

  void LoadFields(engine::FieldReader& reader) override;

  AbilityType Type() const override { return AbilityType::SidewaysCannon; }
  int MaxLevel() const override { return 6; }

 protected:
  void Update() override;
  void StartGame() override;
  void LevelChange() override;

 private:
  void Shoot(float ratio);

  Fields _fields;
  double _lastTimeShoot = 0.0;
};

}  // namespace game
