#include "game/diagnostics/PatternsDebugHelper.h"

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/content/Fields.h"
#include "game/frame/DebugTools.h"

namespace game {

void PatternsDebugHelper::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

void PatternsDebugHelper::Update() {
  if (!DebugTools::Enabled() || !engine::Input::GetKeyDown(engine::KeyCode::I)) return;
  // Without a boss set (the helper comes with the tuning panels, outside any scene), the scene's
  // first mini-boss body.
  MiniBoss* boss = _fields.boss ? _fields.boss.Get() : engine::FindObjectOfType<MiniBoss>(true);
  if (boss) {
    boss->Initialization(TEST_HP, ColorBlockType::RED, TankType::MINIBOSS, TEST_OFFSET);
  }
}

}  // namespace game
