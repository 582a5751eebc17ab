// Every behaviour of the local mediation service, played through the real module as a screen
// would ask: an interstitial, then a rewarded video, then another interstitial. Whatever the
// service does, every request gets exactly one answer in bounded time and the game can go on.

#include <gtest/gtest.h>

#include "game/ads/Advertising.h"
#include "services/mediation/LocalMediationService.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using services::mediation::LocalMediationService;
using services::mediation::MediationBehaviour;
using services::mediation::MediationFaults;
using testing_support::AdsWorld;
using Type = Advertising::Type;
using Placement = Advertising::Placement;
using StatusReady = Advertising::StatusReady;

// The answers a screen got, and whether it could ask at all.
struct Request {
  bool asked = false;
  std::vector<bool> answers;
};

// A world with the local service in place of the fake: its own clock drives the callbacks.
struct ServiceWorld : AdsWorld {
  explicit ServiceWorld(const MediationBehaviour& behaviour) : service(behaviour) {
    service.Attach(*world);
    PrivacyPolicyData::SetAccepted(true);
    AddFacade();
  }
  // The units talk to the service until the world is gone.
  ~ServiceWorld() { world.reset(); }
  // The calling order of every screen: ChackedTimer, TryShow, Show; waits for the answer.
  Request Ask(Type type, Placement placement, double limit) {
    Request request;
    if (Advertising::ChackedTimer(type, placement) != StatusReady::Ready) return request;
    request.asked = true;
    Advertising::TryShow(type, placement);
    Advertising::Show(type, placement, [&request](bool earned) { request.answers.push_back(earned); });
    for (double waited = 0.0; request.answers.empty() && waited < limit; waited += FRAME) Step(FRAME);
    Step(2.0);  // late callbacks would show up here
    return request;
  }
  LocalMediationService service;
};

struct ModeCase {
  const char* modes;
  bool rewardEarned;  // what the continue screen hears
};

TEST(AdsModesTest, EveryModeAnswersEveryRequestOnceAndTheGameGoesOn) {
  const ModeCase cases[] = {
      {"ok", true},           {"no-fill", false},     {"fail-show", false},
      {"slow-load", false},  // still loading: the screen goes on without the video    {"reward-late", false}, {"reward-never", false},
      {"reward-twice", true}, {"expire", false},      {"init-never", false},
      {"no-fill,reward-late", false},                 {"chaos", false},
  };
  for (const ModeCase& test : cases) {
    std::string error;
    const auto faults = MediationFaults::Parse(test.modes, error);
    ASSERT_TRUE(faults) << error;
    MediationBehaviour behaviour;
    behaviour.faults = *faults;
    ServiceWorld ads(behaviour);
    ads.Step(45.0);  // past the first 10 s and the rewarded unit's first load, even a slow one
    const Request interstitial = ads.Ask(Type::Interstitial, Placement::Level_Replay, 60.0);
    const Request rewarded = ads.Ask(Type::Rewarded, Placement::Level_Continue, 60.0);
    ads.Step(11.0);
    const Request again = ads.Ask(Type::Interstitial, Placement::Level_Leave, 60.0);
    for (const Request* request : {&interstitial, &rewarded, &again}) {
      EXPECT_TRUE(request->asked) << test.modes;
      EXPECT_EQ(request->answers.size(), 1u) << test.modes;
    }
    if (std::string(test.modes) != "chaos" && !rewarded.answers.empty()) {
      EXPECT_EQ(rewarded.answers[0], test.rewardEarned) << test.modes;
    }
    EXPECT_FALSE(Advertising::IsShowAdvertising()) << test.modes;
    EXPECT_FALSE(ProjectContext::PauseManager().IsPaused()) << test.modes;
    EXPECT_TRUE(ads.service.ShownAd().empty()) << test.modes << ": no ad left on screen";
  }
}

TEST(AdsModesTest, ChaosDrawsTheSameFaultsForTheSameSeed) {
  auto play = [](uint64_t seed) {
    MediationBehaviour behaviour;
    behaviour.faults.chaos = true;
    behaviour.seed = seed;
    ServiceWorld ads(behaviour);
    ads.Step(45.0);
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i) {
      const Request request = ads.Ask(Type::Rewarded, Placement::Level_Continue, 60.0);
      answers.insert(answers.end(), request.answers.begin(), request.answers.end());
    }
    return answers;
  };
  EXPECT_EQ(play(5), play(5));
}

}  // namespace
}  // namespace game
