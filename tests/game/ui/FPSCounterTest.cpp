/*
 * Drives an FPS counter and its text display by stepping a world with chosen frame times, so every
 * expected rate is exact arithmetic rather than a measurement. Each step feeds one sample, the
 * inverse of its length, into a ring whose average, minimum and maximum are read through static
 * functions. The display turns those three numbers into rich-text markup, checked both after real
 * steps and by calling the formatter directly. The ring must be filled before the minimum means
 * anything, so several tests first run 60 frames.
 */
#include <gtest/gtest.h>

#include "engine/Culture.h"
#include "engine/World.h"
#include "engine/content/Fields.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIText.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/UIFPSCounter.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

class FPSCounterTest : public ::testing::Test {
 protected:
  FPSCounterTest() {
    // The expected strings use a decimal point, so the culture is pinned before anything is
    // formatted.
    engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant());
    engine::GameObject* object = world.CreateGameObject("Meter");
    object->AddComponent<FPSCounter>();
    text = object->AddComponent<engine::UIText>();
    display = object->AddComponent<UIFPSCounter>();
    display->SetText(text);
    // Red at no frames, green at the full range.
    display->SetGradient(
        engine::Gradient({{engine::Color(1, 0, 0), 0.0f}, {engine::Color(0, 1, 0), 1.0f}}, {}));
  }

  void Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) world.Step(seconds);
  }

  // Declared before the world, so the folder exists first and is removed only after the world is
  // gone.
  testing_support::TempDataFolder data;
  engine::World world;
  engine::UIText* text;
  UIFPSCounter* display;
};

TEST_F(FPSCounterTest, UnfilledSlotsCountAsZeroUntilTheRangeIsFull) {
  int updates = 0;
  const engine::Subscription counting = FPSCounter::OnUpdateFPS.Subscribe([&] { ++updates; });
  Frames(30, 1.0f / 60.0f);
  EXPECT_EQ(updates, 30);
  EXPECT_EQ(FPSCounter::FrameRange(), 60);
  // 30 samples of 60 and 30 empty slots: 1800 / 60 = 30, and an empty slot is the minimum.
  EXPECT_NEAR(FPSCounter::AverageFPS(), 30.0f, 0.01f);
  EXPECT_EQ(FPSCounter::MinFPS(), 0.0f);
  EXPECT_NEAR(FPSCounter::MaxFPS(), 60.0f, 0.01f);

  Frames(30, 1.0f / 60.0f);
  EXPECT_NEAR(FPSCounter::AverageFPS(), 60.0f, 0.01f);
  EXPECT_NEAR(FPSCounter::MinFPS(), 60.0f, 0.01f);
  // The ring overwrites the oldest samples first.
  Frames(15, 1.0f / 30.0f);
  EXPECT_NEAR(FPSCounter::AverageFPS(), (45 * 60.0f + 15 * 30.0f) / 60.0f, 0.01f);
  EXPECT_NEAR(FPSCounter::MinFPS(), 30.0f, 0.01f);
  EXPECT_NEAR(FPSCounter::MaxFPS(), 60.0f, 0.01f);
}

TEST_F(FPSCounterTest, AFrameOfNoTimeIsWarnedAboutAndNotStored) {
  Frames(60, 1.0f / 60.0f);
  testing_support::LogCapture log;
  world.Step(0.0f);
  // One over a zero step is infinite; the unchanged average and minimum below show the sample
  // never entered the ring.
  EXPECT_EQ(log.Messages(engine::LogType::Warning), std::vector<std::string>{"FPS is Infinity"});
  EXPECT_NEAR(FPSCounter::AverageFPS(), 60.0f, 0.01f);
  EXPECT_NEAR(FPSCounter::MinFPS(), 60.0f, 0.01f);
}

TEST_F(FPSCounterTest, TheTextColoursEachValueByItsShareOfTheRange) {
  Frames(60, 1.0f / 60.0f);
  // At 60 frames a second over a range of 60, all three show the gradient's end colour.
  EXPECT_EQ(text->text(),
            "<color=#00FF00> FPS:60.0</color><color=#00FF00> (min:60</color>"
            "<color=#00FF00> max:60)</color>");

  // 45.25 of 60 is a share of 0.754: red 0.246 x 255 rounds to 63 (3F), green to 192 (C0). The
  // average keeps one decimal, the other two none.
  EXPECT_EQ(display->FormatText(45.25f, 15.4f, 59.5f, 60),
            "<color=#3FC000> FPS:45.3</color><color=#BE4100> (min:15</color>"
            "<color=#02FD00> max:60)</color>");
  // The markup reads back as three coloured runs in the text component.
  const std::vector<engine::TextRun> runs =
      engine::ParseRichText(display->FormatText(30.0f, 0.0f, 60.0f, 60), engine::Color());
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, " FPS:30.0");
  EXPECT_EQ(runs[1].text, " (min:0");
  EXPECT_EQ(runs[1].color, engine::Color(1, 0, 0));
  EXPECT_EQ(runs[2].text, " max:60)");
  EXPECT_EQ(runs[2].color, engine::Color(0, 1, 0));
}

TEST_F(FPSCounterTest, DecimalsFollowTheDevicesCulture) {
  engine::CultureInfo::SetCurrent(*engine::CultureInfo::Find("de-DE"));
  const std::string shown = display->FormatText(59.94f, 1.0f, 60.0f, 60);
  // The closing "<" also proves that just one decimal is shown.
  EXPECT_NE(shown.find("FPS:59,9<"), std::string::npos) << shown;
}

TEST(FPSCounterRangeTest, ARangeOfZeroOrLessBecomesOne) {
  testing_support::TempDataFolder data;
  engine::World world;
  auto* counter = world.CreateGameObject("Meter")->AddComponent<FPSCounter>();
  nlohmann::json fields = {{"_frameRange", -5}};
  const engine::FieldContext context("test", "Meter", "FPSCounter", nullptr, nullptr);
  engine::FieldReader reader(fields, context);
  counter->LoadFields(reader);
  world.Step(0.5f);
  EXPECT_EQ(FPSCounter::FrameRange(), 1);
  // One 0.5 s frame is 2 FPS and fills a range of one; in a longer range, empty slots would pull
  // both values down.
  EXPECT_FLOAT_EQ(FPSCounter::AverageFPS(), 2.0f);
  EXPECT_FLOAT_EQ(FPSCounter::MinFPS(), 2.0f);
}

}  // namespace
}  // namespace game
