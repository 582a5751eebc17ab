#pragma once
// The local analytics service: our stand-in for the analytics SDK, behind IMetricsClient. Like a
// real client it buffers the events it is given and sends the buffer when asked to
// (SendEventsBuffer), at a regular interval of real time, and when the program ends; "sending"
// here appends the events to analytics.jsonl in the data folder (AnalyticsFile), one line each.
// Nothing here touches a network.
//
// Refusing ("--analytics fail"): every ReportEvent is refused, as by a client that cannot send,
// so the caller keeps its events. A send the file refuses (a full disk) keeps the buffer for the
// next one; past MAX_BUFFERED the oldest events go, with a warning, as a real client's bounded
// buffer would.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "services/metrics/AnalyticsFile.h"
#include "services/metrics/MetricsClient.h"

namespace services::metrics {

// What "--analytics" asks of the service: record the events (On), have no service at all (Off),
// or refuse every event (Fail).
enum class MetricsMode { On, Off, Fail };

struct MetricsBehaviour {
  double flushInterval = 10.0;      // real seconds between two sends of the buffer
  size_t rotateBytes = 1u << 20;    // analytics.jsonl is rotated before it would pass this size
  int keepFiles = 3;                // rotated files kept
  bool refuse = false;              // refuse every event

  // Reads the "metrics" settings; a value of the wrong kind or out of range is reported in
  // `error` and keeps its default.
  void ReadSettings(const nlohmann::json& metrics, std::string& error);
};

class LocalMetricsService final : public IMetricsClient {
 public:
  static constexpr size_t MAX_BUFFERED = 10000;

  // Opens analytics.jsonl in `folder` at once (see AnalyticsFile).
  LocalMetricsService(const std::string& folder, MetricsBehaviour behaviour);
  // Sends what is still buffered, as a real client does when the program closes.
  ~LocalMetricsService() override;
  LocalMetricsService(const LocalMetricsService&) = delete;
  LocalMetricsService& operator=(const LocalMetricsService&) = delete;

  bool ReportEvent(std::string_view name, MetricsParametersView parameters) override;
  void SendEventsBuffer() override;
  // Called once per frame with the real time in seconds: sends the buffer once the interval has
  // passed since the last send.
  void Tick(double realTime);

  // Events taken into the buffer so far.
  int64_t ReportedCount() const { return _reported; }
  size_t BufferedCount() const { return _bufferedLines; }
  const std::string& session() const { return _session; }
  const std::string& path() const { return _file.path(); }

 private:
  MetricsBehaviour _behaviour;
  AnalyticsFile _file;
  std::string _session;
  // The encoded lines, oldest first, written out as they stand; its room is kept from send to
  // send, so that an event in play allocates nothing.
  std::string _buffer;
  size_t _bufferedLines = 0;
  int64_t _reported = 0;
  double _lastSend = 0.0;
  double _now = 0.0;
  bool _refusalLogged = false;
  bool _failureLogged = false;
};

}  // namespace services::metrics
