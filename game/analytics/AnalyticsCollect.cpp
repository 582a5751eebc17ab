#include "game/analytics/AnalyticsCollect.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/analytics/AnalyticsModule.h"
#include "game/analytics/AnalyticsModuleAdvertising.h"
#include "game/analytics/AnalyticsModuleLevel.h"

namespace game {

AnalyticsCollect::State::State() = default;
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

void AnalyticsCollect::AddReportAppMetrica(std::string name, Parameters data, bool sendEventsBuffer) {
  State& state = TheState();
  if (!state._reportAppMetrica) {
    engine::Debug::LogError("AnalyticsCollect, not initialization, not subscribe!");
  }
  Queue().push_back({std::move(name), std::move(data), sendEventsBuffer});
  if (state.isInitialization) SendReports();
}

void AnalyticsCollect::SendReports() {
  std::deque<ReportData>& queue = Queue();
  while (!queue.empty()) {
    ReportData& report = queue.front();
    if (services::metrics::IMetricsClient* client = services::metrics::Client()) {
      if (!client->ReportEvent(report.Name, report.Data)) return;  // kept for the next pass
      if (report.SendEventsBuffer) client->SendEventsBuffer();
    }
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
