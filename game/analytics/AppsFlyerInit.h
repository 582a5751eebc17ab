#pragma once
// The start-up of the attribution SDK (services/attribution), placed in the first scene and kept
// across scene loads: 2 s of game time after the ad module is ready, which waits for the
// player's consent, it starts the SDK with the developer key and application identifier of the
// build settings ("appsFlyer" in content/settings.json) and receives its conversion data, which
// it logs through the SDK. A second copy (the first scene loaded again) removes its own object.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldLocal.h"
#include "services/attribution/AppsFlyerSdk.h"

namespace game {

class AppsFlyerInit : public engine::Component, public services::attribution::IAppsFlyerConversionData {
 public:
  // Game seconds from the ad module's readiness to the SDK's start.
  static constexpr float START_DELAY = 2.0f;

  static bool IsInitialization();
  static inline engine::WorldEvent<> OnInitializationComplite;

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

 protected:
  void Awake() override;

 private:
  void StartSdk();

  static inline engine::WorldLocal<engine::Ref<AppsFlyerInit>> _instance;

  std::string _devKey;
  std::string _appID;
  bool isInit = false;
  engine::Subscription _onModuleInitialization;
};

}  // namespace game
