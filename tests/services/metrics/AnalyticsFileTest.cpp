// analytics.jsonl on disk: a torn last line (a kill inside a write) is cut off at the next open
// and new lines follow the whole ones; rotation keeps a few files, newest in analytics.jsonl; a
// link or pipe in the file's place is refused.

#include "services/metrics/AnalyticsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Files.h"
#include "tests/support/TestSupport.h"

namespace services::metrics {
namespace {

using testing_support::TempFolder;

std::string Read(const std::string& path) { return engine::ReadFileText(path).value_or("<missing>"); }

void Write(const std::string& path, const std::string& text) {
  ASSERT_FALSE(engine::WriteFileAtomically(path, text));
}

TEST(AnalyticsFileTest, ATornLastLineIsCutOffAndTheNextLinesFollowTheWholeOnes) {
  struct Case {
    const char* left;  // what a killed program left
    const char* kept;
  };
  const std::string longTorn = "{\"a\":1}\n" + std::string(10000, 'x');  // torn across blocks
  const Case cases[] = {{"{\"a\":1}\n{\"b\":2}\n", "{\"a\":1}\n{\"b\":2}\n"},
                        {"{\"a\":1}\n{\"b\":", "{\"a\":1}\n"},
                        {"{\"b\":", ""},
                        {longTorn.c_str(), "{\"a\":1}\n"},
                        {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left).substr(0, 20));
    TempFolder folder;
    const std::string path = folder / AnalyticsFile::NAME;
    Write(path, c.left);
    testing_support::LogCapture log;
    AnalyticsFile file(folder.path(), 1u << 20, 3);
    ASSERT_FALSE(file.Append("{\"c\":3}\n"));
    EXPECT_EQ(Read(path), std::string(c.kept) + "{\"c\":3}\n");
    EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), std::string(c.left) == c.kept ? 0u : 1u);
  }
}

TEST(AnalyticsFileTest, RotationKeepsTheNewestFilesAndNeverSplitsASend) {
  TempFolder folder;
  const std::string line(100, 'e');
  // Room for four sends of one line per file.
  AnalyticsFile file(folder.path(), 4 * (line.size() + 3), 2);
  for (int send = 0; send < 14; ++send) {
    ASSERT_FALSE(file.Append(line.substr(0, 98) + (send < 10 ? "0" : "") + std::to_string(send) + "\n"));
  }
  const auto sends = [&](int rotation) {
    std::string text = Read(folder / AnalyticsFile::FileName(rotation));
    std::string names;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1)) {
      names += text.substr(end - 2, 2) + " ";
    }
    return names;
  };
  EXPECT_EQ(sends(0), "12 13 ");
  EXPECT_EQ(sends(1), "08 09 10 11 ");
  EXPECT_EQ(sends(2), "04 05 06 07 ");
  EXPECT_FALSE(engine::FileExists(folder / AnalyticsFile::FileName(3))) << "the oldest go";
}

TEST(AnalyticsFileTest, ALinkOrAPipeInTheFilesPlaceIsRefused) {
  TempFolder folder;
  const std::string path = folder / AnalyticsFile::NAME;
  const std::string elsewhere = folder / "elsewhere.txt";
  Write(elsewhere, "kept\n");
  ASSERT_EQ(::symlink(elsewhere.c_str(), path.c_str()), 0);
  {
    AnalyticsFile file(folder.path(), 1u << 20, 3);
    EXPECT_TRUE(file.Append("{}\n"));
  }
  EXPECT_EQ(Read(elsewhere), "kept\n") << "never written through the link";
  ASSERT_EQ(::unlink(path.c_str()), 0);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  AnalyticsFile file(folder.path(), 1u << 20, 3);
  const std::optional<std::string> error = file.Append("{}\n");  // returns at once, no reader needed
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(path), std::string::npos) << *error;
}

}  // namespace
}  // namespace services::metrics
