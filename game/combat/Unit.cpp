/*
 * Applies damage and healing to a unit's hit points and keeps its bar and number in step. Spawn
 * starts a life, TakeDamage ends it through Dead, and each change of hit points is followed by
 * UpdateHealthBar. Hit points may stay negative after death, which the damage report relies on.
 */
#include "game/combat/Unit.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"
#include "game/frame/NumberFormatter.h"

namespace game {
namespace {

// How long the bar of a unit that just died stays on screen.
constexpr float HIDE_BAR_DELAY = 0.1f;

}  // namespace

glm::vec3 Unit::FeedbackPoition() const {
  if (engine::GameObject* anchor = _unitFields.FeedbackPoition.Get()) {
    return anchor->transform().position();
  }
  return transform().position();
}

void Unit::Awake() {
  if (HealthBar* bar = _unitFields._healthBar.Get()) bar->Initialization();
  for (const engine::Ref<FeedbackPlayer>& feedback : _unitFields._feedbacks) {
    if (FeedbackPlayer* player = feedback.Get()) player->Initialization();
  }
}

void Unit::Spawn(double hp) {
  _maxHP = std::ceil(hp);
  _hp = _maxHP;
  if (HealthBar* bar = _unitFields._healthBar.Get()) {
    // The last death hid the bar, so a unit that is used again has to show it anew.
    bar->Initialization();
    bar->ShowBar();
  }
  UpdateHealthBar();
}

void Unit::TakeDamage(double dmg, bool /*isCrit*/, AbilityType /*abilityType*/) {
  // Keeps Dead to one run per life, and raises no events for hits on a dead unit.
  if (_hp <= 0.0) return;
  if (dmg < 0.0) {
    engine::Debug::LogWarning("Block take damage less 0!");
    return;
  }
  _hp -= dmg;
  double reported = dmg;
  if (_hp <= 0.0) {
    if (HealthBar* bar = _unitFields._healthBar.Get()) bar->HideBar(HIDE_BAR_DELAY);
    Dead();
    // The overkill is negative here: 30 hit points hit for 50 leave -20, and 50 - 20 reports 30.
    // Dead has already run, so it must not change _hp.
    reported = dmg + _hp;
  }
  UpdateHealthBar();
  if (FeedbackPlayer* feedback = _unitFields._feedbacksTakeDamage.Get()) {
    feedback->PlayFeedbacks(transform().position(), 1.0f);
  }
  TakeDamageEvent.Raise(reported);
  UnitTakeDamageEvent.Raise(*this, reported);
}

void Unit::IncreaseHP(double value) {
  if (_hp < _maxHP) _hp += value;
  UpdateHealthBar();
}

void Unit::_heal(float percent) {
  // For a maximum of 101, 25 percent is 25.25 and heals 26; from 90 the result stops at 101.
  _hp = std::min(_maxHP, _hp + std::ceil(_maxHP * (static_cast<double>(percent) / 100.0)));
  UpdateHealthBar();
}

void Unit::_increaseMaxHP(float percent) {
  const auto factor = static_cast<double>(percent / 100.0f + 1.0f);
  _maxHP = std::ceil(_maxHP * factor);
  // At 50 percent, 51 of 101 becomes 77 of 152.
  _hp = std::ceil(_hp * factor);
  UpdateHealthBar();
}

void Unit::UpdateHealthBar() {
  if (HealthBar* bar = _unitFields._healthBar.Get()) {
    // The maximum is 0 until the first Spawn, hence the guard against dividing by it.
    bar->SetProgress(_maxHP > 0.0 ? static_cast<float>(_hp / _maxHP) : 0.0f);
  }
  ShowHitPoints(_unitFields._healthTextBar.Get(), _hp);
}

void Unit::ShowHitPoints(engine::WorldText* text, double hp) {
  if (!text) return;
  // One label for every unit, so that writing it never allocates once it has grown.
  thread_local std::string label;
  // Rounding up means a living unit with 0.4 left is shown as 1, not 0.
  if (hp > 0.0) {
    NumberFormatter::ToKMB(std::ceil(hp), label);
  } else {
    label.clear();
  }
  text->SetText(label);
}

void Unit::LoadFields(engine::FieldReader& reader) { reader.Read(_unitFields); }

}  // namespace game
