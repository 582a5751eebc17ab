#pragma once
// A value that perks raise during a run: a base value with additive terms before and after a
// multiplier made of constant shares and shares computed on demand.
//   value = last + (1 + sum of the callbacks' shares + constant shares) × (base + first)
// A share of 0.25 means +25 %.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace game {

class ParameterImproved {
 public:
  enum class TypeAdditive : int32_t { First = 0, Last = 1 };

  // A multiplier share computed on demand. The pointer is its identity: removing takes out the
  // first entry holding the same pointer, as a perk removes the term it added.
  using MultiplierFunc = std::shared_ptr<const std::function<double()>>;
  static MultiplierFunc MakeMultiplier(std::function<double()> getProcent);

  explicit ParameterImproved(double value);
  // Subscribers hold on to the object by its event; a copy would not be the same parameter.
  ParameterImproved(const ParameterImproved&) = delete;
  ParameterImproved& operator=(const ParameterImproved&) = delete;

  double ValueCurrent() const { return _currentValue; }
  double ValueBase() const { return _valueBase; }

  void AddAdditive(TypeAdditive type, double value);
  void RemoveAdditive(TypeAdditive type, double value);
  void AddMultiplier(double procent);
  void RemoveMultiplier(double procent);
  void AddMultiplier(const MultiplierFunc& getProcent);
  void RemoveMultiplier(const MultiplierFunc& getProcent);
  // Reads every callback's share again (a perk whose level changed asks for this).
  void Recalculate();

  // Raised after every recalculation, with this object. Callbacks' shares are read only then: a
  // later change of what a callback returns shows at the next recalculation.
  engine::Event<ParameterImproved&> ChangeSettingE;

 private:
  double _valueBase;
  double _additiveFirst = 0.0;
  double _additiveLast = 0.0;
  double _multipliersConstCurrent = 0.0;
  static constexpr size_t MULTIPLIERS_RESERVED = 8;
  std::vector<MultiplierFunc> _multipliersFunc;
  double _currentValue = 0.0;
};

}  // namespace game
