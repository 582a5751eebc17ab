#include "engine/render/WorldText.h"

#include <atomic>

#include "engine/ColorFields.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"

namespace engine {
namespace {

// Unique in the whole process, not only in a world: a copy kept with its version can never be
// taken for the runs of another text, even one of another world at the same address.
uint64_t NextRunsVersion() {
  static std::atomic<uint64_t> versions{0};
  return ++versions;
}

}  // namespace

glm::vec3 WorldText::WorldPoint() const {
  return transform().position() + _fields._offset;
}

const std::vector<TextRun>& WorldText::runs() const {
  if (_runsChanged) Reparse();
  return _runs;
}

uint64_t WorldText::runsVersion() const {
  if (_runsChanged) Reparse();
  return _runsVersion;
}

void WorldText::Reparse() const {
  ParseRichTextInto(_fields._text, _fields._color, _runs);
  _runsVersion = NextRunsVersion();
  _runsChanged = false;
}

void WorldText::LoadFields(FieldReader& reader) {
  reader.Read(_fields);
  _runsChanged = true;
}

}  // namespace engine
