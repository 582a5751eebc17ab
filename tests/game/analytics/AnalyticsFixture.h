#pragma once
// The ads world (a scripted mediation SDK and network) with a recording analytics client
// installed, for the tests of the collector, its producers and the start-up components.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/analytics/AnalyticsCollect.h"
#include "services/metrics/MetricsClient.h"
#include "tests/game/ads/AdsFixture.h"

namespace testing_support {

// Every call in order: an event as its name, a buffer send as "flush"; refuses while `refuse`.
class RecordingMetricsClient final : public services::metrics::IMetricsClient {
 public:
  struct Event {
    std::string name;
    services::metrics::MetricsParameters params;
    bool operator==(const Event&) const = default;
  };

  bool ReportEvent(std::string_view name, services::metrics::MetricsParametersView params) override {
    if (refuse) return false;
    calls.emplace_back(name);
    events.push_back({std::string(name), services::metrics::OwnedCopy(params)});
    return true;
  }
  void SendEventsBuffer() override { calls.push_back("flush"); }

  std::vector<std::string> calls;
  std::vector<Event> events;
  bool refuse = false;
};

// A component with no behaviour of its own, to host the collector's routine.
class RoutineHost : public engine::Component {};

class AnalyticsWorld : public AdsWorld {
 public:
  AnalyticsWorld() { services::metrics::InstallClient(&client); }
  // The client goes before the world: the world must not reach it while it goes.
  ~AnalyticsWorld() { services::metrics::InstallClient(nullptr); }

  engine::Component& Host() {
    return *world->CreateGameObject("AnalyticsHost")->AddComponent<RoutineHost>();
  }
  // The collector subscribed and sending.
  void StartCollector() {
    game::AnalyticsCollect::Subscribe();
    game::AnalyticsCollect::Initialization(Host());
  }

  // The consent panel of the first scene, as its content sets it up.
  game::PrivacyPolicy* AddConsentPanel() {
    engine::GameObject* object = world->CreateGameObject("PrivacyPolicy");
    engine::GameObject* panelObject = world->CreateGameObject("Panel", &object->transform());
    auto* panel = object->AddComponent<game::PrivacyPolicy>();
    game::PrivacyPolicy::Fields fields;
    fields._panel = engine::Ref<engine::GameObject>(panelObject);
    panel->SetFields(fields);
    Step(FRAME);
    return panel;
  }

  RecordingMetricsClient client;
};

}  // namespace testing_support
