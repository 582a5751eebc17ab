/*
 * Keeps the switch in per-world storage; Enabled and SetEnabled reach it through the same
 * reference.
 */
#include "game/frame/DebugTools.h"

#include "engine/WorldLocal.h"

namespace game {
namespace {

bool& DebugToolsFlag() {
  static engine::WorldLocal<bool> enabled;
  return *enabled;
}

}  // namespace

bool DebugTools::Enabled() {
  return DebugToolsFlag();
}

void DebugTools::SetEnabled(bool enabled) {
  DebugToolsFlag() = enabled;
}

}  // namespace game
