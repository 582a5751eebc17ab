/*
 * Sizes the band and its soft edge and passes the same depth to the world text, so the strip and
 * the fading of the numbers stay in step.
 */
#include "game/ui/HudBand.h"

#include "engine/GameObject.h"
#include "engine/content/Fields.h"
#include "engine/render/WorldText.h"

namespace game {

void HudBand::OnEnable() { Apply(); }

void HudBand::OnDisable() {
  // Off the HUD (menu, screens), the field's numbers show to the top.
  engine::WorldText::SetCoveredTop({});
}

void HudBand::SetExtended(bool extended) {
  if (extended == _extended) return;
  _extended = extended;
  // While disabled only the flag changes; OnEnable applies it later, so a hidden band does not
  // cover the field's numbers.
  if (isActiveAndEnabled()) Apply();
}

void HudBand::Apply() {
  const float depth = Depth();
  if (auto* band = gameObject().GetComponent<engine::RectTransform>()) {
    band->SetSizeDelta({band->sizeDelta().x, depth});
  }
  if (engine::RectTransform* edge = _fields.edge.Get()) {
    edge->SetSizeDelta({edge->sizeDelta().x, _fields.soft});
  }
  engine::WorldText::SetCoveredTop({depth, _fields.soft});
}

void HudBand::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
