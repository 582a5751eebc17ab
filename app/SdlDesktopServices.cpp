/*
 * Forwards the desktop services to the SDL platform layer. The pinger and the URL opener are made
 * anew on each call and belong to the caller, which can outlive this object with them.
 */
#include "app/SdlDesktopServices.h"

#include "platform/sdl2/DesktopNetwork.h"
#include "platform/sdl2/SdlServices.h"

namespace app {

std::string SdlDesktopServices::PrefPath(const std::string& productName) const {
  return platform::sdl2::PrefPath("", productName);
}

std::unique_ptr<engine::Pinger> SdlDesktopServices::MakePinger(bool offline) const {
  return std::make_unique<platform::sdl2::DesktopPinger>(offline);
}

std::unique_ptr<engine::UrlOpener> SdlDesktopServices::MakeUrlOpener() const {
  return std::make_unique<platform::sdl2::DesktopUrlOpener>();
}

}  // namespace app
