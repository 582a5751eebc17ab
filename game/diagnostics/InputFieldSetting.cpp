/*
 * Keeps a field's shown text in step with its target: the text changes only after the callback
 * accepts it.
 */
#include "game/diagnostics/InputFieldSetting.h"

#include "engine/Log.h"

namespace game {

void InputFieldSetting::SetParam(std::string startValue, Callback callback) {
  _text = std::move(startValue);
  _parseError.clear();
  _callback = std::move(callback);
}

void InputFieldSetting::EndEditor(std::string_view value) {
  // Before SetParam has supplied a callback, an edit is ignored without an error.
  if (!_callback) return;
  if (_callback(value)) {
    _text = std::string(value);
    _parseError.clear();
    return;
  }
  _parseError = "\"" + std::string(value) + "\" is not a number; " + _text + " kept";
  engine::Debug::LogError("Tuning panel, " + _label + ": " + _parseError);
}

}  // namespace game
