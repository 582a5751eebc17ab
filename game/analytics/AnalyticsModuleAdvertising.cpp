#include "game/analytics/AnalyticsModuleAdvertising.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "game/analytics/AnalyticsCollect.h"
#include "game/frame/InternetChecker.h"

namespace game {
namespace {

using Type = Advertising::Type;

std::string LowerName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The checker of the start-up scene; without one the internet was never seen.
bool Connection() { return InternetChecker::Registered() && InternetChecker::IsAvailable(); }

}  // namespace

const char* AnalyticsModuleAdvertising::CloseResult(const AdvertisingModuleElement& unit) {
  if (unit.Type() == Type::Rewarded && !unit.Earned()) return "canceled";
  return unit.Clicked() ? "clicked" : "watched";
}

void AnalyticsModuleAdvertising::OnInitialization() {
  using Unit = AdvertisingModuleElement;
  _onTryShow = Advertising::OnTryShow.Subscribe([](Type type, Advertising::Placement placement, bool ready) {
    Report("video_ads_available", type, placement, ready ? "success" : "not_available");
  });
  _onLoaded = Unit::OnLoadedEvent.Subscribe([](Unit& unit) { LogUnit("Ad {0} loaded {1}", unit); });
  _onFailToLoad =
      Unit::OnFailToLoadEvent.Subscribe([](Unit& unit) { LogUnit("Ad {0} FailToLoad {1} ", unit); });
  _onTimeOutLoad =
      Unit::OnTimeOutLoadEvent.Subscribe([](Unit& unit) { LogUnit("Ad {0} TimeOutLoad {1} ", unit); });
  _onShow = Unit::OnShowEvent.Subscribe([](Unit& unit) { ReportUnit("video_ads_started", unit, "start"); });
  _onClose = Unit::OnCloseEvent.Subscribe(
      [](Unit& unit) { ReportUnit("video_ads_watch", unit, CloseResult(unit)); });
  _onFailShow =
      Unit::OnFailShowEvent.Subscribe([](Unit& unit) { ReportUnit("video_ads_watch", unit, "fail"); });
  // A show that finds nothing loaded was reported by its TryShow already.
  _onFailShowNotReady = Unit::OnFailShowNotReadyEvent.Subscribe([](Unit&) {});
}

void AnalyticsModuleAdvertising::OnDestroy() {
  for (engine::Subscription* subscription :
       {&_onTryShow, &_onLoaded, &_onFailToLoad, &_onTimeOutLoad, &_onShow, &_onClose, &_onFailShow,
        &_onFailShowNotReady}) {
    subscription->Reset();
  }
}

void AnalyticsModuleAdvertising::Report(const char* name, Type type, Advertising::Placement placement,
                                        const char* result) {
  if (type == Type::Banner) return;
  AnalyticsCollect::AddReportAppMetrica(name,
                                        {{"ad_type", LowerName(Advertising::Name(type))},
                                         {"placement", LowerName(Advertising::Name(placement))},
                                         {"result", std::string(result)},
                                         {"connection", Connection()}},
                                        false);
}

void AnalyticsModuleAdvertising::ReportUnit(const char* name, const AdvertisingModuleElement& unit,
                                            const char* result) {
  Report(name, unit.Type(), unit.Placement(), result);
}

void AnalyticsModuleAdvertising::LogUnit(const char* format, const AdvertisingModuleElement& unit) {
  std::string line(format);
  const auto replace = [&line](std::string_view mark, std::string_view text) {
    line.replace(line.find(mark), mark.size(), text);
  };
  replace("{0}", Advertising::Name(unit.Systems()));
  replace("{1}", unit.Info());
  engine::Debug::Log(line);
}

}  // namespace game
