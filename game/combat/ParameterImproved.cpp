/*
 * Keeps a cached value up to date: each change of a term ends in Recalculate, which rebuilds the
 * value and raises the event even when the result is the same. Readers get the cached number
 * without running a callback.
 */
#include "game/combat/ParameterImproved.h"

#include <algorithm>

namespace game {

ParameterImproved::MultiplierFunc ParameterImproved::MakeMultiplier(
    std::function<double()> getProcent) {
  // Each call makes a new pointer, so the same function wrapped twice counts as two terms. Keep
  // the returned pointer to remove the term later.
  return std::make_shared<const std::function<double()>>(std::move(getProcent));
}

ParameterImproved::ParameterImproved(double value) : _valueBase(value) {
  // Perks add their multipliers as they are picked in play: room for the few a run gives.
  _multipliersFunc.reserve(MULTIPLIERS_RESERVED);
  Recalculate();
}

void ParameterImproved::AddAdditive(TypeAdditive type, double value) {
  (type == TypeAdditive::First ? _additiveFirst : _additiveLast) += value;
  Recalculate();
}

void ParameterImproved::RemoveAdditive(TypeAdditive type, double value) {
  (type == TypeAdditive::First ? _additiveFirst : _additiveLast) -= value;
  Recalculate();
}

void ParameterImproved::AddMultiplier(double procent) {
  _multipliersConstCurrent += procent;
  Recalculate();
}

void ParameterImproved::RemoveMultiplier(double procent) {
  _multipliersConstCurrent -= procent;
  Recalculate();
}

void ParameterImproved::AddMultiplier(const MultiplierFunc& getProcent) {
  _multipliersFunc.push_back(getProcent);
  Recalculate();
}

void ParameterImproved::RemoveMultiplier(const MultiplierFunc& getProcent) {
  if (const auto found = std::find(_multipliersFunc.begin(), _multipliersFunc.end(), getProcent);
      found != _multipliersFunc.end()) {
    _multipliersFunc.erase(found);
  }
  Recalculate();
}

void ParameterImproved::Recalculate() {
  double multiplier = 1.0;
  for (const MultiplierFunc& getProcent : _multipliersFunc) {
    // An empty std::function throws when called, so null pointers and empty functions add nothing.
    if (getProcent && *getProcent) multiplier += (*getProcent)();
  }
  // With base 10, first 2, last 5, a callback share of 0.25 and a constant share of 0.25: 5 + 1.5
  // × 12 = 23.
  _currentValue =
      _additiveLast + (multiplier + _multipliersConstCurrent) * (_valueBase + _additiveFirst);
  ChangeSettingE.Raise(*this);
}

}  // namespace game
