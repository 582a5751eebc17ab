// The internet checker over a scripted pinger: the ping cycle, time-outs, the start-up check,
// and the shipped targets.

#include "game/frame/InternetChecker.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <nlohmann/json.hpp>

#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using testing_support::AdsWorld;
using testing_support::FakePinger;

bool IsLoopback(const std::string& address) {
  in_addr parsed{};
  return ::inet_pton(AF_INET, address.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127;
}

TEST(InternetCheckerTest, WhileReachableTheSameAddressIsPingedEveryThirtySeconds) {
  AdsWorld ads;
  int available = 0;
  engine::Subscription onAvailable = InternetChecker::OnInternetAvailable.Subscribe([&] { ++available; });
  InternetChecker::Instance();
  EXPECT_FALSE(InternetChecker::IsAvailable()) << "no ping has answered yet";
  ads.Step(70.0);
  EXPECT_TRUE(InternetChecker::IsAvailable());
  ASSERT_EQ(ads.pinger.targets.size(), 3u);
  EXPECT_EQ(ads.pinger.targets, std::vector<std::string>(3, "127.0.0.1"));
  EXPECT_NEAR(ads.pinger.startTimes[1] - ads.pinger.startTimes[0], 30.5, 0.05) << "the wait plus the first look";
  EXPECT_EQ(available, 3) << "every answer is raised, not only changes";
}

TEST(InternetCheckerTest, WhileUnreachableTheNextAddressIsTriedEveryFiveSeconds) {
  AdsWorld ads;
  ads.pinger.reply = [](const std::string&) { return -1; };
  InternetChecker::Instance();
  ads.Step(27.0);
  EXPECT_FALSE(InternetChecker::IsAvailable());
  EXPECT_EQ(ads.pinger.targets, (std::vector<std::string>{"127.0.0.1", "127.0.0.2", "127.0.0.3",
                                                          "127.0.0.4", "127.0.0.1"}));
  EXPECT_NEAR(ads.pinger.startTimes[1] - ads.pinger.startTimes[0], 5.5, 0.05);
}

TEST(InternetCheckerTest, APingWithoutAnAnswerLeavesTheAnswerAsItWas) {
  AdsWorld ads;
  bool answering = true;
  ads.pinger.reply = [&](const std::string&) { return answering ? 4 : FakePinger::NO_ANSWER; };
  InternetChecker::Instance();
  ads.Step(1.0);
  ASSERT_TRUE(InternetChecker::IsAvailable());
  answering = false;  // the network drops so that pings time out
  ads.Step(100.0);
  EXPECT_TRUE(InternetChecker::IsAvailable());
  EXPECT_EQ(ads.pinger.targets, std::vector<std::string>(ads.pinger.targets.size(), "127.0.0.1"));
  // A timed-out ping takes its 2 s (and the half-second looks) before the 30 s wait.
  EXPECT_NEAR(ads.pinger.startTimes[2] - ads.pinger.startTimes[1], 32.5, 0.05);
}

TEST(InternetCheckerTest, WithoutALocalAreaConnectionTheStartIsUnreachableUntilAPingAnswers) {
  AdsWorld ads;
  ads.pinger.reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  int unavailable = 0;
  engine::Subscription onLost = InternetChecker::OnInternetIsNotAvailable.Subscribe([&] { ++unavailable; });
  InternetChecker::Instance();
  EXPECT_EQ(unavailable, 1);
  EXPECT_FALSE(InternetChecker::IsAvailable());
  ads.Step(1.0);
  EXPECT_TRUE(InternetChecker::IsAvailable());
}

TEST(InternetCheckerTest, EveryShippedTargetIsALoopbackAddress) {
  AdsWorld ads;
  const nlohmann::json& settings = ads.content->settings();
  const auto shipped = settings.at("internetChecker").at("pingAddress").get<std::vector<std::string>>();
  EXPECT_FALSE(shipped.empty());
  std::vector<std::string> all = shipped;
  const std::vector<std::string> defaults = InternetChecker::DefaultPingAddress();
  all.insert(all.end(), defaults.begin(), defaults.end());
  const std::vector<std::string> used = InternetChecker::Instance()->PingAddress();
  all.insert(all.end(), used.begin(), used.end());
  for (const std::string& address : all) EXPECT_TRUE(IsLoopback(address)) << address;
  EXPECT_EQ(used, shipped) << "the checker pings what the settings list";
}

}  // namespace
}  // namespace game
