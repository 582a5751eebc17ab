#pragma once
// Reports the interstitials and rewarded videos (banners never): "video_ads_available" at every
// TryShow ("success" when the unit was ready, "not_available" when not), "video_ads_started" when
// an ad comes on screen ("start"), "video_ads_watch" when it closes ("clicked", "watched" or,
// for a rewarded ad closed before its reward, "canceled") or fails to display ("fail"). None
// asks the client to send at once.
//
// Parameters, in this order: ad_type and placement (texts, the enumeration names in lower case),
// result (text), connection (bool, whether the internet was reachable). Loads, load failures
// and time-outs are only logged.

#include <string>

#include "engine/Event.h"
#include "game/ads/Advertising.h"
#include "game/analytics/AnalyticsModule.h"

namespace game {

class AnalyticsModuleAdvertising : public AnalyticsModule {
 public:
  // The result of "video_ads_watch" for a unit that closed.
  static const char* CloseResult(const AdvertisingModuleElement& unit);

 protected:
  void OnInitialization() override;
  void OnDestroy() override;

 private:
  static void Report(const char* name, Advertising::Type type, Advertising::Placement placement,
                     const char* result);
  static void ReportUnit(const char* name, const AdvertisingModuleElement& unit, const char* result);
  static void LogUnit(const char* format, const AdvertisingModuleElement& unit);

  engine::Subscription _onTryShow;
  engine::Subscription _onLoaded;
  engine::Subscription _onFailToLoad;
  engine::Subscription _onTimeOutLoad;
  engine::Subscription _onShow;
  engine::Subscription _onClose;
  engine::Subscription _onFailShow;
  engine::Subscription _onFailShowNotReady;
};

}  // namespace game
