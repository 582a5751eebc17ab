/*
 * Drives Preferences through a real Preferences.json in a temporary data folder. Setters and
 * deletions save at once, while Reload forgets what is in memory and leaves the reading to the
 * next access. The tests depend on that order: they place a file, call Reload, start a log capture
 * and only then touch a key, so that the load's messages are caught. Unreadable files must be
 * moved aside under a new name, and what a save writes must stay within the size a load accepts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Files.h"
#include "engine/Preferences.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

TEST(PreferencesTest, ValuesSurviveAReloadAndCanBeDeleted) {
  testing_support::TempDataFolder data;
  Preferences::SetInt("PrivacyPolicyAccept", 1);
  Preferences::SetString("unit_time_show", "12/23/2026 04:15:13");
  // Without this the reads below could be answered from memory and would say nothing about the
  // file.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept"), 1);
  EXPECT_EQ(Preferences::GetString("unit_time_show"), "12/23/2026 04:15:13");
  // A stored value of another type counts as absent for the getter, which returns the caller's
  // default.
  EXPECT_EQ(Preferences::GetInt("unit_time_show", 7), 7) << "a text is not an integer";
  EXPECT_EQ(Preferences::GetString("absent", "fallback"), "fallback");

  Preferences::DeleteKey("PrivacyPolicyAccept");
  // No save is asked for after a deletion, so the reload shows that DeleteKey, and DeleteAll
  // below, reached the disk by themselves.
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("PrivacyPolicyAccept"));
  EXPECT_TRUE(Preferences::HasKey("unit_time_show"));
  Preferences::DeleteAll();
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("unit_time_show"));
}

TEST(PreferencesTest, DamagedFileIsSetAsideAndReported) {
  testing_support::TempDataFolder data;
  std::ofstream(data / "Preferences.json") << "{ not json";
  Preferences::Reload();
  // The capture can start after Reload because the file is not read until GetInt asks for a value.
  testing_support::LogCapture log;
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept", -1), -1);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(ReadFileText(data / "Preferences.json.damaged"), "{ not json");
  Preferences::SetInt("PrivacyPolicyAccept", 1);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept"), 1);

  // A second damaged file goes beside the first, which stays as it was.
  std::ofstream(data / "Preferences.json") << "[]";
  // "[]" is valid JSON but not an object of keys, so it is set aside as well. The name ending in
  // .damaged is taken by now, and the number 2 is added rather than the earlier evidence replaced.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept", -1), -1);
  EXPECT_EQ(ReadFileText(data / "Preferences.json.damaged"), "{ not json");
  EXPECT_EQ(ReadFileText(data / "Preferences.json.damaged.2"), "[]");
}

// `depth` objects, one in another, the innermost holding a number.
std::string Nested(int depth) {
  std::string text;
  // The loop opens the outer objects and the append closes them: Nested(2) gives {"a":{"a":1}}.
  // The depth must be at least 1, since 0 would turn the count of closing braces into a huge
  // unsigned number.
  for (int level = 1; level < depth; ++level) text += "{\"a\":";
  text += "{\"a\":1}";
  text.append(static_cast<size_t>(depth - 1), '}');
  return text;
}

TEST(PreferencesTest, AHostileFileIsSetAsideWithoutHangingOrBeingReadWhole) {
  namespace fs = std::filesystem;
  // Each `make` puts one kind of trouble at the path. An ordinary open of the pipe would wait for
  // a writer, and a read of /dev/zero never ends, so both must be recognised by their kind before
  // any reading.
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* problem;
  } cases[] = {
      {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
       "it is not a plain file"},
      {"a link to an endless device",
       [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
       "it is not a plain file"},
      {"a folder", [](const std::string& path) { fs::create_directory(path); },
       "it is not a plain file"},
      {"one byte over the cap",
       [](const std::string& path) {
         std::ofstream(path) << "{}";
         // Growing the file fills it with zero bytes, which makes it 1048577 bytes long without
         // writing a megabyte of text. The expected message speaks of size, so the length is
         // judged before the content.
         fs::resize_file(path, SAVED_FILE_CAP + 1);
       },
       "it holds 1048577 bytes, more than the 1048576 a file of its kind may hold"},
      {"nested 100000 deep", [](const std::string& path) { std::ofstream(path) << Nested(100000); },
       "it nests values more than 64 deep"},
      {"nested 65 deep", [](const std::string& path) { std::ofstream(path) << Nested(65); },
       "it nests values more than 64 deep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps the .damaged name free, so no case gets a numbered one.
    testing_support::TempDataFolder data;
    const std::string path = data / "Preferences.json";
    c.make(path);
    Preferences::Reload();
    testing_support::LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("a")) << "the preferences start empty";
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Preferences: " + path + " is damaged (" + c.problem +
                                       "); kept as " + path + ".damaged"});
    // symlink_status looks at the entry itself and does not follow it, so this holds for the moved
    // link as well as for the pipe and the folder.
    EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".damaged")));
    Preferences::SetInt("volume", 3);
    // The new file holds only the key just set, which shows that the path was freed and nothing of
    // the damaged content was carried over.
    EXPECT_EQ(ReadFileText(path), "{\n  \"volume\": 3\n}\n");
  }
}

TEST(PreferencesTest, ValuesNested64DeepAreKeptAndSavedBack) {
  testing_support::TempDataFolder data;
  const std::string path = data / "Preferences.json";
  // 64 is the deepest nesting accepted; the table above refuses 65. The value must also pass
  // through a save and a second load, so the limit has to agree on both sides.
  std::ofstream(path) << Nested(64);
  Preferences::Reload();
  testing_support::LogCapture log;
  EXPECT_TRUE(Preferences::HasKey("a"));
  Preferences::SetInt("volume", 3);
  Preferences::Reload();
  EXPECT_TRUE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetInt("volume"), 3);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

TEST(PreferencesTest, EntriesASaveCouldNotWriteWithinTheCapAreDropped) {
  // Compact within the cap, but pretty-printed each of its numbers takes a line indented 64 deep.
  std::string deep = "0";
  for (int i = 0; i < 10000; ++i) deep += ",0";
  // The 62 arrays and the outer object put each number 63 levels in, or 126 spaces at two per
  // level. Over 10001 lines that comes to more than 1.2 million bytes, against about 20000 in the
  // compact text.
  for (int level = 0; level < 62; ++level) deep = "[" + deep + "]";
  testing_support::TempDataFolder data;
  const std::string path = data / "Preferences.json";
  std::ofstream(path) << "{\"a\":1,\"deep\":" << deep << ",\"z\":2}";
  // Makes sure the file passes the size check on reading, so that the entry is dropped for its
  // size when saved and for nothing else.
  ASSERT_LT(std::filesystem::file_size(path), SAVED_FILE_CAP);
  Preferences::Reload();
  testing_support::LogCapture log;
  EXPECT_FALSE(Preferences::HasKey("deep"));
  // Only the oversized entry goes; its neighbours on both sides in the file stay.
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  EXPECT_EQ(Preferences::GetInt("z"), 2);
  EXPECT_EQ(log.Messages(LogType::Warning),
            std::vector<std::string>{"Preferences: " + path +
                                     " holds more than a save can write in 1048576 bytes; 1 "
                                     "entries dropped (\"deep\")"});
  Preferences::SetInt("volume", 3);
  EXPECT_LE(std::filesystem::file_size(path), SAVED_FILE_CAP);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("z"), 2);

  // Nor does a value set in play make a file a load would refuse: the last file stays.
  const std::optional<std::string> saved = ReadFileText(path);
  // The value alone is as long as the cap, so with its key and quotes the text must exceed it. The
  // save is refused with an error and the file on disk is left untouched.
  Preferences::SetString("huge", std::string(SAVED_FILE_CAP, 'x'));
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("Preferences: not saved: the text would hold "));
  EXPECT_TRUE(ReadFileText(path) == saved) << "a megabyte is not printed";
}

TEST(PreferencesTest, ReservedKeysStayAbsentUntilSetAndThenSaveWithoutAllocating) {
  testing_support::TempDataFolder data;
  Preferences::Reload();
  Preferences::SetInt("volume", 3);
  // 22 is the length of the longest text set below, "12/23/2026 12:15:13 PM". A longer one would
  // not be covered by the reservation.
  Preferences::Reserve("0000000000000001_time_show", 22);
  Preferences::Reserve("PrivacyPolicyAccept");
  EXPECT_FALSE(Preferences::HasKey("0000000000000001_time_show"));
  EXPECT_FALSE(Preferences::HasKey("PrivacyPolicyAccept"));
  EXPECT_EQ(ReadFileText(data / "Preferences.json"), "{\n  \"volume\": 3\n}\n")
      << "a reservation writes nothing";

  const uint64_t before = testing_support::allocationCount.load();
  Preferences::SetString("0000000000000001_time_show", "12/23/2026 04:15:13");
  Preferences::SetInt("PrivacyPolicyAccept", 1);
  Preferences::SetString("0000000000000001_time_show", "12/23/2026 12:15:13 PM");
  // The answers are kept in plain flags and checked after the count is read, so that the
  // assertions add no allocations of their own.
  const bool accepted = Preferences::GetInt("PrivacyPolicyAccept") == 1;
  const bool shown = Preferences::HasKey("0000000000000001_time_show");
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(shown);

  // Keys are written in sorted order, not in the order they were set: "volume" came first but
  // stands last.
  EXPECT_EQ(ReadFileText(data / "Preferences.json"),
            "{\n"
            "  \"0000000000000001_time_show\": \"12/23/2026 12:15:13 PM\",\n"
            "  \"PrivacyPolicyAccept\": 1,\n"
            "  \"volume\": 3\n"
            "}\n");
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("0000000000000001_time_show"), "12/23/2026 12:15:13 PM");
}

TEST(PreferencesTest, ASaveMakesTheDataFolderAgainWhenItWentAway) {
  testing_support::TempDataFolder data;
  Preferences::Reload();
  Preferences::SetInt("volume", 3);
  // The folder goes after a successful save, so the next one cannot rely on an earlier check that
  // it exists.
  std::filesystem::remove_all(data.path());
  testing_support::LogCapture log;
  Preferences::SetInt("volume", 4);
  EXPECT_TRUE(log.Errors().empty());
  // Reading from disk again shows that the 4 was really saved and not merely held in memory.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("volume"), 4);
}

}  // namespace
}  // namespace engine
