#pragma once
// The main gun: every run starts with it at level 0. Its levels add barrels and heavier shells;
// a volley fires straight up the field from the centre barrel, the pair beside it, or all three.

#include <array>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/ParticleBurst.h"
#include "game/combat/Ability.h"

namespace game {

class AbilityForwardShoot : public Ability {
 public:
  static constexpr float MIN_INTERVAL = 0.08f;

  struct Fields {
    engine::Ref<engine::ParticleBurst> shotParticles;  // muzzle flash
    // 0 the centre barrel, 1 and 2 the pair beside it.
    std::vector<engine::Ref<engine::GameObject>> _ballPositions;
    engine::Ref<engine::AudioSource> sound;
    template <class V>
    void VisitFields(V& visit) {
      visit("shotParticles", shotParticles);
      visit("_ballPositions", _ballPositions);
      visit("sound", sound);
    }
  };

  // Per level: shells per volley, shell scale, power factor.
  static constexpr std::array<int, 7> _countBallInLevel{1, 2, 3, 1, 2, 1, 2};
  static constexpr std::array<float, 7> _scaleInLevel{1.0f, 1.0f, 1.0f, 1.5f, 1.5f, 2.0f, 2.0f};
  static constexpr std::array<double, 7> _powerInLevel{1.0, 0.75, 0.75, 3.5, 3.5, 12.0, 12.0};

  void LoadFields(engine::FieldReader& reader) override;

  AbilityType Type() const override { return AbilityType::ForwardShoot; }
  int MaxLevel() const override { return 7; }

  // Game time of the last volley; the side shots keep in step with it.
  double GetListTimeShoot() const { return _lastTimeShoot; }

 protected:
  void Awake() override;
  void Update() override;
  void StartGame() override;
  void LevelChange() override;

 private:
  void Shoot();

  Fields _fields;
  int _currentBallPositionIndex = 0;
  double _lastTimeShoot = 0.0;
};

}  // namespace game
