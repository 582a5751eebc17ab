/*
 * Holds the installed client in one slot per world, which InstallClient writes and Client reads,
 * and converts parameters between the viewed form of a report and the owned form.
 */
#include "services/metrics/MetricsClient.h"

#include <type_traits>

#include "engine/WorldLocal.h"

namespace services::metrics {
namespace {
IMetricsClient*& Installed() {
  static engine::WorldLocal<IMetricsClient*> installed;
  return *installed;
}
}  // namespace

// A text result points into `value`, which must outlive it.
MetricsValueView ViewOf(const MetricsValue& value) {
  return std::visit([](const auto& v) { return MetricsValueView(v); }, value);
}

MetricsParameters OwnedCopy(MetricsParametersView parameters) {
  MetricsParameters owned;
  owned.reserve(parameters.size());
  for (const MetricsParameterView& parameter : parameters) {
    // Only text changes type, from a view to a string of its own; an int32_t stays an int32_t.
    MetricsValue value = std::visit(
        [](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
            return MetricsValue(std::string(v));
          } else {
            return MetricsValue(v);
          }
        },
        parameter.value);
    owned.emplace_back(std::string(parameter.key), std::move(value));
  }
  return owned;
}

IMetricsClient* Client() { return Installed(); }
void InstallClient(IMetricsClient* client) { Installed() = client; }

}  // namespace services::metrics
