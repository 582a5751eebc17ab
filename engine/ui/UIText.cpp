#include "engine/ui/UIText.h"

#include <cstring>

#include "engine/content/Fields.h"

namespace engine {

const std::vector<TextRun>& UIText::RunsIn(const Color& color) const {
  // Compared bit for bit: a colour that only compares equal (a zero of the other sign) would
  // still be drawn differently.
  if (_runsChanged || std::memcmp(&color, &_runsColor, sizeof(Color)) != 0) {
    if (_fields._richText) {
      ParseRichTextInto(_fields._text, color, _runs);
    } else {
      _runs.resize(1);
      _runs[0].text.assign(_fields._text);
      _runs[0].color = color;
    }
    _runsColor = color;
    _runsChanged = false;
  }
  return _runs;
}

void UIText::LoadFields(FieldReader& reader) {
  ReadGraphicFields(reader);
  reader.Read(_fields);
  _runsChanged = true;
}

}  // namespace engine
