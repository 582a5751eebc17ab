/*
 * Writes analytics events as JSON text straight into a string, and reads such lines back into
 * records. AppendAnalyticsLine is the one place that lays out a line; EncodeAnalyticsLine feeds a
 * record through it, and the texts and values in it go through AppendText and AppendValue.
 * DecodeAnalyticsLine goes the other way through an nlohmann document of the ordered kind, which
 * keeps the parameters in their written order. Writer and reader have to agree on how each value
 * type looks, since the type is recovered from the text alone.
 */
#include "services/metrics/AnalyticsLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

namespace services::metrics {
namespace {

using Json = nlohmann::ordered_json;

// The length of the valid UTF-8 sequence that starts at text[at] (a byte of 0x80 or more), or 0
// with `invalid` set to the length of its longest invalid start, which one replacement stands for.
size_t Utf8Sequence(std::string_view text, size_t at, size_t& invalid) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and fail the range
  // tests below.
  const auto byte = [&](size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    // A continuation byte with no lead before it, or a byte that can start no sequence (0xC0,
    // 0xC1, 0xF5 and up), is replaced on its own.
    invalid = 1;
    return 0;
  }
  // E2 82 AC passes at k = 1 and 2 and gives 3. E2 82 41 fails at k = 2, so invalid is 2 and the
  // 41 is left to be read again as the letter A. The size test stands first so that a sequence cut
  // short by the end of the text is not read past it.
  for (size_t k = 1; k < length; ++k) {
    const bool inRange = at + k < text.size() && byte(at + k) >= (k == 1 ? low : 0x80) &&
                         byte(at + k) <= (k == 1 ? high : 0xBF);
    if (!inRange) {
      invalid = k;
      return 0;
    }
  }
  return length;
}

// A byte written as it stands: printable ASCII but the quote and the backslash.
bool NeedsNothing(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// Each pass copies a run of plain bytes and then handles the one byte or sequence that stopped it.
// Utf8Sequence reports an invalid length of at least 1, so the position moves forward on damaged
// input too.
void AppendText(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += '"';
  size_t at = 0;
  while (at < text.size()) {
    // Most texts are plain ASCII throughout: a run of bytes that need nothing goes in one append.
    size_t plain = at;
    while (plain < text.size() && NeedsNothing(static_cast<unsigned char>(text[plain]))) ++plain;
    if (plain > at) {
      out.append(text.substr(at, plain - at));
      at = plain;
      if (at == text.size()) break;
    }
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
      size_t invalid = 0;
      if (const size_t length = Utf8Sequence(text, at, invalid)) {
        out.append(text.substr(at, length));
        at += length;
      } else {
        // These three bytes are U+FFFD, the replacement character, in UTF-8.
        out += "\xEF\xBF\xBD";
        at += invalid;
      }
      continue;
    }
    ++at;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          const char escape[] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]};
          out.append(escape, sizeof escape);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// Written by nlohmann's own number writer, which its dump uses: the same text, without a
// document around it. A value that is not finite has no JSON number; the dump writes null.
void AppendDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  std::array<char, 64> text;
  out.append(text.data(), nlohmann::detail::to_chars(text.data(), text.data() + text.size(), value));
}

void AppendValue(std::string& out, const MetricsValueView& value) {
  std::visit(
      [&out](const auto& v) {
        using Type = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<Type, std::string_view>) {
          AppendText(out, v);
        } else if constexpr (std::is_same_v<Type, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<Type, double>) {
          AppendDouble(out, v);
        } else {
          // The longest 32-bit integer, -2147483648, takes 11 characters, so the buffer always has
          // room for one.
          char text[16];
          out.append(text, std::to_chars(text, text + sizeof text, v).ptr);
        }
      },
      value);
}

// The parser has already told 60 from 60.0, and that difference alone decides between integer and
// double. Null, arrays and objects give nothing.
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

void AppendAnalyticsLine(std::string& out, std::string_view name, MetricsParametersView params,
                         std::string_view time, std::string_view session) {
  out += "{\"name\":";
  AppendText(out, name);
  out += ",\"params\":{";
  for (const MetricsParameterView& param : params) {
    // The address tells the first parameter from the rest, which works only while param is a
    // reference into params; a copy would put a comma before the first one too.
    if (&param != params.data()) out += ',';
    AppendText(out, param.key);
    out += ':';
    AppendValue(out, param.value);
  }
  out += "},\"time\":";
  AppendText(out, time);
  out += ",\"session\":";
  AppendText(out, session);
  // This is the only raw line break in the line, because AppendText escapes those inside names,
  // keys and texts. Readers can therefore split the file at '\n'.
  out += "}\n";
}

std::string EncodeAnalyticsLine(const AnalyticsRecord& record) {
  std::vector<MetricsParameterView> params;
  params.reserve(record.params.size());
  for (const auto& [key, value] : record.params) params.push_back({key, ViewOf(value)});
  std::string line;
  AppendAnalyticsLine(line, record.name, params, record.time, record.session);
  return line;
}

std::optional<AnalyticsRecord> DecodeAnalyticsLine(std::string_view line, std::string& why) {
  // The last argument turns parse exceptions off, so damaged text comes back as a discarded value.
  // An empty line, or further text after the object, ends up there too.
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
  // Checked in this order, and the first failure is the one reported in why. Fields with other
  // names are ignored.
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

// The pieces add up to exactly 24 characters, which fill the array with no terminating zero. The
// returned view points into text and is good only as long as that array is kept unchanged. The
// moment has to lie from 1970 through 9999, as the year has four places.
std::string_view UtcText(int64_t unixMillis, MomentText& text) {
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char* at = text.data();
  const auto digits = [&at](int value, int count, char after) {
    // Digits are filled from the right, which pads with zeros: 7 with a count of 2 writes 7, then
    // 0 before it, giving 07.
    for (int k = count - 1; k >= 0; --k, value /= 10) at[k] = static_cast<char>('0' + value % 10);
    at += count;
    if (after) *at++ = after;
  };
  // tm_year counts from 1900 and tm_mon from 0, so January 2027 arrives as 127 and 0.
  digits(utc.tm_year + 1900, 4, '-');
  digits(utc.tm_mon + 1, 2, '-');
  digits(utc.tm_mday, 2, 'T');
  digits(utc.tm_hour, 2, ':');
  digits(utc.tm_min, 2, ':');
  digits(utc.tm_sec, 2, '.');
  digits(static_cast<int>(unixMillis % 1000), 3, 'Z');
  return std::string_view(text.data(), static_cast<size_t>(at - text.data()));
}

std::string ValueText(const MetricsValue& value) {
  std::string text;
  // Uses the same writer as the lines, so a shown value matches the recorded text character for
  // character.
  AppendValue(text, ViewOf(value));
  return text;
}

}  // namespace services::metrics
