#pragma once
// The desktop's network services: reachability from the routing table (a default route counts as
// a local-area connection) and ICMP echo through an unprivileged datagram socket, one short
// worker thread per ping. Where the system forbids such sockets (net.ipv4.ping_group_range
// leaves the user out) every ping fails, with one warning saying why in the game's log, written
// on the game's thread when it next starts a ping (the workers have no game to log in).
//
// Only loopback targets are pinged: any other address fails at once with a warning, so nothing
// this program runs sends a packet off the machine. `offline` makes every ping fail.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Network.h"

namespace platform::sdl2 {

class DesktopPinger final : public engine::Pinger {
 public:
  explicit DesktopPinger(bool offline = false) : _offline(offline) {}
  ~DesktopPinger() override;

  std::shared_ptr<engine::Ping> Start(const std::string& address) override;
  engine::NetworkReachability Reachability() override;

  // A dotted IPv4 address in 127.0.0.0/8.
  static bool IsLoopback(const std::string& address);

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<engine::Ping> ping;
  };
  void JoinFinished();

  bool _offline;
  std::vector<Worker> _workers;         // joined before the pinger goes, so they may use it
  std::atomic<bool> _forbidden{false};  // set by a worker that was refused the socket
  bool _forbiddenReported = false;
};

// Opens documents shipped with the game (file addresses) and loopback web addresses in the
// system's browser; any other address is refused with a warning, as nothing may leave the machine.
class DesktopUrlOpener final : public engine::UrlOpener {
 public:
  bool Open(const std::string& url) override;
  // A "file:" address on this machine, or an "http:"/"https:" one whose host is literally
  // loopback (127.0.0.0/8, ::1 in brackets, "localhost") with at most a port: no user info, no
  // percent-encoded host, no control characters or backslashes anywhere.
  static bool IsLocal(const std::string& url);
};

}  // namespace platform::sdl2
