#include "engine/render/WorldText.h"

#include "engine/ColorFields.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"

namespace engine {

glm::vec3 WorldText::WorldPoint() const {
  return transform().position() + _fields._offset;
}

void WorldText::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
