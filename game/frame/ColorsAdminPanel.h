#pragma once
// The block style switch: at start it puts the style's material on the player tank, sets what
// blocks read for their material, their number's font material, the outline blink and the
// number tint, and points ColorsData at the style's entry of the block colours.

#include <vector>

#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/ColorsTypes.h"
#include "game/frame/Singleton.h"

namespace game {

class ColorsAdminPanel : public Singleton<ColorsAdminPanel> {
 public:
  struct Fields {
    ColorsTag currentColors = ColorsTag::CURRENTCOLORS;
    engine::MaterialPtr outlineMaterial;
    engine::MaterialPtr oldMaterial;
    engine::MaterialPtr outlineTextMaterial;
    engine::MaterialPtr contrasTextMaterial;
    engine::MaterialPtr currentTankMaterial;
    engine::MaterialPtr outlineTankMaterial;
    engine::MaterialPtr contrastTankMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> playerMeshes;
    template <class V>
    void VisitFields(V& visit) {
      visit("currentColors", currentColors);
      visit("outlineMaterial", outlineMaterial);
      visit("oldMaterial", oldMaterial);
      visit("outlineTextMaterial", outlineTextMaterial);
      visit("contrasTextMaterial", contrasTextMaterial);
      visit("currentTankMaterial", currentTankMaterial);
      visit("outlineTankMaterial", outlineTankMaterial);
      visit("contrastTankMaterial", contrastTankMaterial);
      visit("playerMeshes", playerMeshes);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Set at start; blocks read them.
  engine::MaterialPtr currentMaterial;
  engine::MaterialPtr currentTextMaterial;  // font material of a plain block's number
  bool isUseOutline = false;                // the hit blink drives the outline
  bool isColorText = false;                 // the number is tinted

  ColorsTag Style() const { return _fields.currentColors; }
  // Another style from now on (the tuning panel): blocks that set themselves up afterwards
  // wear it.
  void SetStyle(ColorsTag style);

 protected:
  // In Start rather than at set-up, so that ColorsData (anywhere in the scene) is registered.
  void Start() override;

 private:
  void ApplyCurrentStyle();
  void ApplyStyle(const engine::MaterialPtr& tankMaterial, bool useOutline, bool colorText,
                  const engine::MaterialPtr& material, const engine::MaterialPtr& textMaterial,
                  int colorIndex);

  Fields _fields;
};

}  // namespace game
