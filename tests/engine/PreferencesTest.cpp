#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Files.h"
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
  testing_support::LogCapture log;
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept", -1), -1);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(ReadFileText(data / "Preferences.json.damaged"), "{ not json");
  Preferences::SetInt("PrivacyPolicyAccept", 1);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept"), 1);

  // A second damaged file goes beside the first, which stays as it was.
  std::ofstream(data / "Preferences.json") << "[]";
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAccept", -1), -1);
  EXPECT_EQ(ReadFileText(data / "Preferences.json.damaged"), "{ not json");
  EXPECT_EQ(ReadFileText(data / "Preferences.json.damaged.2"), "[]");
}

}  // namespace
}  // namespace engine
