// The desktop's pinger and browser opener: only loopback targets and local documents, offline
// failing everything, and a real echo that always ends.

#include "platform/sdl2/DesktopNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

namespace platform::sdl2 {
namespace {

TEST(DesktopNetworkTest, OnlyLoopbackTargetsAndLocalDocumentsPass) {
  const struct {
    const char* address;
    bool loopback;
  } addresses[] = {{"127.0.0.1", true}, {"127.255.0.9", true}, {"128.0.0.1", false},
                   {"8.8.8.8", false},  {"localhost", false},  {"127.0.0.1; rm -rf /", false},
                   {"", false}};
  for (const auto& test : addresses) EXPECT_EQ(DesktopPinger::IsLoopback(test.address), test.loopback) << test.address;
  const struct {
    const char* url;
    bool local;
  } urls[] = {{"file:///usr/share/brickfire/docs/PrivacyPolicy.html", true},
              {"FILE:///usr/share/brickfire/docs/Terms.html", true},
              {"file:/usr/share/brickfire/docs/Terms.html", true},
              {"file://localhost/usr/share/doc/terms.html", true},
              {"file:///home/José/My Games/brickfire/docs/Terms.html", true},
              {"file://fileserver/share/terms.html", false},
              {"file:/\t/fileserver/share/terms.html", false},
              {"file:\\\\fileserver\\share\\terms.html", false},
              {"file:///docs/terms.html\n", false},
              {"http://127.0.0.1:8080/terms", true},
              {"HTTP://127.0.0.1/terms", true},
              {"https://localhost/privacy", true},
              {"https://LocalHost:443", true},
              {"http://127.8.9.10?q=1", true},
              {"http://[::1]:8080/terms", true},
              {"http://[0:0:0:0:0:0:0:1]/", true},
              {"http://localhost:80@example.com/", false},
              {"http://user@localhost/", false},
              {"http://user:secret@127.0.0.1/", false},
              {"http://example.com@127.0.0.1/", false},
              {"http://127.0.0.1\\@example.com/", false},
              {"http://127.0.0.1\\.example.com/", false},
              {"https://example.com/privacy", false},
              {"https://example.com/?next=http://localhost/", false},
              {"http://127.0.0.1.example.com/", false},
              {"http://localhost.example.com/", false},
              {"http://localhost./", false},
              {"http://128.0.0.1/", false},
              {"http://127.1/", false},
              {"http://0x7f.0.0.1/", false},
              {"http://2130706433/", false},
              {"http://[::ffff:127.0.0.1]/", false},
              {"http://[::1%25eth0]/", false},
              {"http://[::1/", false},
              {"http://[::2]/", false},
              {"http://%6Cocalhost/", false},
              {"http://127.0.0.1%2Eexample.com/", false},
              {"http://127%2e0.0.1/", false},
              {"http://localhost:99999/", false},
              {"http://localhost:/", false},
              {"http://localhost:8o/", false},
              {"http://localhost :80/", false},
              {"http://local\thost/", false},
              {"http:///terms", false},
              {"http://", false},
              {"http:localhost", false},
              {"ftp://127.0.0.1/", false},
              {"javascript:alert(1)", false},
              {"localhost", false},
              {"", false}};
  for (const auto& test : urls) EXPECT_EQ(DesktopUrlOpener::IsLocal(test.url), test.local) << test.url;
}

TEST(DesktopNetworkTest, OutsideTargetsAndOfflineRunsFailAtOnceWithoutSending) {
  // Has to exist before the pinger is used, since the refusal is looked up in it afterwards.
  testing_support::LogCapture log;
  DesktopPinger pinger;
  const auto outside = pinger.Start("1.1.1.1");
  // Done straight after Start, with no waiting, and a negative time marks the failure.
  EXPECT_TRUE(outside->isDone());
  EXPECT_LT(outside->time(), 0);
  EXPECT_TRUE(log.Contains("1.1.1.1 is not a loopback address"));
  EXPECT_FALSE(DesktopUrlOpener().Open("https://example.com/terms"));

  // With the flag set even a loopback target fails, so the result comes from being offline and not
  // from the address.
  DesktopPinger offline(true);
  const auto ping = offline.Start("127.0.0.1");
  EXPECT_TRUE(ping->isDone());
  EXPECT_LT(ping->time(), 0);
  EXPECT_EQ(offline.Reachability(), engine::NetworkReachability::NotReachable);
}

TEST(DesktopNetworkTest, AnEchoToLoopbackEndsEitherWayAndSaysWhyOnceWhenForbidden) {
  testing_support::LogCapture log;
  DesktopPinger pinger;
  auto echo = [&pinger] {
    const auto ping = pinger.Start("127.0.0.1");
    const auto start = std::chrono::steady_clock::now();
    while (!ping->isDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ping;
  };
  const auto first = echo();
  ASSERT_TRUE(first->isDone());
  // The worker has no game to log in: the game's own thread says why when it pings next.
  echo();
  echo();
  const std::vector<std::string> warnings = log.Messages(engine::LogType::Warning);
  const auto why = std::count_if(warnings.begin(), warnings.end(), [](const std::string& line) {
    return line.find("ping_group_range") != std::string::npos;
  });
  EXPECT_EQ(why, first->time() < 0 ? 1 : 0) << "a failed loopback echo says why, once";
}

}  // namespace
}  // namespace platform::sdl2
