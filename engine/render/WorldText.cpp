#include "engine/render/WorldText.h"

#include <atomic>

#include "engine/ColorFields.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"

namespace engine {

glm::vec3 WorldText::WorldPoint() const {
  return transform().position() + _fields._offset;
}

uint64_t WorldText::NewTextVersion() {
  // One count for the whole process, so that versions are unique across worlds as well.
  static std::atomic<uint64_t> versions{0};
  return ++versions;
}

void WorldText::LoadFields(FieldReader& reader) {
  reader.Read(_fields);
  _textVersion = NewTextVersion();
}

}  // namespace engine
