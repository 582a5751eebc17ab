#pragma once
// The network of headless runs: nothing is sent. The network counts as reachable over a local
// area and every ping is answered at once, or (offline) the network is unreachable and every ping
// fails, so a headless run replays the same way whatever the machine's network does.

#include "engine/Network.h"

namespace platform::null {

class NullPinger final : public engine::Pinger {
 public:
  explicit NullPinger(bool offline = false) : _offline(offline) {}

  std::shared_ptr<engine::Ping> Start(const std::string& address) override;
  engine::NetworkReachability Reachability() override;

 private:
  bool _offline;
  // The checker holds one ping at a time: once it lets go of it, the next request reuses it.
  std::shared_ptr<engine::Ping> _ping;
};

}  // namespace platform::null
