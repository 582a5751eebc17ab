#pragma once
// A text on the canvas, in DejaVu Sans Bold. With rich text on, "<color=#RRGGBB>...</color>"
// (or #RRGGBBAA) colours a part of it; see RichText.h.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/FieldsFwd.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array VALUES{
      std::pair{TextAnchor::UpperLeft, "UpperLeft"},
      std::pair{TextAnchor::UpperCenter, "UpperCenter"},
      std::pair{TextAnchor::UpperRight, "UpperRight"},
      std::pair{TextAnchor::MiddleLeft, "MiddleLeft"},
      std::pair{TextAnchor::MiddleCenter, "MiddleCenter"},
      std::pair{TextAnchor::MiddleRight, "MiddleRight"},
      std::pair{TextAnchor::LowerLeft, "LowerLeft"},
      std::pair{TextAnchor::LowerCenter, "LowerCenter"},
      std::pair{TextAnchor::LowerRight, "LowerRight"},
  };
};

class UIText : public UIGraphic {
 public:
  struct Fields {
    std::string _text;
    float _fontSize = 48.0f;  // canvas units: the height of a line
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _richText = true;
    bool _wrap = true;     // long lines break at spaces to fit the width
    bool _shadow = false;  // a dark drop shadow, for texts over the battlefield
    template <class V>
    void VisitFields(V& visit) {
      visit("_text", _text);
      visit("_fontSize", _fontSize);
      visit("_alignment", _alignment);
      visit("_richText", _richText);
      visit("_wrap", _wrap);
      visit("_shadow", _shadow);
    }
  };

  UIText() : UIGraphic(Kind::Text) {}

  void LoadFields(FieldReader& reader) override;

  const std::string& text() const { return _fields._text; }
  // Written into the text's own room: a text no longer than any before it allocates nothing.
  void SetText(std::string_view text) { _fields._text.assign(text); }
  // Room for a text of `length` characters, made ahead of texts that change in play.
  void ReserveText(size_t length) { _fields._text.reserve(length); }
  float fontSize() const { return _fields._fontSize; }
  void SetFontSize(float size) { _fields._fontSize = size; }
  TextAnchor alignment() const { return _fields._alignment; }
  void SetAlignment(TextAnchor alignment) { _fields._alignment = alignment; }
  bool richText() const { return _fields._richText; }
  void SetRichText(bool richText) { _fields._richText = richText; }
  bool wrap() const { return _fields._wrap; }
  void SetWrap(bool wrap) { _fields._wrap = wrap; }
  bool shadow() const { return _fields._shadow; }
  void SetShadow(bool shadow) { _fields._shadow = shadow; }

 private:
  Fields _fields;
};

}  // namespace engine
