/*
 * Switches the game between three colour styles. The loaded style is applied at Start and a new
 * one through SetStyle; both end in ApplyStyle, which repaints the player meshes, records the
 * style's flags and materials here, and passes a colour index to ColorsData.
 */
#include "game/frame/ColorsAdminPanel.h"

#include "engine/content/Fields.h"
#include "engine/render/MaterialFields.h"
#include "game/frame/ColorsData.h"

namespace game {

void ColorsAdminPanel::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

void ColorsAdminPanel::Start() { ApplyCurrentStyle(); }

void ColorsAdminPanel::SetStyle(ColorsTag style) {
  _fields.currentColors = style;
  ApplyCurrentStyle();
}

void ColorsAdminPanel::ApplyCurrentStyle() {
  const Fields& f = _fields;
  // There is no default case, so a value outside these three changes nothing.
  switch (f.currentColors) {
    case ColorsTag::OUTLINE:
      ApplyStyle(f.outlineTankMaterial, true, false, f.outlineMaterial, f.outlineTextMaterial, 2);
      break;
    case ColorsTag::CONTRASTCOLORS:
      // The contrast and current styles share oldMaterial and differ in their text material.
      ApplyStyle(f.contrastTankMaterial, false, true, f.oldMaterial, f.contrasTextMaterial, 3);
      break;
    case ColorsTag::CURRENTCOLORS:
      ApplyStyle(f.currentTankMaterial, false, false, f.oldMaterial, f.outlineTextMaterial, 1);
      break;
  }
}

void ColorsAdminPanel::ApplyStyle(const engine::MaterialPtr& tankMaterial, bool useOutline,
                                  bool colorText, const engine::MaterialPtr& material,
                                  const engine::MaterialPtr& textMaterial, int colorIndex) {
  for (const engine::Ref<engine::MeshRenderer>& mesh : _fields.playerMeshes) {
    // Refs whose renderer is gone are skipped.
    if (engine::MeshRenderer* renderer = mesh.Get()) renderer->SetSharedMaterial(tankMaterial);
  }
  isUseOutline = useOutline;
  isColorText = colorText;
  currentMaterial = material;
  currentTextMaterial = textMaterial;
  // Comes last, so the flags and materials above already describe the new style when ColorsData
  // gets the index.
  ColorsData::Instance()->SetColorIndex(colorIndex);
}

}  // namespace game
