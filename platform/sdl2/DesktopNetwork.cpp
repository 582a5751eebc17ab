#include "platform/sdl2/DesktopNetwork.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/sdl2/SdlServices.h"

namespace platform::sdl2 {
namespace {

// Milliseconds one echo may take before the worker gives up; the game's own wait is shorter.
constexpr int ECHO_TIMEOUT_MS = 3000;

uint16_t Checksum(const unsigned char* data, size_t size) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  if (size % 2) sum += static_cast<uint32_t>(data[size - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

// One echo; the round-trip in milliseconds, or -1. Runs on a worker thread, which has no game's
// log: a system that forbids the socket is told through `forbidden`.
int Echo(const in_addr& target, std::atomic<bool>& forbidden) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM || errno == EPROTONOSUPPORT) forbidden = true;
    return -1;
  }
  unsigned char packet[16] = {};
  packet[0] = ICMP_ECHO;
  packet[7] = 1;  // sequence 1; the kernel sets the identifier
  std::memcpy(packet + 8, "brickfir", 8);
  const uint16_t sum = Checksum(packet, sizeof packet);
  packet[2] = static_cast<unsigned char>(sum >> 8);
  packet[3] = static_cast<unsigned char>(sum & 0xFF);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr = target;
  const auto start = std::chrono::steady_clock::now();
  int result = -1;
  if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&address),
               sizeof address) == static_cast<ssize_t>(sizeof packet)) {
    pollfd waiting{fd, POLLIN, 0};
    unsigned char reply[256];
    if (::poll(&waiting, 1, ECHO_TIMEOUT_MS) == 1 && ::recv(fd, reply, sizeof reply, 0) >= 8 &&
        reply[0] == ICMP_ECHOREPLY) {
      result = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    }
  }
  ::close(fd);
  return result;
}

}  // namespace

bool DesktopPinger::IsLoopback(const std::string& address) {
  in_addr parsed{};
  if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1) return false;
  return (ntohl(parsed.s_addr) >> 24) == 127;
}

DesktopPinger::~DesktopPinger() {
  for (Worker& worker : _workers) worker.thread.join();
}

void DesktopPinger::JoinFinished() {
  std::erase_if(_workers, [](Worker& worker) {
    if (!worker.ping->isDone()) return false;
    worker.thread.join();
    return true;
  });
  if (_forbidden && !_forbiddenReported) {
    _forbiddenReported = true;
    engine::Debug::LogWarning(
        "Ping: this system does not allow unprivileged ICMP sockets (net.ipv4.ping_group_range "
        "leaves this user out); every ping counts as failed");
  }
}

std::shared_ptr<engine::Ping> DesktopPinger::Start(const std::string& address) {
  JoinFinished();
  auto ping = std::make_shared<engine::Ping>(address);
  if (_offline) {
    ping->Complete(-1);
    return ping;
  }
  if (!IsLoopback(address)) {
    engine::Debug::LogWarning("Ping: " + address +
                              " is not a loopback address; this build pings loopback only");
    ping->Complete(-1);
    return ping;
  }
  in_addr target{};
  ::inet_pton(AF_INET, address.c_str(), &target);
  _workers.push_back(Worker{std::thread([this, ping, target] { ping->Complete(Echo(target, _forbidden)); }), ping});
  return ping;
}

engine::NetworkReachability DesktopPinger::Reachability() {
  if (_offline) return engine::NetworkReachability::NotReachable;
  // /proc/net/route: a line whose destination is 00000000 is a default route.
  std::ifstream routes("/proc/net/route");
  std::string line;
  std::getline(routes, line);  // the header
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string interface, destination;
    if (fields >> interface >> destination && destination == "00000000") {
      return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  }
  return engine::NetworkReachability::NotReachable;
}

bool DesktopUrlOpener::IsLocal(const std::string& url) {
  if (url.rfind("file://", 0) == 0) return true;
  for (const char* prefix : {"http://", "https://"}) {
    if (url.rfind(prefix, 0) != 0) continue;
    const std::string rest = url.substr(std::strlen(prefix));
    const std::string host = rest.substr(0, rest.find_first_of(":/"));
    return host == "localhost" || DesktopPinger::IsLoopback(host);
  }
  return false;
}

bool DesktopUrlOpener::Open(const std::string& url) {
  if (!IsLocal(url)) {
    engine::Debug::LogWarning("OpenURL: " + url +
                              " is not a local document or loopback address; not opened");
    return false;
  }
  return OpenUrl(url);
}

}  // namespace platform::sdl2
