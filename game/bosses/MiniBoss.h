#pragma once
// The mini-boss: one main gun. After landing it alternates attack turns of `nShots` pattern
// switches with rests of `mSeconds`, backing off by a tenth of its distance while it rests.

#include <vector>

#include "game/bosses/BossBase.h"

namespace game {

class MiniBoss : public BossBase {
 public:
  // While resting the body keeps this much further off.
  static constexpr float REST_DISTANCE = 1.1f;
  // Smoothing time of the fight after landing, seconds.
  static constexpr float FIGHT_SMOOTH_TIME = 0.5f;

  struct Fields {
    int nShots = 2;
    float mSeconds = 2.0f;
    float nSeconds = 0.0f;  // shown by the tuning panel only
    float smoothTime = 0.5f;
    template <class V>
    void VisitFields(V& visit) {
      visit("nShots", nShots);
      visit("mSeconds", mSeconds);
      visit("nSeconds", nSeconds);
      visit("smoothTime", smoothTime);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  void Initialization(double hp, ColorBlockType type, game::TankType variant,
                      float offset) override;
  void StartAttack();
  void ChangeSpeed() { smoothTime = FIGHT_SMOOTH_TIME; }
  void OnPatternSwitch();

  State attackState() const { return _attackState; }
  float currentShotsN() const { return _currentShotsN; }
  Fields& fields() { return _fields; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnLanded() override;
  void AttackPhase() override;

 private:
  void BaseOnThisCrashEvent();

  Fields _fields;
  State _attackState = State::ATTACK;
  float _currentShotsN = 0.0f;
  float currentM = 0.0f;
  // The gun whose switches pace the fight; the body hears every gun it carries (subscribed once,
  // when it is made) and heeds only this one.
  engine::Ref<BossGunBase> _pacingGun;
  std::vector<engine::Subscription> _onGunSwitch;
  engine::Subscription _onThisCrash;
};

}  // namespace game
