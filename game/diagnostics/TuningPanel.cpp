/*
 * Carries numbers between text fields and the values they tune. Derived panels register a show and
 * an apply callback for each field; Refill pushes the shown text and the apply callback into the
 * fields, and Edit passes entered text to a field and refills when it was accepted. The Into
 * helpers build apply callbacks that parse first and write only a usable number.
 */
#include "game/diagnostics/TuningPanel.h"

#include <cmath>

#include "engine/Culture.h"

namespace game {

// Both vectors grow together, since Refill pairs them by index. A new field has only its label
// until the next Refill gives it text and a callback.
void TuningPanel::AddSetting(std::string label, Show show, Apply apply) {
  _settings.emplace_back(std::move(label));
  _bindings.push_back({std::move(show), std::move(apply)});
}

void TuningPanel::AddAction(std::string label, std::function<void()> run) {
  _actions.push_back({std::move(label), std::move(run)});
}

void TuningPanel::AddSwitch(std::string label, std::function<bool()> get,
                            std::function<void(bool)> set) {
  _switches.push_back({std::move(label), std::move(get), std::move(set)});
}

void TuningPanel::Refill() {
  for (size_t i = 0; i < _settings.size(); ++i) {
    // The field keeps a copy: a refill made by an edit replaces callbacks only once it is done.
    _settings[i].SetParam(_bindings[i].show(), _bindings[i].apply);
  }
}

// An index past the end is ignored. An accepted edit refills every field, not just this one,
// because one write can change what others show.
void TuningPanel::Edit(size_t index, std::string_view text) {
  if (index >= _settings.size()) return;
  _settings[index].EndEditor(text);
  if (_settings[index].ParseError().empty()) Refill();
}

// The first match wins if labels repeat. The pointer leads into the vector, so adding another
// setting may invalidate it.
const InputFieldSetting* TuningPanel::Setting(std::string_view label) const {
  for (const InputFieldSetting& setting : _settings) {
    if (setting.Label() == label) return &setting;
  }
  return nullptr;
}

// True means that the field exists, not that its text was accepted.
bool TuningPanel::EditField(std::string_view label, std::string_view text) {
  for (size_t i = 0; i < _settings.size(); ++i) {
    if (_settings[i].Label() == label) {
      Edit(i, text);
      return true;
    }
  }
  return false;
}

TuningPanel::Apply TuningPanel::FloatInto(std::function<void(float)> write) {
  return [write = std::move(write)](std::string_view text) {
    const std::optional<float> value = engine::CultureInfo::Current().ParseFloat(text);
    if (!value || !std::isfinite(*value)) return false;
    write(*value);
    return true;
  };
}

TuningPanel::Apply TuningPanel::DoubleInto(std::function<void(double)> write) {
  return [write = std::move(write)](std::string_view text) {
    const std::optional<double> value = engine::CultureInfo::Current().ParseDouble(text);
    if (!value || !std::isfinite(*value)) return false;
    write(*value);
    return true;
  };
}

// Needs no finiteness check, unlike the two above: an integer has no infinity or NaN.
TuningPanel::Apply TuningPanel::IntInto(std::function<void(int32_t)> write) {
  return [write = std::move(write)](std::string_view text) {
    const std::optional<int32_t> value = engine::CultureInfo::Current().ParseInt32(text);
    if (!value) return false;
    write(*value);
    return true;
  };
}

std::string TuningPanel::ShownValue(float value) {
  return engine::CultureInfo::Current().FormatFloat(value);
}

std::string TuningPanel::ShownValue(int32_t value) {
  return engine::CultureInfo::Current().FormatInteger(value);
}

}  // namespace game
