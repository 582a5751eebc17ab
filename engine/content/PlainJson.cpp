#include "engine/content/PlainJson.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace engine {
namespace {

using Json = nlohmann::json;

bool IsJsonDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one value at a time into its place in the document, so that nothing is copied twice.
class PlainReader {
 public:
  explicit PlainReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool Document(Json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return at_ == end_;
  }

 private:
  void SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool Next(char c) {
    SkipSpace();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  bool Value(Json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        std::string_view text;
        if (!Text(text)) return false;
        out = std::string(text);
        return true;
      }
      case 't':
        return Word("true", out, Json(true));
      case 'f':
        return Word("false", out, Json(false));
      case 'n':
        return Word("null", out, Json(nullptr));
      default:
        return Number(out);
    }
  }

  bool Word(std::string_view word, Json& out, Json value) {
    if (static_cast<size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0) {
      return false;
    }
    at_ += word.size();
    out = std::move(value);
    return true;
  }

  // A text of printable ASCII without escapes, the quotes excluded.
  bool Text(std::string_view& text) {
    const char* start = ++at_;
    while (at_ != end_ && *at_ != '"') {
      const auto c = static_cast<unsigned char>(*at_);
      if (c < 0x20 || c >= 0x80 || c == '\\') return false;
      ++at_;
    }
    if (at_ == end_) return false;
    text = std::string_view(start, static_cast<size_t>(at_ - start));
    ++at_;
    return true;
  }

  bool Digits() {
    const char* start = at_;
    while (at_ != end_ && IsJsonDigit(*at_)) ++at_;
    return at_ != start;
  }

  // JSON's number grammar; an integer that does not fit 64 bits and a number out of a double's
  // range are left to nlohmann's parser.
  bool Number(Json& out) {
    const char* start = at_;
    const bool negative = *at_ == '-';
    if (negative) ++at_;
    if (at_ == end_) return false;
    if (*at_ == '0') {
      ++at_;
    } else if (!Digits()) {
      return false;
    }
    bool integer = true;
    if (at_ != end_ && *at_ == '.') {
      integer = false;
      ++at_;
      if (!Digits()) return false;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      integer = false;
      ++at_;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (!Digits()) return false;
    }
    if (!integer) return Convert<double>(start, out);
    return negative ? Convert<int64_t>(start, out) : Convert<uint64_t>(start, out);
  }

  template <typename T>
  bool Convert(const char* start, Json& out) {
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
      // Through the C library, as nlohmann reads it (not every standard library has
      // std::from_chars for doubles); a number in a locale of another decimal mark stops short
      // and is left to nlohmann, which knows the mark.
      char text[64];
      const auto length = static_cast<size_t>(at_ - start);
      if (length >= sizeof text) return false;
      std::memcpy(text, start, length);
      text[length] = '\0';
      char* end = nullptr;
      errno = 0;
      value = std::strtod(text, &end);
      if (end != text + length || errno == ERANGE) return false;
    } else {
      const auto [end, error] = std::from_chars(start, at_, value);
      if (error != std::errc() || end != at_) return false;
    }
    out = value;
    return true;
  }

  bool Object(Json& out, int depth) {
    if (depth > PLAIN_JSON_MAX_DEPTH) return false;
    ++at_;
    out = Json::object();
    Json::object_t& object = *out.get_ptr<Json::object_t*>();
    if (Next('}')) return true;
    while (true) {
      SkipSpace();
      std::string_view key;
      if (at_ == end_ || *at_ != '"' || !Text(key) || !Next(':')) return false;
      SkipSpace();
      // A repeated key: the later value replaces the earlier, as nlohmann's parser has it.
      if (!Value(object[std::string(key)], depth)) return false;
      if (Next(',')) continue;
      return Next('}');
    }
  }

  bool Array(Json& out, int depth) {
    if (depth > PLAIN_JSON_MAX_DEPTH) return false;
    ++at_;
    out = Json::array();
    Json::array_t& array = *out.get_ptr<Json::array_t*>();
    if (Next(']')) return true;
    while (true) {
      SkipSpace();
      if (!Value(array.emplace_back(), depth)) return false;
      if (Next(',')) continue;
      return Next(']');
    }
  }

  const char* at_;
  const char* end_;
};

}  // namespace

std::optional<Json> ParsePlainJson(std::string_view text) {
  Json document;
  if (!PlainReader(text).Document(document)) return std::nullopt;
  return document;
}

}  // namespace engine
