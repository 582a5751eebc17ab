#include "platform/sdl2/DesktopNetwork.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/sdl2/SdlServices.h"

namespace platform::sdl2 {
namespace {

// Milliseconds one echo may take before the worker gives up; the game's own wait is shorter.
constexpr int ECHO_TIMEOUT_MS = 3000;

// The Internet checksum: 16-bit words, high byte first, are summed, the carries folded back in and
// the result inverted. The bytes 08 00 00 01 sum to 0x0801 and give 0xF7FE. An odd last byte
// counts as the high half of a word.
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
  // Only dotted IPv4 addresses parse, so a name such as \"localhost\" gives false here.
  if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1) return false;
  // The address arrives in network order; after the swap the top byte is the first number, so all
  // of 127.x.x.x counts.
  return (ntohl(parsed.s_addr) >> 24) == 127;
}

DesktopPinger::~DesktopPinger() {
  // Destroying a thread that was not joined would end the program. An echo still waiting can hold
  // this up for about ECHO_TIMEOUT_MS.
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
    // The destination is the second column. Whichever interface holds the default route, the
    // answer is the local area value.
    if (fields >> interface >> destination && destination == "00000000") {
      return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  }
  return engine::NetworkReachability::NotReachable;
}

namespace {

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// "::1" however it is written; a zone ("%25eth0") or anything else is not.
bool IsIpv6Loopback(const std::string& address) {
  in6_addr parsed{};
  return ::inet_pton(AF_INET6, address.c_str(), &parsed) == 1 &&
         IN6_IS_ADDR_LOOPBACK(&parsed);
}

// A port as an address gives it: one to five digits up to 65535.
bool IsPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  return std::stoi(std::string(port)) <= 65535;
}

// The authority of an address ("host", "host:port", "[v6]:port") names this machine. User info
// ("name@") is refused outright: a browser takes what follows the last '@' as the host, so
// "localhost:80@example.com" reaches example.com. Percent signs are refused too, as a browser
// decodes them in a host ("%6Cocalhost"), and so is any name but "localhost" itself.
bool IsLoopbackAuthority(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return false;
  if (authority.find('%') != std::string_view::npos) return false;
  std::string_view host = authority;
  std::string_view rest;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    rest = authority.substr(close + 1);
    if (!IsIpv6Loopback(std::string(host))) return false;
  } else {
    const size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
    if (!EqualsIgnoringCase(host, "localhost") && !DesktopPinger::IsLoopback(std::string(host))) {
      return false;
    }
  }
  return rest.empty() || (rest.front() == ':' && IsPort(rest.substr(1)));
}

}  // namespace

bool DesktopUrlOpener::IsLocal(const std::string& url) {
  // A browser drops tabs and line breaks and reads a backslash as "/" before it looks for the
  // host, so "file:/<tab>/example.com/" would open a share on example.com: an address holding a
  // control character or a backslash is refused. Spaces and other letters stay allowed, as a
  // document's path may hold them, and in a host they fail the exact match below.
  if (std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < ' ' || byte == 0x7F || c == '\\';
      })) {
    return false;
  }
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  const std::string_view scheme(url.data(), colon);
  const std::string_view rest = std::string_view(url).substr(colon + 1);
  const bool file = EqualsIgnoringCase(scheme, "file");
  if (!file && !EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) {
    return false;
  }
  if (rest.substr(0, 2) != "//") return file;  // "file:/path": a document on this machine
  const std::string_view afterSlashes = rest.substr(2);
  const std::string_view authority = afterSlashes.substr(0, afterSlashes.find_first_of("/?#"));
  // A file address with a host would open a share on that host; one without is on this machine.
  if (file && authority.empty()) return true;
  return IsLoopbackAuthority(authority);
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
