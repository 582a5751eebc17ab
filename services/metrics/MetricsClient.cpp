#include "services/metrics/MetricsClient.h"

#include "engine/WorldLocal.h"

namespace services::metrics {
namespace {
IMetricsClient*& Installed() {
  static engine::WorldLocal<IMetricsClient*> installed;
  return *installed;
}
}  // namespace

IMetricsClient* Client() { return Installed(); }
void InstallClient(IMetricsClient* client) { Installed() = client; }

}  // namespace services::metrics
