/*
 * Tests the key and value store kept in Preferences.json: saving, reloading, damaged files,
 * reserved keys and a vanished folder. The store is static, so each test first sets up a temporary
 * data folder. Setters and deletions write the file at once, with no save call. Reload drops the
 * values in memory, so what is read after it comes from disk.
 */
#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

TEST(PreferencesTest, ValuesSurviveAReloadAndCanBeDeleted) {
  testing_support::TempDataFolder data;
  Preferences::SetInt("PrivacyPolicyAccept", 1);
  Preferences::SetString("unit_time_show", "12/23/2026 04:15:13");
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept"), 1);
  EXPECT_EQ(Preferences::GetString("unit_time_show"), "12/23/2026 04:15:13");
  EXPECT_EQ(Preferences::GetInt("unit_time_show", 7), 7) << "a text is not an integer";
  EXPECT_EQ(Preferences::GetString("absent", "fallback"), "fallback");

  Preferences::DeleteKey("PrivacyPolicyAccept");
  // Had the deletion stayed in memory, reading the file again would bring the key back.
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
  // Starts after Reload and still catches the error, because the file is read on the first access
  // that follows.
  testing_support::LogCapture log;
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept", -1), -1);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(ReadFileText(data / "Preferences.json.damaged"), "{ not json");
  Preferences::SetInt("PrivacyPolicyAccept", 1);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept"), 1);

  // A second damaged file goes beside the first, which stays as it was.
  std::ofstream(data / "Preferences.json") << "[]";
  // An array is valid JSON but not an object of keys, so it counts as damaged too.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept", -1), -1);
  EXPECT_EQ(ReadFileText(data / "Preferences.json.damaged"), "{ not json");
  EXPECT_EQ(ReadFileText(data / "Preferences.json.damaged.2"), "[]");
}

TEST(PreferencesTest, ReservedKeysStayAbsentUntilSetAndThenSaveWithoutAllocating) {
  testing_support::TempDataFolder data;
  Preferences::Reload();
  Preferences::SetInt("volume", 3);
  // 22 is the length of the longest text set below, the one ending in PM; the shorter one has 19
  // characters.
  Preferences::Reserve("0000000000000001_time_show", 22);
  Preferences::Reserve("PrivacyPolicyAccept");
  EXPECT_FALSE(Preferences::HasKey("0000000000000001_time_show"));
  EXPECT_FALSE(Preferences::HasKey("PrivacyPolicyAccept"));
  EXPECT_EQ(ReadFileText(data / "Preferences.json"), "{\n  \"volume\": 3\n}\n")
      << "a reservation writes nothing";

  // Up to the next count only store calls run. Their results are kept in flags and checked
  // afterwards, so the assertions cannot add allocations.
  const uint64_t before = testing_support::allocationCount.load();
  Preferences::SetString("0000000000000001_time_show", "12/23/2026 04:15:13");
  Preferences::SetInt("PrivacyPolicyAccept", 1);
  Preferences::SetString("0000000000000001_time_show", "12/23/2026 12:15:13 PM");
  const bool accepted = Preferences::GetInt("PrivacyPolicyAccept") == 1;
  const bool shown = Preferences::HasKey("0000000000000001_time_show");
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(shown);

  // Keys are written in character order, digits before capitals before small letters, and not in
  // the order they were set: volume came first and stands last.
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
  std::filesystem::remove_all(data.path());
  testing_support::LogCapture log;
  // The new value differs from the first, so reading 4 after the reload proves that this save
  // reached the disk.
  Preferences::SetInt("volume", 4);
  EXPECT_TRUE(log.Errors().empty());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("volume"), 4);
}

}  // namespace
}  // namespace engine
