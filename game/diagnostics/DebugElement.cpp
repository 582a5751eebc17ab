/*
 * Decides once, in Start, whether the target object stays active; nothing here turns it back on
 * later.
 */
#include "game/diagnostics/DebugElement.h"

#include "engine/content/Fields.h"
#include "game/frame/DebugTools.h"

namespace game {

void DebugElement::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

void DebugElement::Start() {
  if (DebugTools::Enabled()) return;
  engine::GameObject* target = _fields.target ? _fields.target.Get() : &gameObject();
  target->SetActive(false);
}

}  // namespace game
