#include "services/metrics/AnalyticsLine.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace services::metrics {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const MetricsValue& value) {
  return std::visit([](const auto& v) { return Json(v); }, value);
}

std::optional<MetricsValue> FromJson(const Json& value) {
  if (value.is_boolean()) return MetricsValue(value.get<bool>());
  if (value.is_string()) return MetricsValue(value.get<std::string>());
  if (value.is_number_float()) return MetricsValue(value.get<double>());
  // Recorded integers are 32-bit; a wider one was not written by the client.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return MetricsValue(static_cast<int32_t>(number));
  }
  if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
      return std::nullopt;
    }
    return MetricsValue(static_cast<int32_t>(number));
  }
  return std::nullopt;
}

}  // namespace

std::string EncodeAnalyticsLine(const AnalyticsRecord& record) {
  Json params = Json::object();
  for (const auto& [key, value] : record.params) params[key] = ToJson(value);
  Json line;
  line["name"] = record.name;
  line["params"] = std::move(params);
  line["time"] = record.time;
  line["session"] = record.session;
  // A text that is not UTF-8 is written with replacement characters rather than failing.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<AnalyticsRecord> DecodeAnalyticsLine(std::string_view line, std::string& why) {
  const Json parsed = Json::parse(line.begin(), line.end(), nullptr, false);
  if (parsed.is_discarded()) {
    why = "not a JSON line";
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  AnalyticsRecord record;
  for (const auto& [key, target] : {std::pair{"name", &record.name}, std::pair{"time", &record.time},
                                    std::pair{"session", &record.session}}) {
    const auto found = parsed.find(key);
    if (found == parsed.end() || !found->is_string()) {
      why = std::string("\"") + key + "\" missing or not a text";
      return std::nullopt;
    }
    *target = found->get<std::string>();
  }
  const auto params = parsed.find("params");
  if (params == parsed.end() || !params->is_object()) {
    why = "\"params\" missing or not an object";
    return std::nullopt;
  }
  for (const auto& [key, value] : params->items()) {
    std::optional<MetricsValue> typed = FromJson(value);
    if (!typed) {
      why = "parameter \"" + key + "\" is not an integer, double, bool or text";
      return std::nullopt;
    }
    record.params.emplace_back(key, std::move(*typed));
  }
  return record;
}

std::string ValueText(const MetricsValue& value) {
  return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace services::metrics
