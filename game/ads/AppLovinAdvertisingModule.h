#pragma once
// The ad module over the mediation SDK: it starts the SDK once the player's privacy consent is
// settled, creates one interstitial and one rewarded unit, maps the placements onto them and
// forwards the facade's calls to the unit of a placement. Until it has completed, every call
// gets the not-initialized answers (not ready, Empty, the show callback called with false).
// The units and the answer to the consent panel are made with Initialization, ahead of play;
// the completion only starts the units.
//
// The SDK key and the unit identifiers are build settings ("ads" in content/settings.json).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "game/ads/IAdvertisingModuleBase.h"
#include "services/mediation/MediationSdk.h"

namespace game {

struct AdvertisingSettings {
  std::string SdkKey;
  std::vector<std::string> _interstitialAdUnits{""};
  std::vector<std::string> _rewardedAdUnits{""};

  // The "ads" object of the content's settings; a missing field keeps its default, a field of
  // the wrong kind is logged and keeps it too.
  static AdvertisingSettings FromContent();
};

class AppLovinAdvertisingModule final : public IAdvertisingModuleBase {
 public:
  // Seconds of game time before the rewarded unit's first load (the interstitial loads at once).
  static constexpr float REWARDED_DELAY_LOADING = 20.0f;

  AppLovinAdvertisingModule(services::mediation::IMediationSdk* sdk, AdvertisingSettings settings);
  ~AppLovinAdvertisingModule() override;

  AdvertisingEnums::Systems NameSystem() const override { return AdvertisingEnums::Systems::AppLovinMax; }
  void Initialization(Advertising& advertising, std::function<void()> completion) override;
  void StartLoading(Placement placement) override;
  void Show(Type type, Placement placement, CallbackShowDelegate callback) override;
  void Hide(Type type, Placement placement, CallbackShowDelegate callback) override;
  bool IsRedy(Type type, Placement placement) override;
  engine::DateTime GetLastTimeShow(Placement placement) override;
  AdvertisingModuleElement::StatusEnum GetStatus(Type type, Placement placement) override;
  void Destroy() override;
  void ShowMediationDebugger() override;

  bool IsInitialized() const { return _isInitSDK; }
  // The unit of a placement once initialized, or nullptr.
  AdvertisingModuleElement* Element(Placement placement) const;

 private:
  void StartSdk();
  void OnSdkInitialized(const services::mediation::SdkConfiguration& configuration);
  void ShowPrivacyPolicy();
  void CompliteInitialized();
  void MakeUnits(Advertising* advertising);
  std::function<void(bool)> MakeConsentAnswer();

  services::mediation::IMediationSdk* _sdk;
  AdvertisingSettings _settings;
  engine::Ref<Advertising> _advertising;
  std::function<void()> _callbackInitSDK;
  std::function<void(bool)> _consentAnswer;  // handed to the consent panel when it opens
  bool _isInit = false;
  bool _isInitSDK = false;
  bool _isConsentPending = false;
  bool _isDestroyed = false;
  std::map<Placement, AdvertisingModuleElement*> _elements;
  std::vector<std::unique_ptr<AdvertisingModuleElement>> _units;  // owners of the mapped units
  engine::Subscription _onSdkInitialized;
  engine::Subscription _onPolicyHidden;
  // Shared with the consent callback, which may outlive the module.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
