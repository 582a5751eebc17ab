/*
 * Moves one multiplier term between value objects, holding the current one weakly so that it can
 * expire.
 */
#include "game/abilities/PerkTerm.h"

namespace game {

PerkTerm::PerkTerm(std::function<double()> share)
    : _term(ParameterImproved::MakeMultiplier(std::move(share))) {}

PerkTerm::~PerkTerm() {
  Detach();
}

void PerkTerm::AttachTo(const std::shared_ptr<ParameterImproved>& value) {
  if (!value) return;
  if (_value.lock() == value) {
    value->Recalculate();
    return;
  }
  // Off the old value first, or the term would count on both.
  Detach();
  _value = value;
  value->AddMultiplier(_term);
}

void PerkTerm::Detach() {
  if (const std::shared_ptr<ParameterImproved> value = _value.lock()) value->RemoveMultiplier(_term);
  _value.reset();
}

}  // namespace game
