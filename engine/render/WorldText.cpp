/*
 * Holds one covered band per world, works out how far a text fades beneath it, and stamps text
 * changes with numbers from a process-wide atomic counter.
 */
#include "engine/render/WorldText.h"

#include <algorithm>
#include <atomic>

#include "engine/ColorFields.h"
#include "engine/Transform.h"
#include "engine/WorldLocal.h"
#include "engine/content/Fields.h"
#include "engine/ui/Letterbox.h"

namespace engine {
namespace {

WorldText::CoveredTop& Covered() {
  static WorldLocal<WorldText::CoveredTop> band;
  return *band;
}

}  // namespace

void WorldText::SetCoveredTop(CoveredTop band) { Covered() = band; }

WorldText::CoveredTop WorldText::coveredTop() { return Covered(); }

float WorldText::CoveredOpacity(const CoveredTop& band, float canvasY, float fontSize) {
  if (band.depth <= 0.0f) return 1.0f;
  const float edge = CANVAS_REFERENCE_SIZE.y - band.depth;
  // Canvas y grows upwards, so this is the gap between the text's top and the band: with soft 40,
  // a gap of 10 gives opacity 0.25.
  const float below = edge - (canvasY + fontSize * 0.5f);
  if (band.soft <= 0.0f) return below >= 0.0f ? 1.0f : 0.0f;
  return std::clamp(below / band.soft, 0.0f, 1.0f);
}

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
  // Reading the fields bypasses the setters, so without a new version here drawing could keep
  // markup parsed from the earlier text.
  _textVersion = NewTextVersion();
}

}  // namespace engine
