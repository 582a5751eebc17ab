#pragma once
// A world with the game's content, a scripted mediation SDK and a scripted network, for the tests
// of the ad code, the consent panel and the internet checker. Both fakes outlive the world, as
// the program's own services do.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Network.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "game/ads/Advertising.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/frame/ProjectContext.h"
#include "services/mediation/MediationSdk.h"
#include "tests/support/GameContent.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// The unit identifiers of content/settings.json.
inline const std::string INTERSTITIAL_ID = "0000000000000001";
inline const std::string REWARDED_ID = "0000000000000002";

// Records every call; the test decides what is ready and raises the callbacks itself.
class FakeMediationSdk final : public services::mediation::IMediationSdk {
 public:
  void SetSdkKey(std::string_view key) override { calls.push_back("SetSdkKey:" + std::string(key)); }
  void InitializeSdk() override { calls.push_back("InitializeSdk"); }
  bool IsInitialized() const override { return true; }
  void SetIsAgeRestrictedUser(bool) override { calls.push_back("SetIsAgeRestrictedUser"); }
  bool HasUserConsent() const override { return consent; }
  void SetHasUserConsent(bool value) override {
    consent = value;
    calls.push_back("SetHasUserConsent");
  }
  bool IsInterstitialReady(std::string_view id) const override { return ready.contains(std::string(id)); }
  void LoadInterstitial(std::string_view id) override { Record("Load", id); }
  void ShowInterstitial(std::string_view id, std::string_view, std::string_view) override { Show(id); }
  bool IsRewardedAdReady(std::string_view id) const override { return ready.contains(std::string(id)); }
  void LoadRewardedAd(std::string_view id) override { Record("Load", id); }
  void ShowRewardedAd(std::string_view id, std::string_view, std::string_view) override { Show(id); }
  void CreateBanner(std::string_view id, services::mediation::BannerPosition) override { Record("CreateBanner", id); }
  void SetBannerBackgroundColor(std::string_view, engine::Color) override {}
  void ShowBanner(std::string_view id) override { Record("ShowBanner", id); }
  void HideBanner(std::string_view id) override { Record("HideBanner", id); }
  void DropAd(std::string_view id) override { Record("Drop", id); }
  void ShowMediationDebugger() override {}

  int Count(const std::string& call) const {
    int count = 0;
    for (const std::string& made : calls) count += made == call ? 1 : 0;
    return count;
  }
  // Game times of the loads of a unit.
  std::vector<double> LoadTimes(const std::string& id) const { return loadTimes.count(id) ? loadTimes.at(id) : std::vector<double>{}; }

  void InitializedWith(services::mediation::ConsentDialogState state) {
    services::mediation::SdkConfiguration configuration;
    configuration.ConsentDialogState = state;
    OnSdkInitializedEvent.Raise(configuration);
  }

  std::vector<std::string> calls;
  std::set<std::string> ready;
  std::map<std::string, std::vector<double>> loadTimes;
  bool consent = false;

 private:
  void Record(const char* what, std::string_view id) {
    calls.push_back(std::string(what) + ":" + std::string(id));
    if (std::string(what) == "Load") loadTimes[std::string(id)].push_back(engine::World::Current().clock().unscaledTime);
  }
  void Show(std::string_view id) {
    Record("Show", id);
    ready.erase(std::string(id));  // the ad is on screen now
  }
};

// Pings answered as the test scripts them: a reply in milliseconds, -1 for a failure, or
// NO_ANSWER for a ping that never completes.
class FakePinger final : public engine::Pinger {
 public:
  static constexpr int NO_ANSWER = -1000;

  std::shared_ptr<engine::Ping> Start(const std::string& address) override {
    auto ping = std::make_shared<engine::Ping>(address);
    targets.push_back(address);
    startTimes.push_back(engine::World::Current().clock().unscaledTime);
    const int answer = reply ? reply(address) : 1;
    if (answer != NO_ANSWER) ping->Complete(answer);
    return ping;
  }
  engine::NetworkReachability Reachability() override { return reachability; }

  std::function<int(const std::string&)> reply;
  engine::NetworkReachability reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> targets;
  std::vector<double> startTimes;
};

class AdsWorld {
 public:
  static constexpr float FRAME = 1.0f / 60.0f;

  AdsWorld() {
    services::mediation::InstallSdk(&sdk);
    engine::Network::SetPinger(&pinger);
    world = std::make_unique<engine::World>(content.get(), 1);
    game::ProjectContext::Instance();
  }
  // The world goes first (it is the last member) and takes the fakes' installations with it.

  void Step(double seconds) {
    for (int frames = static_cast<int>(seconds / FRAME + 0.5); frames > 0; --frames) world->Step(FRAME);
  }
  double Now() const { return world->clock().unscaledTime; }

  game::Advertising* AddFacade() {
    engine::GameObject* object = world->CreateGameObject("Advertising");
    auto* facade = object->AddComponent<game::Advertising>();
    world->Step(FRAME);  // its Start registers it
    return facade;
  }

  // A facade whose module has completed: a player who accepted long ago, consent rules apply.
  game::Advertising* InitializedFacade() {
    game::PrivacyPolicyData::SetAccepted(true);
    sdk.consent = true;
    game::Advertising* facade = AddFacade();
    sdk.InitializedWith(services::mediation::ConsentDialogState::Applies);
    return facade;
  }

  LogCapture log;
  TempDataFolder data;
  FakeMediationSdk sdk;
  FakePinger pinger;
  std::unique_ptr<engine::Content> content = LoadGameContent();
  std::unique_ptr<engine::World> world;
};

// Every call of a show callback, in order.
struct CallbackLog {
  game::Advertising::CallbackShowDelegate Callback() {
    return [this](bool earned) { answers.push_back(earned); };
  }
  std::vector<bool> answers;
};

}  // namespace testing_support
