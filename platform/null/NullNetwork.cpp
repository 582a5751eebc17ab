#include "platform/null/NullNetwork.h"

namespace platform::null {

std::shared_ptr<engine::Ping> NullPinger::Start(const std::string& address) {
  auto ping = std::make_shared<engine::Ping>(address);
  ping->Complete(_offline ? -1 : 1);
  return ping;
}

engine::NetworkReachability NullPinger::Reachability() {
  return _offline ? engine::NetworkReachability::NotReachable
                  : engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace platform::null
