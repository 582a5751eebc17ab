/*
 * Keeps one initialized flag per world, set by Init and read by IsInitialized.
 */
#include "services/social/FacebookSdk.h"

#include "engine/Log.h"
#include "engine/WorldLocal.h"

namespace services::social {
namespace {
bool& Initialized() {
  static engine::WorldLocal<bool> initialized;
  return *initialized;
}
}  // namespace

void FB::Init(const std::function<void()>& onInitComplete) {
  engine::Debug::Log(Initialized() ? "Facebook (local stand-in): Init again; initialized already"
                                   : "Facebook (local stand-in): Init; nothing is sent");
  // Set before the callback runs, so that a callback asking IsInitialized already gets true.
  Initialized() = true;
  if (onInitComplete) onInitComplete();
}

bool FB::IsInitialized() { return Initialized(); }

}  // namespace services::social
