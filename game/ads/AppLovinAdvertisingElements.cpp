/*
 * Connects ad units to the mediation SDK in both directions: the base class reaches the SDK
 * through the Call overrides, and SDK events come back as calls of the base's entry points, which
 * move the status, answer the pending callback and start the next load. Units of one type listen
 * to the same AdCallbacks, so ForUnit filters by identifier. Subscriptions are made in the
 * constructor, ahead of Start, and are released by CallDestroy or with the unit's members.
 */
#include "game/ads/AppLovinAdvertisingElements.h"

#include <exception>
#include <utility>

#include "engine/Log.h"

namespace game {
namespace {

using services::mediation::AdCallbacks;

// Subscribes `entry` of `element` to `event`, for the element's own identifier only.
template <class Element>
engine::Subscription ForUnit(engine::Event<const std::string&>& event, Element* element,
                             void (Element::*entry)()) {
  // The handler keeps a raw pointer, which stays valid because units cannot be copied and the
  // element owns the returned token. The Started test comes first because subscriptions exist
  // before Start.
  return event.Subscribe([element, entry](const std::string& adUnitId) {
    if (element->Started() && adUnitId == element->ID()) (element->*entry)();
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Interstitial

AppLovinInterstitialAdvertisingElement::AppLovinInterstitialAdvertisingElement(
    services::mediation::IMediationSdk& sdk, std::string id, AdvertisingEnums::Systems systems,
    Advertising* advertising, float delayLoading)
    : AdvertisingModuleElement(std::move(id), systems, advertising, delayLoading), _sdk(sdk) {
  // Prepare reaches Subscribe, which reads _sdk, so it has to wait until that reference is bound.
  Prepare();
}

// Destroy must run here and not in the base destructor: it calls the virtual CallDrop and
// CallDestroy, whose overrides and tokens are gone once this part of the object is destroyed.
// After an earlier Destroy it does nothing.
AppLovinInterstitialAdvertisingElement::~AppLovinInterstitialAdvertisingElement() { Destroy(); }

void AppLovinInterstitialAdvertisingElement::Subscribe() {
  AdCallbacks& callbacks = _sdk.Interstitial;
  using Self = AppLovinInterstitialAdvertisingElement;
  // Self must be spelled out: &Self::LoadedEvent has the type of a base-class member pointer, so
  // deducing Element from both arguments would clash. Naming it through Self also gives access to
  // the protected method.
  _loaded = ForUnit<Self>(callbacks.OnAdLoadedEvent, this, &Self::LoadedEvent);
  // The retry waits 2 s after the first failure in a row, 4 s after the second and 64 s from the
  // sixth on; a successful load resets the count.
  _loadFailed = ForUnit<Self>(callbacks.OnAdLoadFailedEvent, this, &Self::FailedToLoadEvent);
  _clicked = ForUnit<Self>(callbacks.OnAdClickedEvent, this, &Self::ClickEvent);
  _hidden = ForUnit<Self>(callbacks.OnAdHiddenEvent, this, &Self::CloseEvent);
  _displayFailed = ForUnit<Self>(callbacks.OnAdDisplayFailedEvent, this, &Self::FailedShowEvent);
}

bool AppLovinInterstitialAdvertisingElement::IsReady() { return _sdk.IsInterstitialReady(ID()); }
void AppLovinInterstitialAdvertisingElement::CallShow() { _sdk.ShowInterstitial(ID()); }
void AppLovinInterstitialAdvertisingElement::CallLoading() { _sdk.LoadInterstitial(ID()); }
// Used before a retry, for a stale ad, when the show guard runs out and on destruction; the reload
// after an ordinary close goes without it.
void AppLovinInterstitialAdvertisingElement::CallDrop() { _sdk.DropAd(ID()); }

void AppLovinInterstitialAdvertisingElement::CallDestroy() {
  _loaded.Reset();
  _loadFailed.Reset();
  _clicked.Reset();
  _hidden.Reset();
  _displayFailed.Reset();
}

// ---------------------------------------------------------------------------------------------
// Rewarded

AppLovinRewardedAdvertisingElement::AppLovinRewardedAdvertisingElement(
    services::mediation::IMediationSdk& sdk, std::string id, AdvertisingEnums::Systems systems,
    Advertising* advertising, float delayLoading)
    : AdvertisingModuleElement(std::move(id), systems, advertising, delayLoading), _sdk(sdk) {
  Prepare();
}

AppLovinRewardedAdvertisingElement::~AppLovinRewardedAdvertisingElement() { Destroy(); }

void AppLovinRewardedAdvertisingElement::Subscribe() {
  AdCallbacks& callbacks = _sdk.Rewarded;
  using Self = AppLovinRewardedAdvertisingElement;
  _loaded = ForUnit<Self>(callbacks.OnAdLoadedEvent, this, &Self::LoadedEvent);
  _loadFailed = ForUnit<Self>(callbacks.OnAdLoadFailedEvent, this, &Self::FailedToLoadEvent);
  // A click counts for any rewarded unit: the SDK reports some clicks without the identifier.
  _clicked = callbacks.OnAdClickedEvent.Subscribe([this](const std::string&) {
    // With two started rewarded units on one SDK, a single click marks both and raises
    // OnClickEvent twice.
    if (Started()) ClickEvent();
  });
  _hidden = ForUnit<Self>(callbacks.OnAdHiddenEvent, this, &Self::CloseEvent);
  _displayFailed = ForUnit<Self>(callbacks.OnAdDisplayFailedEvent, this, &Self::FailedShowEvent);
  _reward = ForUnit<Self>(callbacks.OnAdReceivedRewardEvent, this, &Self::EarnedEvent);
  _revenue = callbacks.OnAdRevenuePaidEvent.Subscribe([](const std::string&) {});
}

bool AppLovinRewardedAdvertisingElement::IsReady() { return _sdk.IsRewardedAdReady(ID()); }
void AppLovinRewardedAdvertisingElement::CallShow() { _sdk.ShowRewardedAd(ID()); }
void AppLovinRewardedAdvertisingElement::CallLoading() { _sdk.LoadRewardedAd(ID()); }
void AppLovinRewardedAdvertisingElement::CallDrop() { _sdk.DropAd(ID()); }

void AppLovinRewardedAdvertisingElement::CallDestroy() {
  _loaded.Reset();
  _loadFailed.Reset();
  _clicked.Reset();
  _hidden.Reset();
  _displayFailed.Reset();
  _reward.Reset();
  _revenue.Reset();
}

// ---------------------------------------------------------------------------------------------
// Banner

AppLovinBannerAdvertisingElement::AppLovinBannerAdvertisingElement(
    services::mediation::IMediationSdk& sdk, std::string id, AdvertisingEnums::Systems systems,
    Advertising* advertising, float delayLoading)
    : AdvertisingModuleElement(std::move(id), systems, advertising, delayLoading), _sdk(sdk) {
  Prepare();
}

AppLovinBannerAdvertisingElement::~AppLovinBannerAdvertisingElement() { Destroy(); }

void AppLovinBannerAdvertisingElement::Initialization() {
  _sdk.CreateBanner(ID(), services::mediation::BannerPosition::BottomCenter);
  // Opaque, about (0, 15, 36) on a 0 to 255 scale.
  _sdk.SetBannerBackgroundColor(ID(), engine::Color(0.0f, 0.06f, 0.14f, 1.0f));
}

void AppLovinBannerAdvertisingElement::Subscribe() {
  AdCallbacks& callbacks = _sdk.Banner;
  using Self = AppLovinBannerAdvertisingElement;
  _loaded = ForUnit<Self>(callbacks.OnAdLoadedEvent, this, &Self::LoadedEvent);
  _loadFailed = ForUnit<Self>(callbacks.OnAdLoadFailedEvent, this, &Self::FailedToLoadEvent);
  _clicked = ForUnit<Self>(callbacks.OnAdClickedEvent, this, &Self::ClickEvent);
  _revenue = callbacks.OnAdRevenuePaidEvent.Subscribe([](const std::string&) {});
  _expanded = callbacks.OnAdExpandedEvent.Subscribe([](const std::string&) {});
  _collapsed = ForUnit<Self>(callbacks.OnAdCollapsedEvent, this, &Self::CloseEvent);
}

void AppLovinBannerAdvertisingElement::CallShow() { _sdk.ShowBanner(ID()); }
// The base's Hide calls CloseEvent itself afterwards, so no SDK callback is needed to end the
// show.
void AppLovinBannerAdvertisingElement::CallHide() { _sdk.HideBanner(ID()); }

void AppLovinBannerAdvertisingElement::CallDestroy() {
  // CallDrop is empty for banners, so the banner is taken off the screen here. An exception must
  // not escape: the tokens below would stay subscribed, and when Destroy runs from the destructor
  // the program would terminate.
  try {
    _sdk.HideBanner(ID());
  } catch (const std::exception&) {
    engine::Debug::LogWarning("AppLovin Banner error hide banner.");
  }
  _loaded.Reset();
  _loadFailed.Reset();
  _clicked.Reset();
  _revenue.Reset();
  _expanded.Reset();
  _collapsed.Reset();
}

}  // namespace game
