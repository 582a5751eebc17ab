#include "services/metrics/LocalMetricsService.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/Log.h"
#include "services/metrics/AnalyticsLine.h"

namespace services::metrics {
namespace {

// Room for the events of a few sends, taken at the start.
constexpr size_t BUFFER_ROOM = 16 * 1024;

// The moment, in milliseconds since 1970 began.
int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A name for this start of the program, drawn from the system's entropy rather than the game's
// seeded source, which must draw the same whether analytics run or not.
std::string NewSession() {
  std::random_device entropy;
  const uint64_t value = (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

void MetricsBehaviour::ReadSettings(const nlohmann::json& metrics, std::string& error) {
  if (!metrics.is_object()) {
    error = "settings.json: metrics is not an object";
    return;
  }
  const auto number = [&](const char* key, double low, double high, auto& value) {
    const auto found = metrics.find(key);
    if (found == metrics.end()) return;
    if (!found->is_number() || !(found->get<double>() >= low && found->get<double>() <= high)) {
      error = std::string("settings.json: metrics.") + key + " needs a number from " +
              std::to_string(low) + " to " + std::to_string(high);
      return;
    }
    value = static_cast<std::remove_reference_t<decltype(value)>>(found->get<double>());
  };
  number("flushInterval", 0.1, 3600.0, flushInterval);
  number("rotateBytes", 4096.0, 1073741824.0, rotateBytes);
  number("keepFiles", 1.0, 100.0, keepFiles);
}

LocalMetricsService::LocalMetricsService(const std::string& folder, MetricsBehaviour behaviour)
    : _behaviour(behaviour),
      _file(folder, behaviour.rotateBytes, behaviour.keepFiles),
      _session(NewSession()) {
  _buffer.reserve(BUFFER_ROOM);
  // The C library reads the time zone at its first conversion of a moment: now, not at an event.
  MomentText moment;
  UtcText(NowMillis(), moment);
  // At once rather than at the first send, so that a line torn by a kill is gone from the start.
  if (_behaviour.refuse) return;
  if (auto error = _file.Open()) {
    engine::Debug::LogError("Analytics: " + *error + "; events stay buffered until it can be written");
    _failureLogged = true;
  }
}

LocalMetricsService::~LocalMetricsService() { SendEventsBuffer(); }

bool LocalMetricsService::ReportEvent(std::string_view name, MetricsParametersView parameters) {
  if (_behaviour.refuse) {
    if (!_refusalLogged) {
      engine::Debug::LogWarning("Analytics: the service refuses events (--analytics fail); they stay queued");
      _refusalLogged = true;
    }
    return false;
  }
  if (_bufferedLines >= MAX_BUFFERED) {
    // A line holds no raw line break: texts are escaped.
    _buffer.erase(0, _buffer.find('\n') + 1);
    --_bufferedLines;
    engine::Debug::LogWarning("Analytics: the buffer is full; its oldest event was dropped");
  }
  MomentText moment;
  AppendAnalyticsLine(_buffer, name, parameters, UtcText(NowMillis(), moment), _session);
  ++_bufferedLines;
  ++_reported;
  return true;
}

void LocalMetricsService::SendEventsBuffer() {
  _lastSend = _now;
  if (_buffer.empty()) return;
  if (auto error = _file.Append(_buffer)) {
    // Kept for the next send; said once, not at every interval.
    if (!_failureLogged) engine::Debug::LogError("Analytics: " + *error + "; the events stay buffered");
    _failureLogged = true;
    return;
  }
  _failureLogged = false;
  _buffer.clear();
  _bufferedLines = 0;
}

void LocalMetricsService::Tick(double realTime) {
  _now = realTime;
  if (_now - _lastSend >= _behaviour.flushInterval) SendEventsBuffer();
}

}  // namespace services::metrics
