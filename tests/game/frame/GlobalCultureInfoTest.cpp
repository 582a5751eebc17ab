#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/World.h"
#include "game/frame/GlobalCultureInfo.h"

namespace game {
namespace {

using engine::CultureInfo;
using engine::DateTime;

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime::FromParts(year, month, day, hour, minute, second).value();
}

// Plays a game on a device with another culture: each in a world of its own, which keeps the
// culture and what the game read of it, and takes both away with it.
class GlobalCultureInfoTest : public ::testing::Test {
 protected:
  void PlayDevice(std::string_view culture) {
    _game.reset();
    _game.emplace();
    CultureInfo::SetCurrent(*CultureInfo::Find(culture));
  }

 private:
  std::optional<engine::World> _game;
};

TEST_F(GlobalCultureInfoTest, StoredTextIsInvariantWhateverTheDevice) {
  PlayDevice("de-DE");
  EXPECT_EQ(GlobalCultureInfo::Target().name, "");
  EXPECT_EQ(GlobalCultureInfo::Target().FormatDouble(1234.5), "1234.5");
  EXPECT_EQ(GlobalCultureInfo::ToStringGlobalCulture(At(2026, 12, 23, 4, 15, 13)),
            "12/23/2026 04:15:13");
  EXPECT_EQ(GlobalCultureInfo::ToStringGlobalCulture(At(2026, 5, 3, 23, 0, 9)),
            "05/03/2026 23:00:09");
}

TEST_F(GlobalCultureInfoTest, CurrentIsTheDeviceCultureOfFirstUse) {
  PlayDevice("en-GB");
  EXPECT_EQ(GlobalCultureInfo::Current().name, "en-GB");
  // Changed without a reset, so the remembered en-GB has to stay.
  CultureInfo::SetCurrent(*CultureInfo::Find("ja-JP"));
  EXPECT_EQ(GlobalCultureInfo::Current().name, "en-GB");
}

TEST_F(GlobalCultureInfoTest, StoredDatesReadBackUnchangedOnDayMonthDevices) {
  // Days up to 12 are where day/month and month/day text look alike.
  const DateTime dates[] = {
      At(2026, 5, 3, 4, 15, 13),   At(2026, 1, 12, 0, 0, 0),  At(2026, 12, 5, 23, 59, 59),
      At(2026, 12, 23, 4, 15, 13), At(2024, 2, 29, 12, 0, 0), At(2026, 11, 11, 11, 11, 11),
  };
  for (const char* device : {"en-GB", "de-DE", "fr-FR", "ru-RU", "es-ES", "ja-JP", "en-US"}) {
    PlayDevice(device);
    for (const DateTime& date : dates) {
      // For example, 3 May is stored as 05/03/2026, which a day-first device reading by its own
      // rules would take for 5 March.
      const std::string text = GlobalCultureInfo::ToStringGlobalCulture(date);
      EXPECT_EQ(GlobalCultureInfo::ParseToDateTime(text), date) << device << " " << text;
    }
  }
}

TEST_F(GlobalCultureInfoTest, TextTheInvariantCultureCannotReadFallsBackToTheDeviceAndUsForms) {
  PlayDevice("de-DE");
  // The German form puts the day first, so 05.03 is 5 March; the invariant form has slashes and
  // does not claim this text.
  EXPECT_EQ(GlobalCultureInfo::ParseToDateTime("05.03.2026 04:15:13"), At(2026, 3, 5, 4, 15, 13));
  EXPECT_EQ(GlobalCultureInfo::ParseToDateTime("23.12.2026 04:15"), At(2026, 12, 23, 4, 15));
  EXPECT_EQ(GlobalCultureInfo::ParseToDateTime("12/23/2026 4:15:13 PM"),
            At(2026, 12, 23, 16, 15, 13));

  PlayDevice("en-GB");
  EXPECT_EQ(GlobalCultureInfo::ParseToDateTime("23/12/2026 04:15:13"), At(2026, 12, 23, 4, 15, 13));
  // Where both orders make a date, the invariant reading comes first.
  EXPECT_EQ(GlobalCultureInfo::ParseToDateTime("05/03/2026 04:15:13"), At(2026, 5, 3, 4, 15, 13));
}

TEST_F(GlobalCultureInfoTest, UnreadableTextGivesTheCurrentLocalTime) {
  PlayDevice("en-GB");
  // 13/45 is no date in either order, as neither number can be a month; the last text has a valid
  // date but an impossible hour.
  for (const char* text : {"", "garbage", "13/45/2026 04:15:13", "12/23/2026 99:00"}) {
    // The clock is read on both sides of the call, so the check does not depend on how long
    // parsing takes.
    const DateTime before = DateTime::Now();
    const DateTime parsed = GlobalCultureInfo::ParseToDateTime(text);
    const DateTime after = DateTime::Now();
    EXPECT_LE(before, parsed) << text;
    EXPECT_LE(parsed, after) << text;
    EXPECT_EQ(parsed.Kind(), engine::DateTimeKind::Local) << text;
  }
}

}  // namespace
}  // namespace game
