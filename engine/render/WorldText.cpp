#include "engine/render/WorldText.h"

#include "engine/Transform.h"

namespace engine {

glm::vec3 WorldText::WorldPoint() const {
  return transform().position() + _fields._offset;
}

}  // namespace engine
