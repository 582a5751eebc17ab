#pragma once
// What a session takes from the desktop: the data folder the platform keeps for the product, real
// pings and a browser. They come with the window's libraries (WindowModule.h), which a headless
// run does not load: it simulates the pings and opens no browser.

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Network.h"

namespace app {

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // The product's data folder (created when missing), without a trailing "/"; "" when the
  // platform gives none.
  virtual std::string PrefPath(const std::string& productName) const = 0;
  virtual std::unique_ptr<engine::Pinger> MakePinger(bool offline) const = 0;
  virtual std::unique_ptr<engine::UrlOpener> MakeUrlOpener() const = 0;
};

}  // namespace app
