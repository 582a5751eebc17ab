#include "engine/render/WorldText.h"

#include "engine/ColorFields.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"

namespace engine {

glm::vec3 WorldText::WorldPoint() const {
  return transform().position() + _fields._offset;
}

const std::vector<TextRun>& WorldText::runs() const {
  if (_runsChanged) {
    ParseRichTextInto(_fields._text, _fields._color, _runs);
    _runsChanged = false;
  }
  return _runs;
}

void WorldText::LoadFields(FieldReader& reader) {
  reader.Read(_fields);
  _runsChanged = true;
}

}  // namespace engine
