#pragma once
// A perk's multiplier term on one of the characteristics' values, registered at most once on
// each value object. The characteristics replace their values when the game returns to the menu
// (dropping every term with the old object), so a perk re-attaches its term whenever the value it
// finds is not the one it is on; attaching again to the same object does nothing. Without that, a
// term registered at every entry into play or every level change would count once per continue or
// reset instead of once per perk.

#include <functional>
#include <memory>

#include "game/combat/ParameterImproved.h"

namespace game {

class PerkTerm {
 public:
  explicit PerkTerm(std::function<double()> share);
  ~PerkTerm();
  PerkTerm(const PerkTerm&) = delete;
  PerkTerm& operator=(const PerkTerm&) = delete;

  // Registers the term on `value` unless it is already there, then recalculates `value`.
  void AttachTo(const std::shared_ptr<ParameterImproved>& value);
  // Takes the term off the value it is on, if that value still exists.
  void Detach();

 private:
  ParameterImproved::MultiplierFunc _term;
  std::weak_ptr<ParameterImproved> _value;
};

}  // namespace game
