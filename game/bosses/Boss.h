#pragma once
// The boss: a main gun and a pair of secondary guns mounted left and right. After landing its
// rhythm is: secondary guns, main gun, secondary guns, main gun, secondary guns, rest (backing
// off by 15% of its distance), and again. A secondary turn lasts until the left secondary gun
// switches pattern; a main-gun turn lasts `nShotsCount` switches; a rest lasts `xSeconds`.

#include <vector>

#include "engine/content/Prefab.h"
#include "game/bosses/BossBase.h"
#include "game/bosses/SecondaryGunRack.h"

namespace game {

class Boss : public BossBase {
 public:
  static constexpr float REST_DISTANCE = 1.15f;
  static constexpr float FIGHT_SMOOTH_TIME = 0.5f;
  static constexpr int SECONDARY_TURNS_PER_CYCLE = 3;

  struct Fields {
    std::vector<engine::Prefab> secondaryGunPrefabs;  // one per small gun kind
    engine::Ref<engine::GameObject> leftSecondaryPoint;
    engine::Ref<engine::GameObject> rightSecondaryPoint;
    int nShotsCount = 1;
    float xSeconds = 2.0f;
    float kSeconds = 0.0f;  // shown by the tuning panel only
    float lSeconds = 0.0f;  // shown by the tuning panel only
    float smoothTime = 0.5f;
    template <class V>
    void VisitFields(V& visit) {
      visit("secondaryGunPrefabs", secondaryGunPrefabs);
      visit("leftSecondaryPoint", leftSecondaryPoint);
      visit("rightSecondaryPoint", rightSecondaryPoint);
      visit("nShotsCount", nShotsCount);
      visit("xSeconds", xSeconds);
      visit("kSeconds", kSeconds);
      visit("lSeconds", lSeconds);
      visit("smoothTime", smoothTime);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  void Initialization(double hp, ColorBlockType type, game::TankType variant,
                      float offset) override;
  void StartAttack();
  void ChangeSpeed() { smoothTime = FIGHT_SMOOTH_TIME; }
  void SetUpSecondaryGuns();
  void OnBigGunPatternSwitch();
  void OnMiniGunPatternSwitch();

  State attackState() const { return _attackState; }
  int cycleCount() const { return _cycleCount; }
  int currentNShots() const { return _currentNShots; }
  BossGunBase* leftSecondary() const { return _leftSecondary.Get(); }
  BossGunBase* rightSecondary() const { return _rightSecondary.Get(); }
  Fields& fields() { return _fields; }

 protected:
  void Awake() override;
  void Dead() override;
  void OnLanded() override;
  void AttackPhase() override;

 private:
  void BaseOnThisCrashEvent();
  // The rack's secondary gun of `type` for `side`, or nullptr without a template of that kind.
  BossGunBase* MountSecondary(GunType type, SecondaryGunRack::Side side,
                              const engine::GameObject* mount);
  void ForBothSecondaries(void (BossGunBase::*action)());

  Fields _fields;
  SecondaryGunRack _rack;
  engine::Ref<BossGunBase> _leftSecondary;
  engine::Ref<BossGunBase> _rightSecondary;
  State _attackState = State::MINIGUNSATTACK;
  int _currentNShots = 0;
  float currentX = 0.0f;
  int _cycleCount = 0;
  // The guns whose switches pace the fight; the boss hears every gun it can carry (subscribed
  // once, when it is made) and heeds only these.
  engine::Ref<BossGunBase> _pacingMain;
  engine::Ref<BossGunBase> _pacingSecondary;
  std::vector<engine::Subscription> _onGunSwitch;
  engine::Subscription _onThisCrash;
};

}  // namespace game
