/*
 * Builds one switch per block style, each looking up the registered ColorsAdminPanel whenever it
 * is read or flipped, so no pointer to it is held between calls.
 */
#include "game/diagnostics/ColorsTuningPanel.h"

#include "game/frame/ColorsAdminPanel.h"

namespace game {
namespace {

struct BlockStyleName {
  ColorsTag style;
  const char* name;
};
constexpr BlockStyleName BLOCK_STYLES[] = {{ColorsTag::OUTLINE, "OUTLINE"},
                                           {ColorsTag::CONTRASTCOLORS, "CONTRASTCOLORS"},
                                           {ColorsTag::CURRENTCOLORS, "CURRENTCOLORS"}};

}  // namespace

ColorsTuningPanel::ColorsTuningPanel() {
  for (const BlockStyleName& entry : BLOCK_STYLES) {
    const ColorsTag style = entry.style;
    AddSwitch(
        entry.name,
        [style] {
          const ColorsAdminPanel* colors = ColorsAdminPanel::Registered();
          return colors && colors->Style() == style;
        },
        [style](bool on) {
          // Switching a style off does nothing; it is left by switching another on, after which
          // this one reads as off.
          if (ColorsAdminPanel* colors = ColorsAdminPanel::Registered(); colors && on) {
            colors->SetStyle(style);
          }
        });
  }
}

}  // namespace game
