#pragma once
// The one funnel through which the game's analytics reach the analytics client
// (services/metrics). Producers (the modules of Subscribe) hand it reports; every report is
// queued, and once the collector is initialized the queue is handed to the client oldest first,
// at once and again every frame. Reports made before that wait in the queue and go out, in order,
// at initialization.
//
// In play the queue stays empty: a report finds nothing waiting and goes to the client at once,
// its parameters viewed where the producer made them, so that it allocates nothing.
//
// Start-up comes in two steps: Subscribe() when the start-up component is made (the producers
// report from then on), Initialization() 1 s after the ad module is ready, which waits for the
// player's consent (AnalyticsInitialization). There is no way back: the collector stays
// initialized. The queue is not bounded.
//
// A client that refuses a report (services/metrics/MetricsClient.h) leaves it at the head of the
// queue for the next frame's pass, so the order holds and nothing is lost; without a client
// (analytics turned off) a report is dropped at its turn, never recorded.
// All state is one per world.

#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/WorldLocal.h"
#include "services/metrics/MetricsClient.h"

namespace game {

class AnalyticsModule;

class AnalyticsCollect {
 public:
  using Parameters = services::metrics::MetricsParameters;
  using Parameter = services::metrics::MetricsParameterView;

  struct ReportData {
    std::string Name;
    Parameters Data;        // handed to the client unchanged (a copy: the producer's views are gone)
    bool SendEventsBuffer;  // ask the client to send its buffer right after this report
  };

  // Makes the producers (level, then advertising) and lets them subscribe; once only.
  static void Subscribe();
  // Starts sending, on a routine of `host`, whose object is kept across scene loads; once only,
  // and not before Subscribe.
  static void Initialization(engine::Component& host);
  // Queues a report, and hands the queue over when initialized. The only call producers make.
  static void AddReportAppMetrica(std::string_view name, std::initializer_list<Parameter> data,
                                  bool sendEventsBuffer);

  static bool isSubscribe() { return TheState().isSubscribe; }
  static bool isInitialization() { return TheState().isInitialization; }
  // Reports not yet handed to the client.
  static size_t QueuedCount();

  // Raised once, at the end of Initialization.
  static inline engine::WorldEvent<> OnInitializationComplite;

 private:
  struct State {
    State();
    ~State();
    std::optional<std::deque<ReportData>> _reportAppMetrica;  // absent until first needed
    std::vector<std::unique_ptr<AnalyticsModule>> _modules;
    std::vector<Parameter> _views;  // a queued report's parameters as handed over, room kept
    bool isSubscribe = false;
    bool isInitialization = false;
  };
  static State& TheState();
  static std::deque<ReportData>& Queue();
  // Hands reports to the client while it takes them.
  static void SendReports();
  // Hands one report to the client, if any; false when the client refused it.
  static bool Hand(std::string_view name, services::metrics::MetricsParametersView data,
                   bool sendEventsBuffer);
  static engine::Routine Sending();
};

}  // namespace game
