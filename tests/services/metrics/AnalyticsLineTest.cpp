// One analytics line: the types and the order of the parameters survive the round trip, and
// every kind of damage is named rather than read as an event.

#include "services/metrics/AnalyticsLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace services::metrics {
namespace {

// The values are picked to be easy to lose on the way: a negative integer, quotes and a line break
// inside a text, a double without a fraction, and the largest int32. The key "a_last" comes last
// although it sorts first, so a reader or writer that sorts its keys fails.
TEST(AnalyticsLineTest, ARecordReadsBackWithItsTypesAndOrder) {
  const AnalyticsRecord record{"level_finish",
                               {{"level_count", int32_t{-7}},
                                {"result", std::string("win \"quoted\"\n")},
                                {"time", 60.0},
                                {"connection", false},
                                {"a_last", 2147483647}},
                               "2027-01-02T18:07:49.123Z",
                               "5f0c9a2e41d7b863"};
  const std::string line = EncodeAnalyticsLine(record);
  ASSERT_EQ(line.back(), '\n');
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line, whatever the texts hold";
  // Without the point, 60 would read back as an integer and the comparison of the parameters below
  // would fail on its type.
  EXPECT_NE(line.find("\"time\":60.0"), std::string::npos) << "a whole double keeps its point";
  std::string why;
  // The decoder is given the line without its line break, as a reader that splits a file into
  // lines would pass it.
  const std::optional<AnalyticsRecord> read = DecodeAnalyticsLine(line.substr(0, line.size() - 1), why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->name, record.name);
  EXPECT_EQ(read->params, record.params) << "same keys, order, types and values";
  EXPECT_EQ(read->time, record.time);
  EXPECT_EQ(read->session, record.session);
}

// The line is written by hand; nlohmann's compact dump of the same record is the text it must be.
TEST(AnalyticsLineTest, TheLineIsWhatAJsonDumpOfTheRecordWrites) {
  // Covers the short escapes, control characters, a zero byte in the middle (hence the explicit
  // length of 12), valid characters of two to four bytes, and broken UTF-8: stray, overlong,
  // surrogate, out of range and cut short, also at the very end of the text.
  const std::string texts[] = {
      "plain",
      "quote \" backslash \\ slash /",
      "\b\f\n\r\t\x01\x1f\x7f",
      std::string("nul \0 inside", 12),
      "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80",
      "lone \x80 continuation, bad lead \xc0\xaf \xff, overlong \xe0\x80\xaf",
      "surrogate \xed\xa0\x80, past the top \xf4\x90\x80\x80, cut \xe2\x86",
      "cut at the end \xf0\x9f\x98",
  };
  // The values lie on both sides of the points where the notation changes to an exponent, together
  // with negative zero and the extremes of the range. NaN and infinity have no JSON number; the
  // library writes them as null.
  const double doubles[] = {0.0, -0.0, 60.0, -1.5, 0.1, 1.0 / 3.0, 123456.789, 1e15, 1e16,
                            123456789012345678.0, 0.001, 0.0001, 0.00001, 1e-7, 2.5e-300, 1e300,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                            std::nan(""), std::numeric_limits<double>::infinity()};
  const int32_t integers[] = {0, -7, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  AnalyticsRecord record{"event", {}, "2027-01-02T18:07:49.123Z", "5f0c9a2e41d7b863"};
  // Each text serves as key and value alike, so the escaping of keys is tested too.
  for (const std::string& text : texts) record.params.emplace_back(text, text);
  for (const double value : doubles) record.params.emplace_back("d", value);
  for (const int32_t value : integers) record.params.emplace_back("i", value);
  record.params.emplace_back("yes", true);
  record.params.emplace_back("no", false);

  std::string expected = "{\"name\":\"event\",\"params\":{";
  for (const auto& [key, value] : record.params) {
    // The last character is an opening brace only before the first pair, since a dumped text,
    // number, bool or null never ends in one. Every later pair therefore gets a comma.
    if (expected.back() != '{') expected += ',';
    // Keys repeat here, which an object would merge: each pair is dumped on its own.
    const nlohmann::ordered_json keyJson = key;
    // The visit hands over the type the value holds, so a bool is dumped as true or false and an
    // int32 without a point.
    const nlohmann::ordered_json valueJson = std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    // By default the library throws on broken UTF-8. With replace it writes the replacement
    // character U+FFFD, which is what the handwritten encoder must produce as well.
    const auto replace = nlohmann::ordered_json::error_handler_t::replace;
    expected += keyJson.dump(-1, ' ', false, replace) + ":" + valueJson.dump(-1, ' ', false, replace);
    // ValueText must give a single value the same text that it has inside a line.
    EXPECT_EQ(ValueText(value), valueJson.dump(-1, ' ', false, replace));
  }
  expected += "},\"time\":\"2027-01-02T18:07:49.123Z\",\"session\":\"5f0c9a2e41d7b863\"}\n";
  EXPECT_EQ(EncodeAnalyticsLine(record), expected);
}

// Moments whose UTC readings were worked out elsewhere: the start of the count, a leap day, the
// last second of a century, every field of two digits kept at two.
TEST(AnalyticsLineTest, MomentsAreWrittenInUtcToTheMillisecond) {
  // Worked through for the leap day: 951782400 seconds are 11016 days. The first 10957 lead to
  // 2000-01-01, and the other 59 pass January's 31 days and 28 of February, which gives the 29th;
  // the 999 left over are the milliseconds.
  const std::pair<int64_t, std::string_view> cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {1798874869123, "2027-01-02T07:27:49.123Z"},
      {951782400999, "2000-02-29T00:00:00.999Z"},
      {4102444799001, "2099-12-31T23:59:59.001Z"},
  };
  for (const auto& [unixMillis, text] : cases) {
    MomentText moment;
    EXPECT_EQ(UtcText(unixMillis, moment), text) << unixMillis;
  }
}

TEST(AnalyticsLineTest, DamagedLinesAreNamedAsSuch) {
  // Apart from the cut line and the list, each input is a complete record with one thing wrong, so
  // the reason can only be that one. The integers 2147483648 and -2147483649 lie one step outside
  // int32 and must be refused, not wrapped round or read as doubles.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name":"x","params":{},"time":"t","sess)", "not a JSON line"},
      {R"([1,2])", "not a JSON object"},
      {R"({"params":{},"time":"t","session":"s"})", "\"name\" missing or not a text"},
      {R"({"name":"x","params":{},"time":5,"session":"s"})", "\"time\" missing or not a text"},
      {R"({"name":"x","params":[],"time":"t","session":"s"})", "\"params\" missing or not an object"},
      {R"({"name":"x","params":{"a":null},"time":"t","session":"s"})",
       "parameter \"a\" is not an integer, double, bool or text"},
      {R"({"name":"x","params":{"a":2147483648},"time":"t","session":"s"})",
       "parameter \"a\" is not an integer, double, bool or text"},
      {R"({"name":"x","params":{"a":-2147483649},"time":"t","session":"s"})",
       "parameter \"a\" is not an integer, double, bool or text"},
  };
  for (const auto& [line, reason] : cases) {
    // A new text for every case, so a reason left from the one before cannot pass for this one's.
    std::string why;
    EXPECT_FALSE(DecodeAnalyticsLine(line, why)) << line;
    EXPECT_EQ(why, reason) << line;
  }
}

}  // namespace
}  // namespace services::metrics
