#pragma once
// The calls and callbacks of the ad-mediation SDK, as the game's ad module uses them. The game
// reaches the SDK only through this interface; LocalMediationService stands behind it here, a
// test fake in the tests.
//
// Contract the module relies on: the SDK-initialized callback arrives once after
// InitializeSdk(); the ready queries answer synchronously; callbacks never arrive inside the call
// that caused them (they come on a later frame, on the main thread); each show ends in exactly
// one hidden or display-failed callback. Every ad callback carries the ad unit identifier first.

#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Event.h"

namespace services::mediation {

// What the SDK found out about consent rules where the device is.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

struct SdkConfiguration {
  services::mediation::ConsentDialogState ConsentDialogState =
      services::mediation::ConsentDialogState::Unknown;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The callbacks of one ad format. Not every format raises every event.
struct AdCallbacks {
  engine::Event<const std::string&> OnAdLoadedEvent;
  engine::Event<const std::string&> OnAdLoadFailedEvent;
  engine::Event<const std::string&> OnAdDisplayedEvent;
  engine::Event<const std::string&> OnAdDisplayFailedEvent;
  engine::Event<const std::string&> OnAdClickedEvent;
  engine::Event<const std::string&> OnAdHiddenEvent;
  engine::Event<const std::string&> OnAdRevenuePaidEvent;
  engine::Event<const std::string&> OnAdReceivedRewardEvent;  // rewarded only
  engine::Event<const std::string&> OnAdExpandedEvent;        // banners only
  engine::Event<const std::string&> OnAdCollapsedEvent;       // banners only
};

class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;

  virtual void SetSdkKey(std::string_view sdkKey) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  virtual bool HasUserConsent() const = 0;
  virtual void SetHasUserConsent(bool consent) = 0;

  virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
  virtual void LoadInterstitial(std::string_view adUnitId) = 0;
  virtual void ShowInterstitial(std::string_view adUnitId, std::string_view placement = {},
                                std::string_view customData = {}) = 0;

  virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
  virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
  virtual void ShowRewardedAd(std::string_view adUnitId, std::string_view placement = {},
                              std::string_view customData = {}) = 0;

  virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(std::string_view adUnitId, engine::Color color) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;

  // Takes back whatever the SDK holds for the unit (a loaded ad, one on screen, a pending load)
  // without any callback for it.
  virtual void DropAd(std::string_view adUnitId) = 0;
  virtual void ShowMediationDebugger() = 0;

  engine::Event<const SdkConfiguration&> OnSdkInitializedEvent;
  AdCallbacks Interstitial;
  AdCallbacks Rewarded;
  AdCallbacks Banner;
};

// The SDK the game talks to in the current world; nullptr when none is installed. Not owned.
IMediationSdk* Sdk();
void InstallSdk(IMediationSdk* sdk);

}  // namespace services::mediation
