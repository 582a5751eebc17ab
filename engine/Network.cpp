/*
 * Passes ping and reachability requests to the pinger installed for the current world, and answers
 * by itself when there is none.
 */
#include "engine/Network.h"

#include "engine/WorldLocal.h"

namespace engine {
namespace {
// One per world, like the other platform services.
Pinger*& InstalledPinger() {
  static WorldLocal<Pinger*> installed;
  return *installed;
}
}  // namespace

std::shared_ptr<Ping> Network::StartPing(const std::string& address) {
  if (Pinger* installed = InstalledPinger()) return installed->Start(address);
  auto ping = std::make_shared<Ping>(address);
  // Completed at once with a negative time, so a caller polling isDone sees a failed ping instead
  // of waiting for ever.
  ping->Complete(-1);
  return ping;
}

NetworkReachability Network::internetReachability() {
  Pinger* installed = InstalledPinger();
  return installed ? installed->Reachability() : NetworkReachability::NotReachable;
}

void Network::SetPinger(Pinger* pinger) { InstalledPinger() = pinger; }
Pinger* Network::pinger() { return InstalledPinger(); }

}  // namespace engine
