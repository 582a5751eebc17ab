#pragma once
// The network as the game sees it: the platform's reachability answer and an ICMP echo facility,
// behind an interface the platform installs (the desktop pinger, the headless one, a test fake).
// Installed per world, like the other platform services; without one the network is unreachable
// and every ping fails.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// One echo request in flight. A pinger may complete it from another thread.
class Ping {
 public:
  explicit Ping(std::string address) : _address(std::move(address)) {}

  const std::string& address() const { return _address; }
  bool isDone() const { return _done.load(std::memory_order_acquire); }
  // Round-trip time in milliseconds once done; negative when the echo failed.
  int time() const { return _time.load(std::memory_order_acquire); }

  void Complete(int milliseconds) {
    _time.store(milliseconds, std::memory_order_release);
    _done.store(true, std::memory_order_release);
  }
  // Makes the ping a new request to `address`, for a pinger that reuses the pings nobody holds
  // any more.
  void Restart(std::string_view address) {
    _address.assign(address);
    _time.store(-1, std::memory_order_release);
    _done.store(false, std::memory_order_release);
  }

 private:
  std::string _address;
  std::atomic<int> _time{-1};
  std::atomic<bool> _done{false};
};

class Pinger {
 public:
  virtual ~Pinger() = default;
  // Starts an echo to an IPv4 address in dotted form; never blocks.
  virtual std::shared_ptr<Ping> Start(const std::string& address) = 0;
  virtual NetworkReachability Reachability() = 0;
};

class Network {
 public:
  static std::shared_ptr<Ping> StartPing(const std::string& address);
  static NetworkReachability internetReachability();
  // nullptr restores the unreachable network. Not owned.
  static void SetPinger(Pinger* pinger);
  static Pinger* pinger();
};

}  // namespace engine
