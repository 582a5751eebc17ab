#pragma once
// Angled side shots: two muzzles beside the main gun fire shells turned outwards, in step with
// the main gun's volleys.

#include <array>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/abilities/AbilityForwardShoot.h"
#include "game/combat/Ability.h"

namespace game {

class AbilityAngelShoot : public Ability {
 public:
  static constexpr float MIN_INTERVAL = 0.08f;

  struct Fields {
    std::vector<engine::Ref<engine::GameObject>> _ballPositions;  // 0 left, 1 right
    engine::Ref<AbilityForwardShoot> _baseShoot;
    engine::Ref<engine::AudioSource> sound;
    template <class V>
    void VisitFields(V& visit) {
      visit("_ballPositions", _ballPositions);
      visit("_baseShoot", _baseShoot);
      visit("sound", sound);
    }
  };

  // Per level: shells per side, their angles in degrees (the left muzzle turns them towards -x,
  // the right towards +x), shell scale, power factor.
  static constexpr std::array<int, 6> _countBallInLevel{1, 2, 1, 2, 1, 2};
  static constexpr std::array<std::array<float, 2>, 6> Angle{{{15.0f, 0.0f},
                                                              {10.0f, 20.0f},
                                                              {15.0f, 0.0f},
                                                              {10.0f, 20.0f},
                                                              {15.0f, 0.0f},
                                                              {10.0f, 20.0f}}};
  static constexpr std::array<float, 6> _scaleInLevel{1.0f, 1.0f, 1.5f, 1.5f, 2.0f, 2.0f};
  static constexpr std::array<double, 6> _powerInLevel{1.0, 1.0, 3.0, 3.0, 9.0, 9.0};

  void LoadFields(engine::FieldReader& reader) override;

  AbilityType Type() const override { return AbilityType::SidewaysShot; }
  int MaxLevel() const override { return 6; }

 protected:
  void Awake() override;
  void Update() override;
  void StartGame() override;
  void LevelChange() override;

 private:
  void Shoot();

  Fields _fields;
  double _lastTimeShoot = 0.0;
};

}  // namespace game
