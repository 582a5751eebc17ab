/*
 * Turns a query string into run options, cutting it at each "&" and each pair at its first "=". A
 * number must be read to its last character, so trailing text spoils it. Bad values are collected
 * into one error text while parsing goes on, so one mistake does not lose the other options.
 */
#include "app/PageOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace app {
namespace {

// Plain digits that fit 64 bits: "7" gives 7, while "", "-7" and "7x" give nothing.
std::optional<uint64_t> Whole(std::string_view text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, result] = std::from_chars(text.data(), end, value);
  if (result != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// strtod, not from_chars: the web build's C++ library has no floating-point from_chars.
std::optional<double> Real(std::string_view text) {
  // strtod reads up to a terminating zero, which a view into the middle of the query does not
  // have.
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // An empty text would pass the end test, so it is checked apart; isfinite refuses "inf", "nan"
  // and an overflow such as 1e999.
  if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

void AddError(std::string& error, std::string_view key, std::string_view value) {
  if (!error.empty()) error += "; ";
  error += "bad ";
  error += key;
  error += " \"";
  error += value;
  error += "\"";
}

}  // namespace

PageOptions ParsePageQuery(std::string_view query, std::string& error) {
  PageOptions options;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    if (key == "seed") {
      if (const auto seed = Whole(value)) options.seed = *seed;
      else AddError(error, key, value);
    } else if (key == "autoplay" || key == "play" || key == "paced") {
      bool& flag = key == "play" ? options.play : key == "paced" ? options.paced : options.autoplay;
      if (value == "1" || value == "0") flag = value == "1";
      else AddError(error, key, value);
    } else if (key == "seconds") {
      const auto seconds = Real(value);
      if (seconds && *seconds > 0.0) options.seconds = *seconds;
      else AddError(error, key, value);
    } else if (key == "tap") {
      const size_t comma = value.find(',');
      const auto x = Real(value.substr(0, comma));
      const auto y = comma == std::string_view::npos ? std::nullopt
                                                      : Real(value.substr(comma + 1));
      // Both halves must be good: "10,20" gives (10, 20), while "10" has no y and "10,20,30" fails
      // because y is read from "20,30".
      if (x && y) options.tap = glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
      else AddError(error, key, value);
    }
  }
  return options;
}

}  // namespace app
