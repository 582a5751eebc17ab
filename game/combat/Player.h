#pragma once
// The player's tank: a Unit that carries every perk it can hold (the main gun first), guards its
// hit points with a shield flag and a one-second grace time after each accepted hit, resets itself
// when a run starts, continues or ends, and ends the run when its hit points are gone.

#include <vector>

#include "engine/Audio.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Ability.h"
#include "game/combat/DamageSource.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/combat/FloatingText.h"
#include "game/combat/Unit.h"
#include "game/frame/IPauseHandler.h"
#include "game/frame/ProjectContext.h"

namespace game {

class Player : public Unit, public IPauseHandler {
 public:
  // The grace time after an accepted hit, seconds.
  static constexpr float DAMAGABLE_DELAY = 1.0f;

  struct Fields {
    engine::Ref<engine::AudioSource> idleSound;    // motor hum during a run
    engine::Ref<engine::MeshRenderer> hpBarFront;  // may be absent
    engine::Color frontColor{0.3f, 0.9f, 0.35f, 1.0f};
    engine::Ref<engine::GameObject> _tankLife;
    engine::Ref<engine::GameObject> _tankDead;
    // Every perk the tank can carry, in a fixed order; element 0 is the main gun.
    std::vector<engine::Ref<Ability>> _abilities;
    // The perks the first two offers of a run are drawn from.
    std::vector<engine::Ref<Ability>> firstAbilities;
    engine::Ref<FloatingText> _feedbacksTextDamage;        // the number over the tank
    engine::Ref<FeedbackPlayer> _feedbacksTextDamageMain;  // plays it; may be absent
    bool isHasLifeSteal = false;
    template <class V>
    void VisitFields(V& visit) {
      visit("idleSound", idleSound);
      visit("hpBarFront", hpBarFront);
      visit("frontColor", frontColor);
      visit("_tankLife", _tankLife);
      visit("_tankDead", _tankDead);
      visit("_abilities", _abilities);
      visit("firstAbilities", firstAbilities);
      visit("_feedbacksTextDamage", _feedbacksTextDamage);
      visit("_feedbacksTextDamageMain", _feedbacksTextDamageMain);
      visit("isHasLifeSteal", isHasLifeSteal);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // The shield swallows the hit; in the grace time the hit removes nothing. Otherwise the hit
  // shows its number and goes through the unit's damage rule, and the grace time starts.
  void TakeDamage(double dmg, bool isCrit, AbilityType abilityType) override;
  // A shell on the tank is never critical and counts as no gun's; the impact keeps its colour.
  void TakeShellHit(double dmg, bool, AbilityType, ColorBlockType&) override {
    TakeDamage(dmg, false, AbilityType::None);
  }
  void ResetDamagable() { isDamagable = true; }
  void SetPaused(bool isPaused) override;

  // Heal and max-HP perks.
  void Heal(float percent) { _heal(percent); }
  void IncreaseMaxHP(float percent) { _increaseMaxHP(percent); }

  // Into `out` (emptied first, so that an offer can reuse its buffer): the starter perks that can
  // still be upgraded, in list order.
  void GetFirstTwoAbilities(std::vector<Ability*>& out) const;
  // Into `out` (emptied first): every upgradable perk outside the stat families once, in list
  // order, plus one member of each family drawn at random from the whole family, where its first
  // upgradable member stands.
  void GetAbilitiesCanGrade2(std::vector<Ability*>& out) const;
  // The perk levels the tank holds: the sum of level + 1 over the held perks.
  int CountAbilityActive() const;
  // A block died somewhere on the field: with life steal, a chance to win back a hit point.
  void OnBlockDead();

  const std::vector<engine::Ref<Ability>>& Abilities() const { return _fields._abilities; }
  double StartHP() const { return startHP; }

  // The tank's hit points are gone, by the hit of `source`; raised before the status turns Lose.
  static inline engine::WorldEvent<DamageSource> OnDeadEvent;

  // Raised on every hit, applied or not, with the incoming damage.
  engine::Event<double> OnTakeDamage;

  bool isHasShield = false;
  bool isDamagable = true;

  // The health bought in the shop shows on the tank at once (the menu's tank among them).
  void ShowBoughtHealth() { Respawn(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Dead() override;

 private:
  const std::vector<engine::Ref<Ability>>& Members(PerkFamily family) const;

  // The respawn steps: hit points from the characteristics, the number's scale, a full bar, the
  // bar's colour.
  void ReloadStartHP();
  void ResetHealthNumberScale();
  void ColourBar();
  void Respawn();
  void SetAllAbilities(int level);
  void ShowTank(bool alive);
  void PlayIdle(bool play);

  void OnStartNewGame();
  void OnContinueLevel();
  void OnMenu();
  void OnNextLevel();

  Fields _fields;
  std::vector<engine::Ref<Ability>> speedAbilities;
  std::vector<engine::Ref<Ability>> critAbilities;
  std::vector<engine::Ref<Ability>> powerAbilities;
  double startHP = 100.0;
  engine::Ref<ProjectContext> _pauseOwner;  // whose pause registry the tank is in
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
