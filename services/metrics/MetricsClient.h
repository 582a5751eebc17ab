#pragma once
// The calls of the analytics SDK as the game's collector makes them: report one event with its
// parameters, and ask for the buffered events to be sent now. LocalMetricsService stands behind
// it here, a test fake in the tests.
//
// A real client takes an event into its buffer and sends the buffer later; when it cannot take
// one (turned off by the user, or refusing while it cannot send), the caller keeps the event and
// hands it over again, so nothing a real client would keep is lost.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace services::metrics {

// The types a parameter is recorded as: a 32-bit integer, a double, a bool or a text.
using MetricsValue = std::variant<int32_t, double, bool, std::string>;
// In the order they were added: the order is part of what is recorded.
using MetricsParameters = std::vector<std::pair<std::string, MetricsValue>>;

// A parameter as a report hands it over: its key and text viewed, not owned, so that a report in
// play copies nothing. Valid for the call it is handed to.
using MetricsValueView = std::variant<int32_t, double, bool, std::string_view>;
struct MetricsParameterView {
  std::string_view key;
  MetricsValueView value;
};
using MetricsParametersView = std::span<const MetricsParameterView>;

MetricsValueView ViewOf(const MetricsValue& value);
MetricsParameters OwnedCopy(MetricsParametersView parameters);

class IMetricsClient {
 public:
  virtual ~IMetricsClient() = default;

  // True when the client took the event into its buffer; false when it refused it and kept
  // nothing of it.
  virtual bool ReportEvent(std::string_view name, MetricsParametersView parameters) = 0;
  // Sends the buffered events now.
  virtual void SendEventsBuffer() = 0;
};

// The client the game reports to in the current world; nullptr when none is installed (analytics
// turned off). Not owned.
IMetricsClient* Client();
void InstallClient(IMetricsClient* client);

}  // namespace services::metrics
