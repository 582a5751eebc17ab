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

#include <array>
#include <string>
#include <string_view>
#include <utility>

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
  // An enumeration's names in lower case, made with the module, so that a report copies none.
  template <class E>
  class LowerNames {
   public:
    LowerNames();
    std::string_view operator()(E value) const;

   private:
    std::array<std::pair<E, std::string>, engine::EnumNames<E>::VALUES.size()> _names;
  };

  static constexpr size_t LINE_ROOM = 256;  // beyond any unit's log line

  void Report(const char* name, Advertising::Type type, Advertising::Placement placement,
              const char* result);
  void ReportUnit(const char* name, const AdvertisingModuleElement& unit, const char* result);
  void LogUnit(const char* format, const AdvertisingModuleElement& unit);

  engine::Subscription _onTryShow;
  engine::Subscription _onLoaded;
  engine::Subscription _onFailToLoad;
  engine::Subscription _onTimeOutLoad;
  engine::Subscription _onShow;
  engine::Subscription _onClose;
  engine::Subscription _onFailShow;
  engine::Subscription _onFailShowNotReady;
  LowerNames<Advertising::Type> _typeNames;
  LowerNames<Advertising::Placement> _placementNames;
  std::string _line;  // a log line, its room kept from line to line
};

}  // namespace game
