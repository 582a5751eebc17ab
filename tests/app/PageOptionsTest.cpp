/*
 * Feeds query strings to ParsePageQuery and checks both of its results: the options it returns and
 * the error text it writes through its second argument. Good values set their option, unknown keys
 * are passed over, and a refused value is quoted in the error while its option stays as a plain
 * run has it.
 */
#include "app/PageOptions.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The first query starts with a question mark and the second does not; both are read alike.
TEST(PageOptionsTest, ReadsATestRunAndATap) {
  std::string error;
  const PageOptions run = ParsePageQuery("?autoplay=1&seconds=60&seed=3&play=1&paced=1", error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(run.autoplay);
  EXPECT_TRUE(run.play);
  EXPECT_TRUE(run.paced);
  EXPECT_EQ(run.seconds, 60.0);
  EXPECT_EQ(run.seed, 3u);
  EXPECT_FALSE(run.tap);

  const PageOptions tap = ParsePageQuery("tap=270.5,670&seconds=2.5&utm_source=x", error);
  EXPECT_EQ(error, "") << "a key the page does not know is no error";
  ASSERT_TRUE(tap.tap);
  EXPECT_FLOAT_EQ(tap.tap->x, 270.5f);
  EXPECT_FLOAT_EQ(tap.tap->y, 670.0f);
  EXPECT_EQ(tap.seconds, 2.5);
  EXPECT_FALSE(tap.autoplay);
  EXPECT_FALSE(tap.play);
  EXPECT_FALSE(tap.paced);
  EXPECT_EQ(tap.seed, 1u) << "the seed of a plain run";
}

TEST(PageOptionsTest, ABadValueIsNamedAndKeepsItsDefault) {
  struct Case {
    const char* query;
    const char* named;
  };
  // Numbers must be used up whole (12x fails) and be finite, seconds cannot be 0, and a tap takes
  // exactly two numbers, so both 10 and 1,2,3 are refused.
  const Case cases[] = {
      {"?seed=-1", "bad seed \"-1\""},        {"?seed=12x", "bad seed \"12x\""},
      {"?seconds=0", "bad seconds \"0\""},    {"?seconds=inf", "bad seconds \"inf\""},
      {"?seconds=", "bad seconds \"\""},      {"?autoplay=yes", "bad autoplay \"yes\""},
      {"?play=2", "bad play \"2\""},        {"?paced=on", "bad paced \"on\""},
      {"?tap=10", "bad tap \"10\""},          {"?tap=10,nan", "bad tap \"10,nan\""},
      {"?tap=,5", "bad tap \",5\""},          {"?tap=1,2,3", "bad tap \"1,2,3\""},
  };
  for (const Case& c : cases) {
    std::string error;
    const PageOptions options = ParsePageQuery(c.query, error);
    EXPECT_EQ(error, c.named) << c.query;
    EXPECT_EQ(options.seed, 1u) << c.query;
    EXPECT_FALSE(options.seconds) << c.query;
    EXPECT_FALSE(options.autoplay) << c.query;
    EXPECT_FALSE(options.play) << c.query;
    EXPECT_FALSE(options.tap) << c.query;
  }
  // Two refusals share one string, joined by a semicolon and a space, so the first does not end
  // the parse.
  std::string both;
  const PageOptions options = ParsePageQuery("?seed=a&seconds=b&autoplay=1", both);
  EXPECT_EQ(both, "bad seed \"a\"; bad seconds \"b\"");
  EXPECT_TRUE(options.autoplay) << "the good values of the query still count";
}

}  // namespace
}  // namespace app
