/*
 * Keeps the player's tank in step with the run: game status events reset its hit points, perk
 * levels, model and motor sound, and a hit reaches the unit's damage rule only past the shield
 * flag and the grace flag. Awake sorts the perks into family lists, which the upgrade offer draws
 * from, so it has to run before an offer is made. Starting hit points are read from
 * PlayerCharacteristic into startHP and then handed to Spawn, in that order. Death is announced
 * first, then the status turns to Lose.
 */
#include "game/combat/Player.h"

#include <cmath>

#include "engine/ColorFields.h"
#include "engine/Random.h"
#include "engine/content/Fields.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/NumberFormatter.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

// A block death gives back one hit point when the draw is above this.
constexpr float LIFE_STEAL_THRESHOLD = 0.2f;

}  // namespace

void Player::LoadFields(engine::FieldReader& reader) {
  Unit::LoadFields(reader);
  reader.Read(_fields);
}

// PerkFamily::None also lands in the power list here, so a caller has to sort out None beforehand,
// as GetAbilitiesCanGrade2 does.
const std::vector<engine::Ref<Ability>>& Player::Members(PerkFamily family) const {
  switch (family) {
    case PerkFamily::Crit:
      return critAbilities;
    case PerkFamily::Speed:
      return speedAbilities;
    default:
      return powerAbilities;
  }
}

void Player::Awake() {
  // The world's record of what deals a hit is made now, so the first hit in play allocates none.
  DamageSourceScope::Current();
  for (const engine::Ref<Ability>& ref : _fields._abilities) {
    Ability* ability = ref.Get();
    if (!ability) continue;
    // A perk of no family goes into none of the three lists and is reached through _abilities
    // alone.
    switch (FamilyOf(ability->Type())) {
      case PerkFamily::Crit:
        critAbilities.push_back(ref);
        break;
      case PerkFamily::Speed:
        speedAbilities.push_back(ref);
        break;
      case PerkFamily::Power:
        powerAbilities.push_back(ref);
        break;
      case PerkFamily::None:
        break;
    }
  }
  ReloadStartHP();
  ColourBar();
  Unit::Awake();
  // The handlers capture this, so the subscriptions must not outlive the tank; OnDestroy drops
  // them.
  _subscriptions.push_back(GameStatus::StartNewGameE.Subscribe([this] { OnStartNewGame(); }));
  _subscriptions.push_back(GameStatus::ContinueLevelE.Subscribe([this] { OnContinueLevel(); }));
  _subscriptions.push_back(GameStatus::MenuE.Subscribe([this] { OnMenu(); }));
  _subscriptions.push_back(GameStatus::NextLevelE.Subscribe([this] { OnNextLevel(); }));
  ProjectContext::PauseManager().Register(this);
  _pauseOwner = ProjectContext::Instance();
  ResetHealthNumberScale();
  Spawn(startHP);
}

void Player::OnDestroy() {
  _subscriptions.clear();
  // At the end of the game the context may be gone first, and with it the registry.
  if (_pauseOwner) ProjectContext::PauseManager().UpRegister(this);
  _pauseOwner.Reset();
}

void Player::TakeDamage(double dmg, bool /*isCrit*/, AbilityType abilityType) {
  if (!isHasShield && isDamagable) {
    // The flag drops before the unit's rule runs, and the delayed call raises it again. A second
    // hit 0.4 s after an accepted one skips this branch, so it neither removes hit points nor
    // prolongs the grace time.
    isDamagable = false;
    Invoke([this] { ResetDamagable(); }, DAMAGABLE_DELAY);
    if (FloatingText* number = _fields._feedbacksTextDamage.Get()) {
      number->SetValue(HP() < 0.0 ? NumberFormatter::ToKMB(std::ceil(HP() + dmg))
                                  : NumberFormatter::ToKMB(std::floor(dmg)));
    }
    if (FeedbackPlayer* feedback = _fields._feedbacksTextDamageMain.Get()) {
      feedback->PlayFeedbacks(transform().position(), 1.0f);
    }
    Unit::TakeDamage(dmg, false, abilityType);
  }
  if (isHasShield) {
    if (FeedbackPlayer* feedback = unitFields()._feedbacksTakeDamage.Get()) {
      feedback->PlayFeedbacks(transform().position(), 1.0f);
    }
  }
  OnTakeDamage.Raise(dmg);
}

void Player::Dead() {
  OnDeadEvent.Raise(DamageSourceScope::Current());
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Lose);
  // The hum stops and the wreck replaces the live model until OnContinueLevel or OnMenu swaps them
  // back.
  PlayIdle(false);
  ShowTank(false);
}

void Player::SetPaused(bool isPaused) {
  PlayIdle(!isPaused);
}

void Player::GetFirstTwoAbilities(std::vector<Ability*>& out) const {
  out.clear();
  // The list is not cut to two entries: a caller that wants two has to choose among what it gets.
  for (const engine::Ref<Ability>& ref : _fields.firstAbilities) {
    if (Ability* ability = ref.Get(); ability && ability->CanUpgrade()) out.push_back(ability);
  }
}

void Player::GetAbilitiesCanGrade2(std::vector<Ability*>& out) const {
  out.clear();
  // One flag for each family, indexed by the enum's number, so a family added to PerkFamily must
  // still fit this size.
  bool handled[4] = {false, false, false, false};
  for (const engine::Ref<Ability>& ref : _fields._abilities) {
    Ability* ability = ref.Get();
    if (!ability || !ability->CanUpgrade()) continue;
    const PerkFamily family = FamilyOf(ability->Type());
    if (family == PerkFamily::None) {
      out.push_back(ability);
      continue;
    }
    // With a plain perk, a maxed crit perk, a speed perk and an upgradable crit perk in the list,
    // `out` gets the plain perk, one draw from the speed list, then one draw from both crit perks.
    bool& done = handled[static_cast<int>(family)];
    if (done) continue;
    done = true;
    // Any member may stand for the family, whatever its level.
    const std::vector<engine::Ref<Ability>>& members = Members(family);
    // The list holds at least one entry, since Awake put the perk that led here into it.
    const int index = engine::Random::Range(0, static_cast<int>(members.size()));
    if (Ability* member = members[static_cast<size_t>(index)].Get()) out.push_back(member);
  }
}

int Player::CountAbilityActive() const {
  int count = 0;
  for (const engine::Ref<Ability>& ref : _fields._abilities) {
    // A level of -1 means not held. Levels 0, 2 and -1 count as 1 + 3 + 0 = 4.
    if (const Ability* ability = ref.Get(); ability && ability->Level() >= 0) {
      count += ability->Level() + 1;
    }
  }
  return count;
}

void Player::ReloadStartHP() {
  // Takes the live value, so modifiers on the health parameter at this moment count too; later
  // ones show only after another reload.
  startHP = PlayerCharacteristic::GetInstance()->Health()->ValueCurrent();
}

void Player::ResetHealthNumberScale() {
  if (engine::WorldText* number = unitFields()._healthTextBar.Get()) {
    number->transform().SetLocalScale(glm::vec3(1.0f));
  }
}

void Player::ColourBar() {
  if (engine::MeshRenderer* front = _fields.hpBarFront.Get()) {
    front->material().color = _fields.frontColor;
  }
}

void Player::Respawn() {
  ReloadStartHP();
  ResetHealthNumberScale();
  Spawn(startHP);
  ColourBar();
}

void Player::SetAllAbilities(int level) {
  for (const engine::Ref<Ability>& ref : _fields._abilities) {
    if (Ability* ability = ref.Get()) ability->SetLevel(level);
  }
}

void Player::ShowTank(bool alive) {
  if (engine::GameObject* life = _fields._tankLife.Get()) life->SetActive(alive);
  if (engine::GameObject* wreck = _fields._tankDead.Get()) wreck->SetActive(!alive);
}

void Player::PlayIdle(bool play) {
  engine::AudioSource* idle = _fields.idleSound.Get();
  if (!idle) return;
  if (play) {
    idle->Play();
  } else {
    idle->Stop();
  }
}

void Player::OnStartNewGame() {
  PlayIdle(true);
  if (!_fields._abilities.empty()) {
    // Only the main gun's level is set here; the other perks keep theirs.
    if (Ability* mainGun = _fields._abilities.front().Get()) mainGun->SetLevel(0);
  }
  Respawn();
}

void Player::OnContinueLevel() {
  ShowTank(true);
  // Perk levels stay, and startHP is not read again: the tank gets the value of the last reload.
  Spawn(startHP);
}

void Player::OnMenu() {
  PlayIdle(false);
  SetAllAbilities(-1);
  ShowTank(true);
  Respawn();
}

void Player::OnNextLevel() {
  PlayIdle(true);
  // Clearing comes before the main gun is set to level 0 below; the other way round the tank would
  // start the level without its gun.
  SetAllAbilities(-1);
  Respawn();
  if (!_fields._abilities.empty()) {
    if (Ability* mainGun = _fields._abilities.front().Get()) mainGun->SetLevel(0);
  }
}

void Player::OnBlockDead() {
  // Without life steal the test ends before a number is drawn. With it, a draw of 0.15 gives
  // nothing and a draw of 0.5 gives one hit point.
  if (!_fields.isHasLifeSteal || engine::Random::Range(0.0f, 1.0f) <= LIFE_STEAL_THRESHOLD) return;
  IncreaseHP(1.0);
}

}  // namespace game
