#pragma once
// The shape every tuning panel shares, for the overlay that draws them (the window draws them
// with Dear ImGui over the game; tests drive them directly): a title, text fields that each show
// a value and write it back when an edit ends, buttons, and on/off switches.
//
// A panel shows the values of its targets when it is enabled and again after every edit that
// took, so a field always reads what its target holds (a clamped level, a negated speed).
// Numbers are read in the device's culture.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "game/diagnostics/InputFieldSetting.h"

namespace game {

class TuningPanel : public engine::Component {
 public:
  struct Action {
    std::string label;
    std::function<void()> run;
  };
  struct Switch {
    std::string label;
    std::function<bool()> get;
    std::function<void(bool)> set;
  };

  virtual std::string_view Title() const = 0;
  const std::vector<InputFieldSetting>& Settings() const { return _settings; }
  const std::vector<Action>& Actions() const { return _actions; }
  const std::vector<Switch>& Switches() const { return _switches; }

  // The end of an edit of field `index` with `text`, as the field's widget reports it.
  void Edit(size_t index, std::string_view text);
  // The field of that label, or nullptr.
  const InputFieldSetting* Setting(std::string_view label) const;
  // Edit by label; false when the panel has no such field.
  bool EditField(std::string_view label, std::string_view text);
  // Shows in every field what its target holds now.
  void Refill();

  using Show = std::function<std::string()>;
  using Apply = std::function<bool(std::string_view text)>;
  // Parses a number in the device's culture and hands it on; false (nothing written) when the
  // text is not one, or not a finite one.
  static Apply FloatInto(std::function<void(float)> write);
  static Apply DoubleInto(std::function<void(double)> write);
  static Apply IntInto(std::function<void(int32_t)> write);
  // A value as the device's culture writes it.
  static std::string ShownValue(float value);
  static std::string ShownValue(int32_t value);

 protected:
  void OnEnable() override { Refill(); }

  void AddSetting(std::string label, Show show, Apply apply);
  void AddAction(std::string label, std::function<void()> run);
  void AddSwitch(std::string label, std::function<bool()> get, std::function<void(bool)> set);

 private:
  struct Binding {
    Show show;
    Apply apply;
  };
  std::vector<InputFieldSetting> _settings;
  std::vector<Binding> _bindings;
  std::vector<Action> _actions;
  std::vector<Switch> _switches;
};

}  // namespace game
