#pragma once
// One answer to "is the internet reachable?", refreshed in the background by pinging a short
// list of addresses: the same address every 30 s while reachable, the next one every 5 s while
// not. A ping with no answer within waitingTime leaves the answer as it was. Everything runs on
// real (unscaled) time. The first read of IsAvailable creates the checker if no scene holds one.
//
// The targets are build settings ("internetChecker.pingAddress" in content/settings.json); the
// ones shipped here, and the code defaults, are loopback addresses: nothing leaves the machine.

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Network.h"
#include "engine/Routine.h"
#include "engine/WorldLocal.h"
#include "game/frame/Singleton.h"

namespace game {

class InternetChecker : public Singleton<InternetChecker> {
 public:
  // Whether a carrier-data-only connection counts as reachable at start-up.
  static constexpr bool allowCarrierDataNetwork = false;
  // How long one ping may take, seconds.
  static constexpr float waitingTime = 2.0f;
  // Seconds between two looks at a ping in flight.
  static constexpr float POLL_INTERVAL = 0.5f;
  static constexpr float INTERVAL_AVAILABLE = 30.0f;
  static constexpr float INTERVAL_NOT_AVAILABLE = 5.0f;

  struct Fields {
    std::vector<std::string> pingAddress;
    template <class V>
    void VisitFields(V& visit) {
      visit("pingAddress", pingAddress);
    }
  };

  InternetChecker();
  void LoadFields(engine::FieldReader& reader) override;

  static bool IsAvailable() { return Instance()->_isAvailable; }
  const std::vector<std::string>& PingAddress() const { return pingAddress; }
  // The index of the address the routine pings next (for tests and logs).
  size_t CurrentIndex() const { return _index; }

  // The loopback targets the code falls back to.
  static std::vector<std::string> DefaultPingAddress();

  static inline engine::WorldEvent<> OnInternetAvailable;
  static inline engine::WorldEvent<> OnInternetIsNotAvailable;

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;

 private:
  engine::Routine Checking();
  void Success();
  void Failure();

  std::vector<std::string> pingAddress;
  bool _isAvailable = false;
  size_t _index = 0;
  engine::RoutineHandle _update;
  std::shared_ptr<engine::Ping> _ping;
};

}  // namespace game
