#pragma once
// The desktop services of SDL and the desktop's network (platform/sdl2), in the window library.

#include "app/DesktopServices.h"

namespace app {

class SdlDesktopServices final : public DesktopServices {
 public:
  std::string PrefPath(const std::string& productName) const override;
  std::unique_ptr<engine::Pinger> MakePinger(bool offline) const override;
  std::unique_ptr<engine::UrlOpener> MakeUrlOpener() const override;
};

}  // namespace app
