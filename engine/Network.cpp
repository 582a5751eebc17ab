#include "engine/Network.h"

#include "engine/WorldLocal.h"

namespace engine {
namespace {
// One per world, like the other platform services.
Pinger*& Installed() {
  static WorldLocal<Pinger*> installed;
  return *installed;
}
}  // namespace

std::shared_ptr<Ping> Network::StartPing(const std::string& address) {
  if (Pinger* installed = Installed()) return installed->Start(address);
  auto ping = std::make_shared<Ping>(address);
  ping->Complete(-1);
  return ping;
}

NetworkReachability Network::internetReachability() {
  Pinger* installed = Installed();
  return installed ? installed->Reachability() : NetworkReachability::NotReachable;
}

void Network::SetPinger(Pinger* pinger) { Installed() = pinger; }
Pinger* Network::pinger() { return Installed(); }

}  // namespace engine
