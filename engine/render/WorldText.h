#pragma once
// A text that sits at a point of the world and faces the player: the numbers on the blocks and
// the floating damage numbers. Drawn over the 3D scene at the point's place on the screen, in
// DejaVu Sans Bold, sized in canvas units so it keeps its size relative to the screen. Takes the
// same colour markup as UIText.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"

namespace engine {

class WorldText : public Component {
 public:
  struct Fields {
    std::string _text;
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    float _fontSize = 56.0f;  // canvas units: the height of a line
    glm::vec3 _offset{0.0f};  // world units from the object's position
    bool _outline = true;     // a dark rim that keeps it readable on any colour
    template <class V>
    void VisitFields(V& visit) {
      visit("_text", _text);
      visit("_color", _color);
      visit("_fontSize", _fontSize);
      visit("_offset", _offset);
      visit("_outline", _outline);
    }
  };

  void LoadFields(FieldReader& reader) override;

  const std::string& text() const { return _fields._text; }
  // Written into the text's own room; the same text again changes nothing (labels are rewritten
  // on every hit, mostly with what they already read), so its runs are not parsed anew.
  void SetText(std::string_view text) {
    if (text == _fields._text) return;
    _fields._text.assign(text);
    _textVersion = NewTextVersion();
  }
  const Color& color() const { return _fields._color; }
  void SetColor(const Color& color) {
    _fields._color = color;
    _textVersion = NewTextVersion();
  }
  float fontSize() const { return _fields._fontSize; }
  void SetFontSize(float size) { _fields._fontSize = size; }
  const glm::vec3& offset() const { return _fields._offset; }
  void SetOffset(const glm::vec3& offset) { _fields._offset = offset; }
  bool outline() const { return _fields._outline; }
  void SetOutline(bool outline) { _fields._outline = outline; }

  // Where the text is anchored in the world: its centre.
  glm::vec3 WorldPoint() const;

  // The band across the top of the canvas that the interface keeps for itself, in canvas units
  // down from the top, and the soft edge below it: a text passing up into the edge fades out,
  // and is gone before it reaches the band, so it never reads into what the band shows. One per
  // world; none (0, 0) until the interface sets it.
  struct CoveredTop {
    float depth = 0.0f;
    float soft = 0.0f;
  };
  static void SetCoveredTop(CoveredTop band);
  static CoveredTop coveredTop();
  // How opaque a text of `fontSize` centred at canvas height `canvasY` is drawn under `band`: 1
  // clear of the band's edge, down to 0 as its top reaches the band.
  static float CoveredOpacity(const CoveredTop& band, float canvasY, float fontSize);
  // Changes with the text and its colour, and is never that of another text, even of another
  // world: drawing keeps a text's parsed markup and parses again only when this differs.
  uint64_t textVersion() const { return _textVersion; }

 private:
  static uint64_t NewTextVersion();

  Fields _fields;
  uint64_t _textVersion = NewTextVersion();
};

}  // namespace engine
