/*
 * Passes the social SDK's start a callback that only writes a log line.
 */
#include "game/analytics/FacebookInit.h"

#include "engine/Log.h"
#include "services/social/FacebookSdk.h"

namespace game {

void FacebookInit::Awake() {
  services::social::FB::Init([] { engine::Debug::Log("Facebook init comlited."); });
}

}  // namespace game
