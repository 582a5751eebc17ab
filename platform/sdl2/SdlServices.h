#pragma once
// Platform services that come from SDL: the persistent data folder and opening a web address in
// the user's browser.

#include <string>

namespace platform::sdl2 {

// The folder SDL keeps for this product's saved data (created when missing), without a trailing
// "/"; "" when SDL cannot give one.
std::string PrefPath(const std::string& organisation, const std::string& productName);

// Hands the address to the system's browser; false (and a warning logged) when that fails.
bool OpenUrl(const std::string& url);

}  // namespace platform::sdl2
