#pragma once
// The common base of the mini-boss and the boss: a unit taken from a pool by its boss figure,
// which keeps a set distance ahead of the player while it sweeps left and right across the
// field, fires through one main gun, shows its remaining hit points on its body and a floating
// number per plain hit, and raises the events through which the rest of the game follows the
// fight (the HUD, the progress bar, the level manager, the generator, the perk offer, the gun
// manager).
//
// The field runs x across (the sweep stays within -4.5 to 4.5), z up the field, y up. A pooled
// body keeps what initialization does not set from its previous life.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/WorldLocal.h"
#include "engine/WorldLocal.h"
#include "engine/content/FieldsFwd.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/battlefield/BlockTypes.h"
#include "game/battlefield/BossEvents.h"
#include "game/bosses/BossGunBase.h"
#include "game/combat/EffectObj.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/combat/FloatingText.h"
#include "game/combat/IPoolObj.h"
#include "game/combat/Unit.h"
#include "game/frame/ColorsTypes.h"

namespace game {

class BossBase : public Unit, public IPoolObj {
 public:
  enum class State : int32_t {
    ATTACK = 0,
    NONATTACK = 1,
    TOPLAYER = 2,  // never entered
    TOBORDER = 3,  // never entered
    MINIGUNSATTACK = 4,
  };
  enum class MovingState : int32_t { RIGHT = 0, LEFT = 1 };

  static constexpr float SIZE = 2.2f;
  // The sweep turns back at these x.
  static constexpr float BORDER_X = 4.5f;
  static constexpr float INSIDE_BORDER_X = 4.49f;
  // A dead body goes back to its pool this long after its death, seconds.
  static constexpr float DELETE_DELAY = 2.0f;
  // Bodies come down to this height; landing is at 0.
  static constexpr float GROUND_Y = -0.5f;
  // The fight keeps the body this much further than its offset.
  static constexpr float KEEP_EXTRA = 2.0f;
  // How far the body tilts at full sweep, degrees about the field's axis.
  static constexpr float TILT_DEGREES = 8.0f;

  struct Fields {
    engine::Ref<engine::MeshRenderer> hpBarFront;
    engine::Color frontColor{0.9f, 0.2f, 0.2f, 1.0f};
    std::vector<engine::Ref<engine::MeshRenderer>> paintableMeshes;
    engine::Ref<engine::GameObject> _tiltModel;  // what the sideways tilt "X" turns
    float _horizontalMovingSpeed = 2.0f;
    std::vector<engine::Ref<BossGunBase>> bossGuns;  // one per large kind, all inactive
    engine::Ref<engine::WorldText> _textBlock;
    engine::Ref<engine::GameObject> _deadObj;
    engine::Ref<EffectObj> _effectDead;
    engine::Ref<FeedbackPlayer> _feedbacksTextDamageMain;
    engine::Ref<FloatingText> _feedbacksTextDamage;
    engine::Ref<FeedbackPlayer> deadFeedback;
    engine::Ref<engine::GameObject> _blockLive;
    engine::Ref<engine::Collider> _collider;
    float switchStateTime = 2.5f;  // the longest run of the sweep in one direction, seconds
    template <class V>
    void VisitFields(V& visit) {
      visit("hpBarFront", hpBarFront);
      visit("frontColor", frontColor);
      visit("paintableMeshes", paintableMeshes);
      visit("_tiltModel", _tiltModel);
      visit("_horizontalMovingSpeed", _horizontalMovingSpeed);
      visit("bossGuns", bossGuns);
      visit("_textBlock", _textBlock);
      visit("_deadObj", _deadObj);
      visit("_effectDead", _effectDead);
      visit("_feedbacksTextDamageMain", _feedbacksTextDamageMain);
      visit("_feedbacksTextDamage", _feedbacksTextDamage);
      visit("deadFeedback", deadFeedback);
      visit("_blockLive", _blockLive);
      visit("_collider", _collider);
      visit("switchStateTime", switchStateTime);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Called by the boss figure right after placing the body. The subclasses run the base steps
  // (BaseInitialization) within their own sequence.
  virtual void Initialization(double hp, ColorBlockType type, game::TankType variant,
                              float ofsset) = 0;
  void TakeDamage(double dmg, bool isCrit, AbilityType abilityType) override;
  void InitGun();
  void UpdateText();
  void SwitchState();

  ColorBlockType GetColor() const { return _colorType; }
  void TakeShellHit(double dmg, bool isCrit, AbilityType abilityType,
                    ColorBlockType& impactColor) override {
    impactColor = _colorType;
    TakeDamage(dmg, isCrit, abilityType);
  }
  game::TankType TankType() const { return _tankType; }
  MiniBossColorType ColorType() const { return colorType; }
  bool IsAlive() const { return isAlive; }
  bool StartMoving() const { return startMoving; }
  float TargetPlayerOffset() const { return targetPlayerOffset; }
  MovingState CurrentMovingState() const { return currentState; }
  float SmoothTime() const { return smoothTime; }
  BossGunBase* CurrentGun() const { return currentGun.Get(); }
  const Fields& bossFields() const { return _fields; }

  PoolTag Tag() const override { return poolTag; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  void OnTakeFromPool() override;
  void OnReturnedToPool() override;

  // At the end of every initialization.
  static inline engine::WorldEvent<BossBase&> OnBossSpawn;
  // After every accepted hit, with the hit points actually removed.
  static inline engine::WorldEvent<double> OnBossTakeDamage;
  // At death, first (declared with the battlefield, which follows it too).
  static constexpr const engine::WorldEvent<BossBase&>& OnCrashEvent = BossEvents::OnCrashEvent;
  // At death, right after OnCrashEvent.
  engine::Event<BossBase&> OnThisCrashEvent;

 protected:
  void Awake() override;
  void Dead() override;
  void Update() override;

  // Colour of the bar, alive, the distance, the variant, a new colour theme, the death effect's
  // tint, then OnBossSpawn.
  void BaseInitialization(game::TankType variant);
  // The body of the subclass: its material, hit points, text, collider, the living model shown.
  void ShowAlive(double hp, const engine::MaterialPtr& material);
  // The main gun of the kind the gun manager deals, the first or the last of that kind.
  void TakeGun(bool lastOfKind);
  void StartDescent();
  // Called once the body has come down.
  virtual void OnLanded() = 0;
  // The attack rhythm, once per frame of the fight.
  virtual void AttackPhase() = 0;
  float BaseBossOffset() const;

  PoolTag poolTag = PoolTag::MiniBoss;
  MiniBossColorType colorType = MiniBossColorType::RED;
  ColorBlockType _colorType = ColorBlockType::RED;
  game::TankType _tankType = game::TankType::MINIBOSS;
  MovingState currentState = MovingState::RIGHT;
  float currentSwitchTime = 0.0f;
  float X = 0.0f;
  bool isAlive = false;
  float targetPlayerOffset = 0.0f;
  engine::Ref<BossGunBase> currentGun;
  bool startMoving = false;
  float smoothTime = 1.0f;
  float startSmoothTime = 1.0f;
  glm::vec3 velocity{0.0f};
  glm::vec3 verticalsVelocity{0.0f};

 private:
  engine::Routine Descent();
  void Delete();
  // Back to the pool at once, its gun off, with no death.
  void OnMenu();
  void SendTilt();
  glm::vec3 PlayerPosition() const;

  Fields _fields;
  engine::InvokeHandle _delete;
  engine::RoutineHandle _descent;
  bool _taken = false;  // out of its pool: the menu sends it back
  engine::Subscription _onMenu;
};

}  // namespace game

template <>
struct engine::EnumNames<game::BossBase::State> {
  using T = game::BossBase::State;
  static constexpr std::array VALUES{
      std::pair{T::ATTACK, "ATTACK"}, std::pair{T::NONATTACK, "NONATTACK"},
      std::pair{T::TOPLAYER, "TOPLAYER"}, std::pair{T::TOBORDER, "TOBORDER"},
      std::pair{T::MINIGUNSATTACK, "MINIGUNSATTACK"}};
};
