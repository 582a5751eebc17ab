/*
 * Checks how ParseCommandLine turns a list of arguments into options or an error text. Each test
 * parses its own literal lists and shares no state with the others; an empty error means that the
 * list was accepted. Accepted lists are then checked through the fields of `options`, or through
 * `events` for the events command. The last test compares the help text with the README on disk.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace app {
namespace {

TEST(CommandLineTest, ReadsEveryHeadlessOption) {
  const ParseResult result = ParseCommandLine({"--headless", "--frames", "120", "--seed", "7",
                                               "--dt", "0.02", "--data-dir", "/tmp/x", "--play"});
  ASSERT_EQ(result.error, "");
  const Options& options = result.options;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.seed, 7u);
  EXPECT_FLOAT_EQ(options.dt, 0.02f);
  EXPECT_EQ(options.dataDir, "/tmp/x");
  EXPECT_TRUE(options.play);
  // 2.5 has an exact binary form, so plain equality will do here, unlike for the float 0.02 above.
  EXPECT_EQ(ParseCommandLine({"--headless", "--seconds", "2.5"}).options.seconds, 2.5);
  // The longest frame the clock steps is still a frame one may ask for.
  EXPECT_EQ(ParseCommandLine({"--headless", "--dt", "0.3333"}).error, "");
}

TEST(CommandLineTest, AdModesCombineAndOfflineStandsAlone) {
  // One value carries several ad modes, split at the commas; each sets its own flag and leaves the
  // others alone.
  const ParseResult result = ParseCommandLine({"--headless", "--ads", "no-fill,reward-late", "--offline"});
  ASSERT_EQ(result.error, "");
  EXPECT_TRUE(result.options.ads.noFill);
  EXPECT_TRUE(result.options.ads.rewardLate);
  EXPECT_FALSE(result.options.ads.chaos);
  EXPECT_TRUE(result.options.offline);
  const Options plain = ParseCommandLine({"--headless"}).options;
  EXPECT_FALSE(plain.offline);
  EXPECT_FALSE(plain.ads.noFill || plain.ads.failShow || plain.ads.initNever || plain.ads.chaos)
      << "ok is the default";
  EXPECT_EQ(ParseCommandLine({"--ads", "ok,chaos"}).error, "");
}

TEST(CommandLineTest, BadOptionsSayWhatIsWrong) {
  // `error` holds a part of the expected message, often just its start. A trailing comma counts:
  // "ok," splits into "ok" and an empty mode, and the empty one is refused.
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--frames", "ten"}, "--frames needs a whole number of 0 or more, not \"ten\""},
      {{"--headless", "--frames", "-3"}, "--frames needs a whole number"},
      {{"--headless", "--seconds", "nan"}, "--seconds needs a number"},
      {{"--headless", "--dt", "0"}, "--dt needs a number of seconds from 0.0001 to 1/3, not \"0\""},
      // Above 0 as a double, 0 as the float the clock steps with: the run would never end.
      {{"--headless", "--dt", "1e-46"}, "--dt needs a number of seconds from 0.0001 to 1"},
      {{"--headless", "--dt", "0.00005"}, "--dt needs a number of seconds from 0.0001"},
      {{"--headless", "--dt", "1.5"}, "--dt needs a number of seconds from 0.0001 to 1/3"},
      // The clock cuts a longer frame to a third of a second: the run would not be the one asked.
      {{"--headless", "--dt", "0.34"},
       "--dt needs a number of seconds from 0.0001 to 1/3, not \"0.34\""},
      {{"--headless", "--dt", "inf"}, "--dt needs a number"},
      {{"--headless", "--seconds", "1e300"}, "--seconds needs a number from 0 to 1e9"},
      {{"--headless", "--seed", "1x"}, "--seed needs a whole number"},
      {{"--headless", "--data-dir", ""}, "--data-dir needs a folder"},
      {{"--frames", "3"}, "--frames and --seconds need --headless"},
      {{"--ads", "loud"},
       "--ads has no mode \"loud\"; the modes are ok, no-fill, fail-show, slow-load, reward-late, "
       "reward-never, reward-twice, expire, init-never, chaos"},
      {{"--ads", "ok,"}, "--ads has no mode \"\""},
      {{"--ads"}, "--ads needs a value"},
      {{"--headless", "--scene", "Game"}, "--scene needs game or boss-only, not \"Game\""},
      {{"--panels"}, "--panels opens the tuning panels of --debug; add --debug"},
      {{"--analytics", "maybe"}, "--analytics needs on, off or fail, not \"maybe\""},
      {{"--analytics", "OFF"}, "--analytics needs on, off or fail"},
      {{"events", "--follow", "--frames", "3"}, "unknown option \"--frames\""},
      {{"events", "--data-dir", ""}, "--data-dir needs a folder"},
  };
  for (const auto& bad : cases) {
    const std::string error = ParseCommandLine(bad.arguments).error;
    // An accepted list fails here too: its error is empty, and no entry's text can be found in it.
    EXPECT_NE(error.find(bad.error), std::string::npos) << error;
  }
}

TEST(CommandLineTest, TheDevelopmentToolsAreOffUnlessAsked) {
  const Options plain = ParseCommandLine({"--headless"}).options;
  EXPECT_FALSE(plain.debug || plain.panels || plain.logFile);
  EXPECT_EQ(plain.scene, "game");
  const Options tools =
      ParseCommandLine({"--debug", "--panels", "--log-file", "--scene", "boss-only"}).options;
  EXPECT_TRUE(tools.debug && tools.panels && tools.logFile);
  EXPECT_EQ(tools.scene, "boss-only");
}

TEST(CommandLineTest, AnalyticsModesAndTheEventsCommandAreRead) {
  using services::metrics::MetricsMode;
  EXPECT_EQ(ParseCommandLine({"--headless"}).options.analytics, MetricsMode::On);
  // std::pair deduces const char* for each text despite their different lengths, so the three
  // pairs share one type, as a braced list in a for loop needs.
  for (const auto& [text, mode] : {std::pair{"on", MetricsMode::On}, std::pair{"off", MetricsMode::Off},
                                   std::pair{"fail", MetricsMode::Fail}}) {
    const ParseResult result = ParseCommandLine({"--headless", "--analytics", text});
    EXPECT_EQ(result.error, "") << text;
    EXPECT_EQ(result.options.analytics, mode) << text;
    EXPECT_FALSE(result.events);
  }
  const ParseResult events = ParseCommandLine({"events", "--json", "--data-dir", "/tmp/d", "--follow"});
  ASSERT_EQ(events.error, "");
  // Asserted, not expected: the lines below dereference `events`, so the test must stop here when
  // it is empty.
  ASSERT_TRUE(events.events);
  EXPECT_TRUE(events.events->json);
  EXPECT_TRUE(events.events->follow);
  EXPECT_EQ(events.events->dataDir, "/tmp/d");
  const ParseResult plain = ParseCommandLine({"events"});
  ASSERT_TRUE(plain.events);
  EXPECT_FALSE(plain.events->json || plain.events->follow || plain.events->help);
  EXPECT_EQ(plain.events->dataDir, "") << "the user's data folder";
  EXPECT_TRUE(ParseCommandLine({"events", "--help"}).events->help);
}

TEST(CommandLineTest, CheckContentTakesAnOptionalFolder) {
  // Three states are told apart: no value without the option, an empty text for the option alone,
  // and the folder when one follows.
  EXPECT_EQ(ParseCommandLine({"--check-content"}).options.checkContent, "");
  EXPECT_EQ(ParseCommandLine({"--check-content", "/tmp/c"}).options.checkContent, "/tmp/c");
  // What follows starts with dashes, so it is read as the next option and not taken as the folder.
  const ParseResult before = ParseCommandLine({"--check-content", "--help"});
  EXPECT_EQ(before.options.checkContent, "");
  EXPECT_TRUE(before.options.help);
  EXPECT_FALSE(ParseCommandLine({"--headless"}).options.checkContent);
}

// The README's table of options is the help text's list: an option added to one is in the other.
TEST(CommandLineTest, TheReadmeListsEveryOptionOfTheHelp) {
  std::ifstream file("README.md");
  ASSERT_TRUE(file) << "run from the repository's root";
  std::stringstream readme;
  readme << file.rdbuf();
  std::istringstream help(UsageText());
  int options = 0;
  for (std::string line; std::getline(help, line);) {
    // With a start of 0, rfind tries the line's first position alone, so just the lines that open
    // with two spaces and two dashes count as options.
    if (line.rfind("  --", 0) != 0) continue;
    // The name runs from after the indent to the next space: in a line such as "  --seed N" that
    // space is at 8, and 8 - 2 gives the six characters of "--seed".
    const std::string option = line.substr(2, line.find(' ', 2) - 2);
    // The closing backtick is not looked for, so a row may show the option's value inside the same
    // quotes.
    EXPECT_NE(readme.str().find("| `" + option), std::string::npos) << option;
    ++options;
  }
  // Keeps the test from passing on nothing: if the help's indent changed, no line would match and
  // the loop would check no option.
  EXPECT_GT(options, 10);
}

}  // namespace
}  // namespace app
