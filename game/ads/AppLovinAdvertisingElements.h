#pragma once
// The three unit classes over the mediation SDK: they translate the SDK's calls and callbacks
// into the unit life cycle of AdvertisingModuleElement. Every callback except the rewarded click
// acts only for the unit's own identifier, and only once the unit has started. The SDK callbacks
// are held by Subscription tokens of the unit, so none reaches a destroyed unit.

#include <string>

#include "engine/Event.h"
#include "game/ads/AdvertisingModuleElement.h"
#include "services/mediation/MediationSdk.h"

namespace game {

class AppLovinInterstitialAdvertisingElement final : public AdvertisingModuleElement {
 public:
  AppLovinInterstitialAdvertisingElement(services::mediation::IMediationSdk& sdk, std::string id,
                                         AdvertisingEnums::Systems systems,
                                         Advertising* advertising, float delayLoading);
  ~AppLovinInterstitialAdvertisingElement() override;

  AdvertisingEnums::Type Type() const override { return AdvertisingEnums::Type::Interstitial; }
  bool IsReady() override;

 protected:
  void Subscribe() override;
  void CallShow() override;
  void CallLoading() override;
  void CallDrop() override;
  void CallDestroy() override;

 private:
  services::mediation::IMediationSdk& _sdk;
  engine::Subscription _loaded, _loadFailed, _clicked, _hidden, _displayFailed;
};

class AppLovinRewardedAdvertisingElement final : public AdvertisingModuleElement {
 public:
  AppLovinRewardedAdvertisingElement(services::mediation::IMediationSdk& sdk, std::string id,
                                     AdvertisingEnums::Systems systems, Advertising* advertising,
                                     float delayLoading);
  ~AppLovinRewardedAdvertisingElement() override;

  AdvertisingEnums::Type Type() const override { return AdvertisingEnums::Type::Rewarded; }
  bool IsReady() override;

 protected:
  void Subscribe() override;
  void CallShow() override;
  void CallLoading() override;
  void CallDrop() override;
  void CallDestroy() override;

 private:
  services::mediation::IMediationSdk& _sdk;
  engine::Subscription _loaded, _loadFailed, _clicked, _hidden, _displayFailed, _reward, _revenue;
};

// Created at the bottom centre of the screen on a dark blue background. Always "ready": the SDK
// fills it by itself.
class AppLovinBannerAdvertisingElement final : public AdvertisingModuleElement {
 public:
  AppLovinBannerAdvertisingElement(services::mediation::IMediationSdk& sdk, std::string id,
                                   AdvertisingEnums::Systems systems, Advertising* advertising,
                                   float delayLoading);
  ~AppLovinBannerAdvertisingElement() override;

  AdvertisingEnums::Type Type() const override { return AdvertisingEnums::Type::Banner; }
  bool IsReady() override { return true; }

 protected:
  void Subscribe() override;
  void Initialization() override;
  void CallShow() override;
  void CallHide() override;
  void CallLoading() override {}
  void CallDrop() override {}
  void CallDestroy() override;

 private:
  services::mediation::IMediationSdk& _sdk;
  engine::Subscription _loaded, _loadFailed, _clicked, _revenue, _expanded, _collapsed;
};

}  // namespace game
