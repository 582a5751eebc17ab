/*
 * Rebuilds one line of rich text each time the frame-rate counter announces new values, with no
 * polling of its own. The handler reads the counter's static values and passes them to FormatText,
 * which colours each by the gradient and writes it through Fixed.
 */
#include "game/ui/UIFPSCounter.h"

#include <charconv>
#include <cmath>

#include "engine/Culture.h"
#include "engine/GradientFields.h"
#include "engine/content/Fields.h"
#include "game/ui/FPSCounter.h"

namespace game {
namespace {

// A value with a fixed number of decimals, a half rounded away from zero, in the device's
// culture, as the display shows it.
std::string Fixed(float value, int decimals) {
  // Rounding comes first because to_chars alone settles exact ties towards the even digit: 60.5
  // without decimals becomes 61 here, where it would otherwise print 60.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(static_cast<double>(value) * scale) / scale;
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof(buffer), rounded, std::chars_format::fixed, decimals);
  std::string text(buffer, error == std::errc() ? end : buffer);
  const char separator = engine::CultureInfo::Current().decimalSeparator;
  // to_chars writes a point whatever the locale, so the culture's separator is put in afterwards.
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

}  // namespace

void UIFPSCounter::Awake() {
  _onUpdateFPS = FPSCounter::OnUpdateFPS.Subscribe([this] { OnUpdateFPS(); });
}

std::string UIFPSCounter::FormatText(float average, float minimum, float maximum,
                                     int frameRange) const {
  const auto color = [&](float value) {
    // An average of 30 with a range of 60 samples the gradient at 0.5. The range must be above
    // zero for this share to mean anything.
    return _fields.gradient.Evaluate(value / static_cast<float>(frameRange)).ToHexRGB();
  };
  // Without the tags the line reads like " FPS:59.9 (min:55 max:61)"; the opening bracket takes
  // the minimum's colour and the closing one the maximum's.
  return "<color=#" + color(average) + "> FPS:" + Fixed(average, 1) + "</color>" + "<color=#" +
         color(minimum) + "> (min:" + Fixed(minimum, 0) + "</color>" + "<color=#" + color(maximum) +
         "> max:" + Fixed(maximum, 0) + ")</color>";
}

void UIFPSCounter::OnUpdateFPS() {
  engine::UIText* text = _fields._text.Get();
  if (!text) return;
  text->SetText(FormatText(FPSCounter::AverageFPS(), FPSCounter::MinFPS(), FPSCounter::MaxFPS(),
                           FPSCounter::FrameRange()));
}

void UIFPSCounter::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
