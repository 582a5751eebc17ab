/*
 * Compares ParsePlainJson with nlohmann's parser, which serves as the reference. The plain parser
 * returns nothing both for valid JSON outside its subset and for broken text. Content::ParseJson
 * tells the two apart: it gives the reference document for the first and throws a ContentError
 * naming the file for the second.
 */
#include "engine/content/PlainJson.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The same value with the same types: nlohmann's == takes 1 and 1.0 as equal, its text does not.
void ExpectSameDocument(const Json& read, const Json& expected) {
  EXPECT_EQ(read, expected);
  EXPECT_EQ(read.dump(), expected.dump());
}

TEST(PlainJson, ReadsPlainContentAsNlohmannDoes) {
  // A repeated key keeps its last value whole, with no merging: the two "b" objects leave only
  // {"e": 3}. The long integers sit at the edges of the signed and unsigned 64-bit ranges, where
  // the number type must still match.
  const char* cases[] = {
      R"({"name": "Tank", "position": [0, 1.5, -2], "active": true, "parent": null})",
      "\n{\n\t\"a\" :\r\n [ { } , [ ] , false ]\n}\n",
      R"([0, -0, 12, -12, 18446744073709551615, -9223372036854775808, 9223372036854775808])",
      R"([1.0, -1.5e3, 1E-2, 2.5e+10, 0.1, 123456.789, 2.2250738585072014e-308, 1.7976931348623157e308])",
      R"({"a": 1, "b": {"c": [1, 2]}, "a": [2, {"d": "x y, z: {}[]"}]})",
      R"({"b": {"c": 1, "d": 2}, "b": {"e": 3}})",
      R"("a text at the top")",
      "-7",
      R"({"": ""})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const std::optional<Json> read = ParsePlainJson(text);
    ASSERT_TRUE(read.has_value());
    ExpectSameDocument(*read, Json::parse(text));
  }
}

TEST(PlainJson, LeavesValidJsonBeyondPlainToNlohmannWithTheSameOutcome) {
  // The brackets balance, so this is valid JSON and only its depth, one past the limit, takes it
  // out of the plain subset.
  const std::string deep = std::string(PLAIN_JSON_MAX_DEPTH + 1, '[') + std::string(PLAIN_JSON_MAX_DEPTH + 1, ']');
  const std::string cases[] = {
      R"({"text": "a \"quoted\" word\n"})",
      R"(["\u00e9\ud83d\ude00"])",
      "[\"caf\xc3\xa9\"]",
      "\xef\xbb\xbf{\"marked\": 1}",
      "[18446744073709551616, -9223372036854775809]",
      "[5e-324, 1e-400]",  // below a double's normal range
      deep,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    // Nothing returned here means handed on, not invalid. For example, 18446744073709551616 is one
    // past the largest unsigned 64-bit integer, and nlohmann reads it as a double.
    EXPECT_FALSE(ParsePlainJson(text).has_value());
    ExpectSameDocument(Content::ParseJson(text, "probe.json"), Json::parse(text));
  }
}

TEST(PlainJson, RefusesWhatNlohmannRefuses) {
  const char* cases[] = {
      "",     " ",        "01",         "1.",         "-",          ".5",        "1e",
      "+1",   "[1,]",     "[1 2]",      "{\"a\" 1}",  "{\"a\":}",   "{a: 1}",    "{\"a\":1,}",
      "tru",  "nul",      "[true false]", "{} x",     "[\"open]",   "\"a\tb\"",  "[1]]",
      "{\"a\": 1",  "'a'",  "[NaN]", "[1e400]",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParsePlainJson(text).has_value());
    // Checks the table itself: with exceptions off, nlohmann marks a failed parse as discarded.
    // That includes [1e400], which is well formed but too large for a double.
    ASSERT_TRUE(Json::parse(text, nullptr, false).is_discarded()) << "the case must be invalid";
    try {
      Content::ParseJson(text, "probe.json");
      ADD_FAILURE() << "parsed";
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find("probe.json: not valid JSON"), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
