#pragma once
// A perk's icon on the canvas, drawn from the engine's shapes: SetIcon(name) lays out up to
// MAX_SHAPES coloured shapes (kept as child images, made once: as the icon first wakes, or ahead
// through MakeLayers) inside the object's rectangle.
// Names are the perks' `_icon` content values; a trailing digit adds that many size pips (the
// small, medium and large perks of one family), an unknown name shows a plain rounded square.

#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace game {

class PerkIcon : public engine::Component {
 public:
  static constexpr size_t MAX_SHAPES = 9;

  struct Fields {
    std::string _icon;  // shown from the start
    template <class V>
    void VisitFields(V& visit) {
      visit("_icon", _icon);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  void SetIcon(std::string_view name);
  const std::string& icon() const { return _fields._icon; }
  // True when `name` (without its pips) is one of the drawn icons.
  static bool IsKnown(std::string_view name);
  // Makes the shape images now (once), for an icon that starts hidden: showing it later, in
  // play, then makes nothing.
  void MakeLayers();

 protected:
  void Awake() override;

 private:
  struct Layer {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::UIImage> image;
  };

  Fields _fields;
  std::array<Layer, MAX_SHAPES> _layers;
};

}  // namespace game
