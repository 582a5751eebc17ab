#pragma once
// One button of the perk choice panel: what shows the offered perk on it, and the button itself.

#include <vector>

#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/abilities/PerkIcon.h"

namespace game {

struct ButtonData {
  engine::Ref<engine::UIImage> Fon;                // background
  engine::Ref<PerkIcon> Icon;                      // the perk's icon
  engine::Ref<engine::UIText> NameText;            // the perk's name
  std::vector<engine::Ref<PerkIcon>> images;       // further places that show the icon
  engine::Ref<engine::RectTransform> movingObject;  // back at (0, 0) when the panel hides
  engine::Ref<engine::UIButton> Button;            // the pressable part
  engine::Ref<engine::UIText> LevelText;           // "NEW", or "LV n → n+1" for a held perk
  engine::Ref<engine::UIText> EffectText;          // what the perk does, in a line of the card
  template <class V>
  void VisitFields(V& visit) {
    visit("Fon", Fon);
    visit("Icon", Icon);
    visit("NameText", NameText);
    visit("images", images);
    visit("movingObject", movingObject);
    visit("Button", Button);
    visit("LevelText", LevelText);
    visit("EffectText", EffectText);
  }
};

}  // namespace game
