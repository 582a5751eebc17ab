// One analytics line: the types and the order of the parameters survive the round trip, and
// every kind of damage is named rather than read as an event.

#include "services/metrics/AnalyticsLine.h"

#include <gtest/gtest.h>

namespace services::metrics {
namespace {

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
  EXPECT_NE(line.find("\"time\":60.0"), std::string::npos) << "a whole double keeps its point";
  std::string why;
  const std::optional<AnalyticsRecord> read = DecodeAnalyticsLine(line.substr(0, line.size() - 1), why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->name, record.name);
  EXPECT_EQ(read->params, record.params) << "same keys, order, types and values";
  EXPECT_EQ(read->time, record.time);
  EXPECT_EQ(read->session, record.session);
}

TEST(AnalyticsLineTest, DamagedLinesAreNamedAsSuch) {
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
    std::string why;
    EXPECT_FALSE(DecodeAnalyticsLine(line, why)) << line;
    EXPECT_EQ(why, reason) << line;
  }
}

}  // namespace
}  // namespace services::metrics
