/*
 * Tests the log file writer against real files, then the logger that feeds it from the engine's
 * debug log. A writer test usually queues messages, ends the writer by Dispose or by leaving its
 * scope, and only then reads the file back and splits it at carriage returns. One test kills a
 * child process instead, to see what is on disk without an orderly end. Lines still unwritten when
 * Dispose gives up, or written after it, show up in the dropped count.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/diagnostics/LoggerFile.h"
#include "tests/support/TestSupport.h"

namespace game::LoggerFile {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the carriage returns as they are on disk. A file that cannot be opened reads
// as an empty string, so callers check the text or the number of entries.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The entries of a log file, split at their carriage returns; a file that does not end with one
// leaves its torn tail as the last element.
std::vector<std::string> Entries(const std::string& text) {
  std::vector<std::string> entries;
  std::string::size_type start = 0;
  // Each entry loses its carriage return: "a\rb\r" gives "a" and "b", while "a\rb" gives the same
  // two with "b" as the torn tail. Empty text gives no entries.
  for (std::string::size_type end; (end = text.find('\r', start)) != std::string::npos;
       start = end + 1) {
    entries.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) entries.push_back(text.substr(start));
  return entries;
}

const std::regex& EntryPattern() {
  // Static, so the pattern is compiled once and not for each of the many entries matched. The text
  // part excludes line feeds, so an entry ended by "\r\n" would leave a stray "\n" that fails the
  // next match.
  static const std::regex pattern(
      R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d:\d{4} \[(Error|Assert|Warning|Log|Exception)\]: [^\r\n]*)");
  return pattern;
}

std::vector<fs::path> LogFiles(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  // Directory iteration has no set order, so the paths are sorted to make the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(LoggerFileWriterTest, EntriesHaveTheTimeTheLevelAndTheTextEndedByACarriageReturnOnly) {
  using namespace std::chrono;
  // 3 March 2026 04:05:06.78912 UTC.
  const system_clock::time_point time =
      system_clock::time_point(seconds(1772510706)) + microseconds(789123);
  // The last time field has four digits, tenths of a millisecond: 789123 microseconds gives 7891.
  // The start time below drops the fraction and uses hyphens where the entry has colons.
  EXPECT_EQ(LoggerFileWriter::FormatEntry(LogMessage("a line", LogMessageType::Warning, time)),
            "03/03/2026 04:05:06:7891 [Warning]: a line\r");
  EXPECT_EQ(LoggerFileWriter::FormatStartTime(time), "2026-03-03 04-05-06");
}

TEST(LoggerFileWriterTest, TextsPastTheLimitBecomeANoticeWithTheirPreview) {
  const testing_support::TempFolder folder;
  // Exactly 3500 letters must pass unchanged, and one more turns the text into a notice, so the
  // two strings sit on either side of the limit.
  const std::string exact(3500, 'x');
  const std::string over = std::string(3500, 'y') + "z";
  // Two-byte letters: the limit counts letters, and the preview never cuts one in half.
  std::string wide;
  // 3501 letters of two bytes make 7002 bytes. The notice must report 3501, and its preview of
  // 3500 letters is the first 7000 bytes.
  for (int i = 0; i < 3501; ++i) wide += "\xC3\xA9";
  std::string path;
  {
    // The inner block ends the writer before the file is read; the path is copied out because the
    // writer is gone by then.
    LoggerFileWriter writer(folder.path(), "Game");
    for (const std::string& text : {exact, over, wide}) {
      writer.Write(LogMessage(text, LogMessageType::Error));
    }
    path = writer.FilePath();
  }
  const std::vector<std::string> entries = Entries(ReadWhole(path));
  ASSERT_EQ(entries.size(), 3u);
  const auto textOf = [](const std::string& entry) { return entry.substr(entry.find("]: ") + 3); };
  EXPECT_EQ(textOf(entries[0]), exact);
  EXPECT_EQ(textOf(entries[1]), "Message is to long 3501. Preview: " + std::string(3500, 'y'));
  EXPECT_EQ(textOf(entries[2]), "Message is to long 3501. Preview: " + wide.substr(0, 7000));
  EXPECT_NE(entries[1].find("[Error]"), std::string::npos) << "the level is kept";
}

TEST(LoggerFileWriterTest, EightThreadsLoseNoLineAndKeepEachThreadsOrder) {
  const testing_support::TempFolder folder;
  constexpr int THREADS = 8;
  constexpr int LINES = 100000 / THREADS;
  std::string path;
  {
    // The limit of 64 MiB keeps the output in one file, which the single read below relies on:
    // 100000 entries of at most 40 bytes come to about 4 MB.
    LoggerFileWriter writer(folder.path(), "Game", {64u << 20, 5});
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
      threads.emplace_back([&writer, t] {
        for (int i = 0; i < LINES; ++i) {
          writer.Write(
              LogMessage(std::to_string(t) + " " + std::to_string(i), LogMessageType::Log));
        }
      });
    }
    // The threads must finish before Dispose, because a line written after it is counted as
    // dropped.
    for (std::thread& thread : threads) thread.join();
    path = writer.FilePath();
    // A wait no busy machine runs out: every line queued is written.
    writer.Dispose(std::chrono::minutes(2));
    EXPECT_EQ(writer.Dropped(), 0u);
  }
  const std::string text = ReadWhole(path);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // Holds the line number expected next from each thread. Threads may interleave freely, but a
  // lost, repeated or swapped line breaks the count of its own thread.
  std::vector<int> next(THREADS, 0);
  int total = 0;
  for (const std::string& entry : Entries(text)) {
    std::istringstream words(entry.substr(entry.find("]: ") + 3));
    int thread = -1;
    int line = -1;
    words >> thread >> line;
    // An assertion and not an expectation, because the number is used as an index into next right
    // after.
    ASSERT_TRUE(thread >= 0 && thread < THREADS) << entry;
    ASSERT_EQ(line, next[thread]) << "thread " << thread << " out of order";
    ++next[thread];
    ++total;
  }
  EXPECT_EQ(total, THREADS * LINES);
}

TEST(LoggerFileWriterTest, LoggingGoesOnWhileTheFileCannotBeWrittenAndNothingIsLost) {
  const testing_support::TempFolder folder;
  LoggerFileWriter writer(folder.path(), "Game");
  // A folder where the file should be: every append fails and the writer keeps retrying.
  const std::string path = writer.FilePath();
  // This has to come before the first Write, while nothing exists at the path yet.
  fs::create_directory(path);
  for (int i = 0; i < 1000; ++i) writer.Write(LogMessage(std::to_string(i), LogMessageType::Log));
  // Clears the way while the lines are still queued, so the wait inside Dispose must be enough for
  // a retry to write them.
  fs::remove(path);
  writer.Dispose();
  const std::vector<std::string> entries = Entries(ReadWhole(path));
  ASSERT_EQ(entries.size(), 1000u);
  EXPECT_NE(entries.back().find("]: 999"), std::string::npos);
  EXPECT_EQ(writer.Dropped(), 0u);
}

TEST(LoggerFileWriterTest, DisposeWaitsABoundedTimeForAFileThatNeverTakesTheLines) {
  const testing_support::TempFolder folder;
  LoggerFileWriter writer(folder.path(), "Game");
  fs::create_directory(writer.FilePath());
  for (int i = 0; i < 10; ++i) writer.Write(LogMessage("lost", LogMessageType::Log));
  // The folder stays in place, so the wait runs out after 20 milliseconds and the ten queued lines
  // become dropped ones. The later Write adds one more, which makes 11.
  writer.Dispose(std::chrono::milliseconds(20));
  EXPECT_EQ(writer.Dropped(), 10u);
  writer.Write(LogMessage("after the end", LogMessageType::Log));
  EXPECT_EQ(writer.Dropped(), 11u);
}

TEST(LoggerFileWriterTest, APassedSizeLimitStartsANewFileAndOnlyTheNewestFewStay) {
  const testing_support::TempFolder folder;
  // Left by earlier starts, oldest first, and a file of something else that must stay.
  for (const char* name : {"Game (2020-01-01 00-00-00).log", "Game (2020-01-02 00-00-00).log"}) {
    std::ofstream(folder / name) << "old\r";
  }
  std::ofstream(folder / "notes.txt") << "mine";
  constexpr size_t LIMIT = 1000;
  std::string last;
  {
    // The 100 entries are 39 or 40 bytes long, 3990 in total, so files of at most 1000 bytes need
    // at least four. With three kept, the old files have to go.
    LoggerFileWriter writer(folder.path(), "Game", {LIMIT, 3});
    for (int i = 0; i < 100; ++i)
      writer.Write(LogMessage("line " + std::to_string(i), LogMessageType::Log));
    writer.Dispose();
    // Asked for after Dispose, since the path changes whenever a new file is started.
    last = writer.FilePath();
  }
  std::vector<fs::path> logs;
  for (const fs::path& file : LogFiles(folder.path())) {
    if (file.extension() == ".log") logs.push_back(file);
  }
  EXPECT_EQ(logs.size(), 3u);
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
  EXPECT_FALSE(fs::exists(folder / "Game (2020-01-01 00-00-00).log"));
  for (const fs::path& file : logs) EXPECT_LE(fs::file_size(file), LIMIT) << file;
  const std::vector<std::string> entries = Entries(ReadWhole(last));
  ASSERT_FALSE(entries.empty());
  EXPECT_NE(entries.back().find("]: line 99"), std::string::npos);
}

TEST(LoggerFileWriterTest, AKilledProgramLeavesWholeEntriesOnly) {
  const testing_support::TempFolder folder;
  // The writer is made in the child after the fork, because fork carries over only the calling
  // thread and a writer made earlier would arrive without any thread of its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LoggerFileWriter writer(folder.path(), "Game");
    // The loop has no end, so the child never returns into the test framework and runs no later
    // tests.
    for (uint64_t i = 0;; ++i) {
      // The padding runs from 0 to 299 dots, so entry boundaries fall at changing offsets and a
      // kill can land at many different points of a write.
      writer.Write(LogMessage("entry " + std::to_string(i) + std::string(i % 300, '.'),
                              LogMessageType::Log));
      if (i % 64 == 0) std::this_thread::yield();
    }
  }
  // Killed once it has written a good deal, wherever its writer is.
  const auto written = [&folder] {
    uintmax_t bytes = 0;
    for (const fs::path& file : LogFiles(folder.path())) bytes += fs::file_size(file);
    return bytes;
  };
  while (written() < (256u << 10)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // SIGKILL cannot be caught, so no destructor or last flush runs in the child.
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, so the files no longer change while they are checked.
  waitpid(child, &status, 0);
  const std::vector<fs::path> files = LogFiles(folder.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string text = ReadWhole(files[0].string());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\r') << "a torn entry at the end";
  for (const std::string& entry : Entries(text)) {
    ASSERT_TRUE(std::regex_match(entry, EntryPattern())) << entry;
  }
}

class LoggerTest : public ::testing::Test {
 protected:
  testing_support::TempDataFolder data;
  engine::World world;
  testing_support::LogCapture log;
  // The subscription is a member so that it lasts for the whole test. Members are destroyed in
  // reverse order, so the data folder outlives the world and the log capture.
  engine::Subscription mute = engine::Debug::MuteEcho();
};

TEST_F(LoggerTest, TheGamesLinesReachTheFileInOrderWithExceptionsAsTwoEntries) {
  Logger::Initialization();
  ASSERT_TRUE(Logger::IsInit());
  const std::string path = Logger::Writer()->FilePath();
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(data.path()) / "Logs");
  engine::Debug::Log("one");
  engine::Debug::LogWarning("two");
  engine::Debug::LogError("three");
  engine::Debug::LogException("four", "at the fourth place");
  Logger::Dispose();
  EXPECT_FALSE(Logger::IsInit());
  // Must not reach the file; if it did, there would be six entries and not five.
  engine::Debug::Log("after the logger stopped");
  const std::vector<std::string> entries = Entries(ReadWhole(path));
  const std::vector<std::string> expected{"[Log]: one", "[Warning]: two", "[Error]: three",
                                          "[Exception]: four", "[Exception]: at the fourth place"};
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(std::regex_match(entries[i], EntryPattern())) << entries[i];
    // The time takes 24 characters and the space after it one, so the level starts at position 25.
    EXPECT_EQ(entries[i].substr(25), expected[i]);
  }
  EXPECT_EQ(engine::Debug::ErrorCount(), 2) << "an exception counts as one error";
}

TEST_F(LoggerTest, ASecondStartWarnsAndKeepsTheFirstWriter) {
  Logger::Initialization();
  LoggerFileWriter* first = Logger::Writer();
  Logger::Initialization();
  EXPECT_EQ(Logger::Writer(), first);
  EXPECT_TRUE(log.Contains("Logger. Initialization already done!"));
  // A start after a stop makes a new writer.
  Logger::Dispose();
  Logger::Initialization();
  // Only presence is checked, because the new writer may be allocated at the address the first one
  // had.
  EXPECT_NE(Logger::Writer(), nullptr);
  EXPECT_TRUE(Logger::IsInit());
}

}  // namespace
}  // namespace game::LoggerFile
