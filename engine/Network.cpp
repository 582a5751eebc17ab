#include "engine/Network.h"

namespace engine {
namespace {
Pinger* installed = nullptr;
}  // namespace

std::shared_ptr<Ping> Network::StartPing(const std::string& address) {
  if (installed) return installed->Start(address);
  auto ping = std::make_shared<Ping>(address);
  ping->Complete(-1);
  return ping;
}

NetworkReachability Network::internetReachability() {
  return installed ? installed->Reachability() : NetworkReachability::NotReachable;
}

void Network::SetPinger(Pinger* pinger) { installed = pinger; }
Pinger* Network::pinger() { return installed; }

}  // namespace engine
