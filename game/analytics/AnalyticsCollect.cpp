#include "game/analytics/AnalyticsCollect.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/analytics/AnalyticsModule.h"
#include "game/analytics/AnalyticsModuleAdvertising.h"
#include "game/analytics/AnalyticsModuleLevel.h"

namespace game {

// Room for the parameters of any report the game makes, so that sending a queued one allocates
// nothing.
AnalyticsCollect::State::State() { _views.reserve(8); }
AnalyticsCollect::State::~State() = default;

AnalyticsCollect::State& AnalyticsCollect::TheState() {
  static engine::WorldLocal<State> state;
  return *state;
}

std::deque<AnalyticsCollect::ReportData>& AnalyticsCollect::Queue() {
  State& state = TheState();
  if (!state._reportAppMetrica) state._reportAppMetrica.emplace();
  return *state._reportAppMetrica;
}

size_t AnalyticsCollect::QueuedCount() {
  const State& state = TheState();
  return state._reportAppMetrica ? state._reportAppMetrica->size() : 0;
}

void AnalyticsCollect::Subscribe() {
  State& state = TheState();
  if (state.isSubscribe) return;
  engine::Debug::Log("Analytics Subscribe");
  Queue();
  state._modules.clear();
  state._modules.push_back(std::make_unique<AnalyticsModuleLevel>());
  state._modules.push_back(std::make_unique<AnalyticsModuleAdvertising>());
  for (const auto& module : state._modules) module->Initialization();
  state.isSubscribe = true;
}

void AnalyticsCollect::Initialization(engine::Component& host) {
  State& state = TheState();
  if (state.isInitialization) return;
  if (!state.isSubscribe) {
    engine::Debug::LogError("Analitycs not subscribe!");
    return;
  }
  engine::Debug::Log("Analytics Initialization!");
  engine::DontDestroyOnLoad(&host.gameObject());
  // Its first pass runs inside StartRoutine: the reports made so far go out now.
  host.StartRoutine(Sending());
  state.isInitialization = true;
  OnInitializationComplite.Raise();
}

void AnalyticsCollect::AddReportAppMetrica(std::string_view name, std::initializer_list<Parameter> data,
                                           bool sendEventsBuffer) {
  State& state = TheState();
  if (!state._reportAppMetrica) {
    engine::Debug::LogError("AnalyticsCollect, not initialization, not subscribe!");
  }
  const services::metrics::MetricsParametersView view(data.begin(), data.size());
  std::deque<ReportData>& queue = Queue();
  const bool waiting = !queue.empty();
  // Nothing waits before it: handed over now, and queued only when the client refuses it.
  if (state.isInitialization && !waiting && Hand(name, view, sendEventsBuffer)) return;
  queue.push_back({std::string(name), services::metrics::OwnedCopy(view), sendEventsBuffer});
  // One refused just now waits for the next frame's pass; one behind others goes in its turn.
  if (state.isInitialization && waiting) SendReports();
}

bool AnalyticsCollect::Hand(std::string_view name, services::metrics::MetricsParametersView data,
                            bool sendEventsBuffer) {
  services::metrics::IMetricsClient* client = services::metrics::Client();
  if (!client) return true;  // dropped at its turn, never recorded
  if (!client->ReportEvent(name, data)) return false;
  if (sendEventsBuffer) client->SendEventsBuffer();
  return true;
}

void AnalyticsCollect::SendReports() {
  std::deque<ReportData>& queue = Queue();
  std::vector<Parameter>& views = TheState()._views;
  while (!queue.empty()) {
    ReportData& report = queue.front();
    views.clear();
    for (const auto& [key, value] : report.Data) views.push_back({key, services::metrics::ViewOf(value)});
    if (!Hand(report.Name, views, report.SendEventsBuffer)) return;  // kept for the next pass
    queue.pop_front();
  }
}

engine::Routine AnalyticsCollect::Sending() {
  while (true) {
    SendReports();
    co_await engine::NextFrame{};
  }
}

}  // namespace game
