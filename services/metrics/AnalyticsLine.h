#pragma once
// One recorded analytics event as one line of analytics.jsonl:
//
//   {"name":"level_start","params":{"level_count":1,"level_number":1},
//    "time":"2027-01-02T18:07:49.123Z","session":"5f0c9a2e41d7b863"}
//
// (on one line). The parameters keep the order they were added in and their types: an integer is
// written without a decimal point, a double always with one (60.0), so that reading a line back
// gives the same types. `time` is the UTC wall-clock moment the client took the event, `session`
// names one start of the program.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/metrics/MetricsClient.h"

namespace services::metrics {

struct AnalyticsRecord {
  std::string name;
  MetricsParameters params;
  std::string time;
  std::string session;
};

// Appends the line of one event, ending in '\n', to `out`, whose room is reused: written by hand,
// not through a JSON document, so that an event in play allocates nothing. The text is what
// nlohmann's compact dump writes (texts not UTF-8 get replacement characters).
void AppendAnalyticsLine(std::string& out, std::string_view name, MetricsParametersView params,
                         std::string_view time, std::string_view session);
// The line, ending in '\n'.
std::string EncodeAnalyticsLine(const AnalyticsRecord& record);
// The record of one line (without its '\n'); nothing, with the reason in `why`, when the line is
// damaged: not JSON, a field missing or of the wrong kind, a parameter of no recorded type.
std::optional<AnalyticsRecord> DecodeAnalyticsLine(std::string_view line, std::string& why);

// The moment `unixMillis` (milliseconds since 1970 began, UTC) as the `time` of a line,
// "2027-01-02T18:07:49.123Z", written into `text`: digit by digit, as it is taken at every event.
using MomentText = std::array<char, 24>;
std::string_view UtcText(int64_t unixMillis, MomentText& text);

// A parameter's value as the events table shows it: texts quoted, doubles with a decimal point.
std::string ValueText(const MetricsValue& value);

}  // namespace services::metrics
