/*
 * Turns ad events into analytics reports and log lines. OnInitialization subscribes the handlers:
 * availability goes straight to Report, shows, closes and display failures reach it through
 * ReportUnit, and load events end in LogUnit. The handlers capture the module, so their
 * subscriptions must not outlive it. The lower-case name tables are built with the module, and
 * reports only view them.
 */
#include "game/analytics/AnalyticsModuleAdvertising.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "game/analytics/AnalyticsCollect.h"
#include "game/frame/InternetChecker.h"

namespace game {
namespace {

using Type = Advertising::Type;

// The checker of the start-up scene; without one the internet was never seen.
bool Connection() { return InternetChecker::Registered() && InternetChecker::IsAvailable(); }

}  // namespace

template <class E>
AnalyticsModuleAdvertising::LowerNames<E>::LowerNames() {
  constexpr auto& values = engine::EnumNames<E>::VALUES;
  for (size_t i = 0; i < values.size(); ++i) {
    std::string name(values[i].second);
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    _names[i] = {values[i].first, std::move(name)};
  }
}

template <class E>
std::string_view AnalyticsModuleAdvertising::LowerNames<E>::operator()(E value) const {
  // A linear search over a few names; a value missing from the enumeration's table gives "?".
  for (const auto& [member, name] : _names) {
    if (member == value) return name;
  }
  return "?";
}

// The two the module keeps, made wherever the module is.
template class AnalyticsModuleAdvertising::LowerNames<Advertising::Type>;
// The constructor's body exists only in this source, yet any source that creates the module needs
// it to link. A table for another enumeration needs its own line here.
template class AnalyticsModuleAdvertising::LowerNames<Advertising::Placement>;

const char* AnalyticsModuleAdvertising::CloseResult(const AdvertisingModuleElement& unit) {
  // The missing reward is tested before the click: a rewarded ad clicked but closed unearned is
  // "canceled", while an interstitial can only be "clicked" or "watched".
  if (unit.Type() == Type::Rewarded && !unit.Earned()) return "canceled";
  return unit.Clicked() ? "clicked" : "watched";
}

void AnalyticsModuleAdvertising::OnInitialization() {
  _line.reserve(LINE_ROOM);
  using Unit = AdvertisingModuleElement;
  _onTryShow = Advertising::OnTryShow.Subscribe([this](Type type, Advertising::Placement placement, bool ready) {
    Report("video_ads_available", type, placement, ready ? "success" : "not_available");
  });
  _onLoaded = Unit::OnLoadedEvent.Subscribe([this](Unit& unit) { LogUnit("Ad {0} loaded {1}", unit); });
  _onFailToLoad =
      Unit::OnFailToLoadEvent.Subscribe([this](Unit& unit) { LogUnit("Ad {0} FailToLoad {1} ", unit); });
  _onTimeOutLoad =
      Unit::OnTimeOutLoadEvent.Subscribe([this](Unit& unit) { LogUnit("Ad {0} TimeOutLoad {1} ", unit); });
  _onShow = Unit::OnShowEvent.Subscribe([this](Unit& unit) { ReportUnit("video_ads_started", unit, "start"); });
  _onClose = Unit::OnCloseEvent.Subscribe(
      [this](Unit& unit) { ReportUnit("video_ads_watch", unit, CloseResult(unit)); });
  _onFailShow =
      Unit::OnFailShowEvent.Subscribe([this](Unit& unit) { ReportUnit("video_ads_watch", unit, "fail"); });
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
  // Both paths to a report pass here, so this one test keeps banners out of all of them.
  if (type == Type::Banner) return;
  // The parameters view the name tables and the result only during this call; the collector copies
  // them if it has to queue the report.
  AnalyticsCollect::AddReportAppMetrica(name,
                                        {{"ad_type", _typeNames(type)},
                                         {"placement", _placementNames(placement)},
                                         {"result", std::string_view(result)},
                                         {"connection", Connection()}},
                                        false);
}

void AnalyticsModuleAdvertising::ReportUnit(const char* name, const AdvertisingModuleElement& unit,
                                            const char* result) {
  Report(name, unit.Type(), unit.Placement(), result);
}

void AnalyticsModuleAdvertising::LogUnit(const char* format, const AdvertisingModuleElement& unit) {
  _line.assign(format);
  // The mark must be present in the format: for a missing one find gives npos, and replace then
  // throws std::out_of_range. Only the first occurrence is filled in.
  const auto replace = [this](std::string_view mark, std::string_view text) {
    _line.replace(_line.find(mark), mark.size(), text);
  };
  replace("{0}", Advertising::Name(unit.Systems()));
  replace("{1}", unit.Info());
  engine::Debug::Log(_line);
}

}  // namespace game
