// `brickfire events`: the table of the recorded files oldest first, damaged lines shown and
// skipped, --json passing lines through, and --follow printing what a game appends, across a
// rotation and a line written in two parts.

#include "app/EventsCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "services/metrics/AnalyticsFile.h"
#include "services/metrics/AnalyticsLine.h"
#include "tests/support/TestSupport.h"

namespace app {
namespace {

using services::metrics::AnalyticsFile;
using testing_support::TempFolder;

// `count` goes into both level_count and the last digit of the seconds, so it must stay a single
// digit: 3 gives the time 10:00:03.000Z. The encoded text carries its own line end, which is why
// the tests join lines with a plain +.
std::string Line(const std::string& name, int32_t count) {
  return services::metrics::EncodeAnalyticsLine(
      {name, {{"level_count", count}, {"result", std::string("win")}, {"time", 12.0}},
       "2027-01-02T10:00:0" + std::to_string(count) + ".000Z", "s"});
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the call returns. Append mode also creates a file that is not there, which the follow
// test needs after its rename.
void Append(const TempFolder& folder, const std::string& file, const std::string& text) {
  std::ofstream(folder / file, std::ios::app) << text;
}

// getline drops the line ends but still yields a last line that has none; empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

struct Printed {
  int code;
  std::vector<std::string> out;
  std::vector<std::string> err;
};

// The default `stop` answers true at once, so a test that follows has to pass its own to get more
// than one poll.
Printed Print(const TempFolder& folder, bool json, bool follow = false,
              const std::function<bool()>& stop = [] { return true; }) {
  std::ostringstream out;
  std::ostringstream err;
  EventsOptions options;
  options.json = json;
  options.follow = follow;
  const int code = PrintEvents(options, folder.path(), out, err, stop, 0.0);
  return {code, Lines(out.str()), Lines(err.str())};
}

TEST(EventsCommandTest, TheTableListsTheFilesOldestFirstAndShowsDamagedLinesAsSuch) {
  TempFolder folder;
  Append(folder, AnalyticsFile::FileName(2), Line("level_start", 1));
  // Two kinds of damage: this one has its line end but is not JSON, while the torn text in the
  // next file has no line end and is reported in other words. With the header and three good lines
  // that makes six rows.
  Append(folder, AnalyticsFile::FileName(1), Line("level_finish", 2) + "{\"name\":\n");
  Append(folder, AnalyticsFile::NAME, Line("level_start", 3) + "{\"name\":\"torn");
  const Printed printed = Print(folder, false);
  EXPECT_EQ(printed.code, 0);
  ASSERT_EQ(printed.out.size(), 6u);
  EXPECT_EQ(printed.out[0].rfind("time", 0), 0u) << "a header";
  EXPECT_EQ(printed.out[1],
            "2027-01-02T10:00:01.000Z level_start          level_count=1, result=\"win\", time=12.0");
  EXPECT_NE(printed.out[2].find("level_finish"), std::string::npos);
  EXPECT_NE(printed.out[3].find("(damaged)"), std::string::npos);
  EXPECT_NE(printed.out[3].find(AnalyticsFile::FileName(1) + " (not a JSON line), skipped"), std::string::npos);
  EXPECT_NE(printed.out[4].find("10:00:03"), std::string::npos) << "the lines after a damaged one still show";
  EXPECT_NE(printed.out[5].find("its last line has no end"), std::string::npos);
}

TEST(EventsCommandTest, JsonPassesTheLinesThroughAndNamesDamagedOnesOnTheErrorStream) {
  TempFolder folder;
  Append(folder, AnalyticsFile::NAME, Line("a", 1) + "oops\n" + Line("b", 2));
  const Printed printed = Print(folder, true);
  EXPECT_EQ(printed.out, Lines(Line("a", 1) + Line("b", 2)));
  ASSERT_EQ(printed.err.size(), 1u);
  EXPECT_NE(printed.err[0].find("not a JSON line"), std::string::npos);
}

TEST(EventsCommandTest, FollowPrintsEachNewLineOnceAcrossARotationAndALineWrittenInTwoParts) {
  TempFolder folder;
  Append(folder, AnalyticsFile::NAME, Line("a", 1));
  const std::string half = Line("b", 2);
  int poll = 0;
  // Each poll of the follower, the running game writes some more.
  const auto game = [&] {
    switch (poll++) {
      case 0: Append(folder, AnalyticsFile::NAME, half.substr(0, 20)); break;
      case 1: Append(folder, AnalyticsFile::NAME, half.substr(20)); break;
      case 2:
        // The third line goes in just before the rename, so it can only be read from the file
        // under its rotated name, and it must still print before the fourth, which starts a new
        // file.
        Append(folder, AnalyticsFile::NAME, Line("c", 3));
        std::rename((folder / AnalyticsFile::NAME).c_str(), (folder / AnalyticsFile::FileName(1)).c_str());
        Append(folder, AnalyticsFile::NAME, Line("d", 4));
        break;
      default: break;
    }
    // The sixth call is the first to return true, so three calls pass without a write, and a line
    // printed twice would show up in the comparison.
    return poll > 5;
  };
  const Printed printed = Print(folder, true, true, game);
  EXPECT_EQ(printed.out, Lines(Line("a", 1) + Line("b", 2) + Line("c", 3) + Line("d", 4)));
  // The half line of the first poll must not be reported as damaged. The message is evaluated only
  // on failure, when front() has an element to return.
  EXPECT_TRUE(printed.err.empty()) << printed.err.front();
}

TEST(EventsCommandTest, AFolderThatIsNotThereIsTheOnlyFailure) {
  TempFolder folder;
  const Printed empty = Print(folder, false);
  EXPECT_EQ(empty.code, 0);
  EXPECT_EQ(empty.out.size(), 1u) << "the header alone";
  EventsOptions options;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(PrintEvents(options, folder / "missing", out, err, [] { return true; }), 1);
  EXPECT_NE(err.str().find("is not a folder"), std::string::npos);
}

}  // namespace
}  // namespace app
