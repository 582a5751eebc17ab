/*
 * Completes each ping before Start returns, with 1 or, offline, -1.
 */
#include "platform/null/NullNetwork.h"

namespace platform::null {

std::shared_ptr<engine::Ping> NullPinger::Start(const std::string& address) {
  // A count of 1 means no caller holds the ping any more, so restarting it disturbs nobody.
  if (_ping && _ping.use_count() == 1) {
    _ping->Restart(address);
  } else {
    _ping = std::make_shared<engine::Ping>(address);
  }
  _ping->Complete(_offline ? -1 : 1);
  return _ping;
}

engine::NetworkReachability NullPinger::Reachability() {
  return _offline ? engine::NetworkReachability::NotReachable
                  : engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace platform::null
