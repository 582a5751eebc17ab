#include "game/diagnostics/ColorsTuningPanel.h"

#include "game/frame/ColorsAdminPanel.h"

namespace game {

ColorsTuningPanel::ColorsTuningPanel() {
  for (const auto& [style, name] : {std::pair{ColorsTag::OUTLINE, "OUTLINE"},
                                    std::pair{ColorsTag::CONTRASTCOLORS, "CONTRASTCOLORS"},
                                    std::pair{ColorsTag::CURRENTCOLORS, "CURRENTCOLORS"}}) {
    AddSwitch(
        name,
        [style] {
          const ColorsAdminPanel* colors = ColorsAdminPanel::Registered();
          return colors && colors->Style() == style;
        },
        [style](bool on) {
          if (ColorsAdminPanel* colors = ColorsAdminPanel::Registered(); colors && on) {
            colors->SetStyle(style);
          }
        });
  }
}

}  // namespace game
