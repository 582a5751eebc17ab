/*
 * Keeps the setting as one flag per world: LoadSaved fills it from the preferences, and Set
 * changes it without saving.
 */
#include "game/frame/ReduceMotion.h"

#include "engine/Preferences.h"
#include "engine/WorldLocal.h"

namespace game {
namespace {

bool& Flag() {
  static engine::WorldLocal<bool> on;
  return *on;
}

}  // namespace

bool ReduceMotion::IsOn() { return Flag(); }

void ReduceMotion::Set(bool on) { Flag() = on; }

void ReduceMotion::LoadSaved() { Set(engine::Preferences::GetInt(KEY, 0) != 0); }

}  // namespace game
