#pragma once
// One text field of a tuning panel: it shows a value, and when the user ends an edit the text
// goes to the field's callback, which parses it and writes the target at once. A text that does
// not parse leaves the target as it was, logs a parse error and marks the field until the next
// edit that parses.

#include <functional>
#include <string>
#include <string_view>

namespace game {

class InputFieldSetting {
 public:
  // True when the text parsed and the target took it.
  using Callback = std::function<bool(std::string_view text)>;

  explicit InputFieldSetting(std::string label) : _label(std::move(label)) {}

  // Shows `startValue` and sends later edits to `callback` (the previous one is dropped).
  void SetParam(std::string startValue, Callback callback);
  void EndEditor(std::string_view value);

  const std::string& Label() const { return _label; }
  const std::string& Text() const { return _text; }
  // Empty, or what was wrong with the last edit ("\"1,5x\" is not a number; 2 kept").
  const std::string& ParseError() const { return _parseError; }

 private:
  std::string _label;
  std::string _text;
  std::string _parseError;
  Callback _callback;
};

}  // namespace game
