/*
 * Checks how the debug tools switch decides whether debug objects stay active and whether the file
 * logger starts. Each case sets the switch first, adds the component to a fresh world, and reads
 * the outcome from the objects, the logger's state or the disk. The switch is set by a static call
 * and not held by the world, so each case sets it again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/diagnostics/DebugElement.h"
#include "game/diagnostics/LoggerDebugStarter.h"
#include "game/diagnostics/LoggerFile.h"
#include "game/frame/DebugTools.h"
#include "tests/game/combat/ComponentFields.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

TEST(DebugElementTest, ADebugOnlyObjectHidesAsItStartsUnlessTheToolsAreOn) {
  for (const bool tools : {false, true}) {
    engine::World world;
    DebugTools::SetEnabled(tools);
    engine::GameObject* own = world.CreateGameObject("DebugOnly");
    own->AddComponent<DebugElement>();
    engine::GameObject* target = world.CreateGameObject("Target");
    testing_support::AddWithFields<DebugElement>(world, "Hider", {{"target", "Target"}});
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(own->activeSelf(), tools) << "tools " << tools;
    EXPECT_EQ(target->activeSelf(), tools) << "tools " << tools;
    EXPECT_TRUE(world.Find("Hider")->activeSelf()) << "a target set hides the target only";
  }
}

TEST(DebugElementTest, TheStarterStartsTheFileLoggerWhenContentAsksAndTheToolsAreOn) {
  const struct {
    bool tools;
    bool asked;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto& start : cases) {
    // A new folder per case keeps a Logs folder made by one case from answering for another.
    testing_support::TempDataFolder data;
    engine::World world;
    DebugTools::SetEnabled(start.tools);
    testing_support::AddWithFields<LoggerDebugStarter>(
        world, "Starter", {{"_dontDestroyOnLoad", false}, {"startFileLogger", start.asked}});
    // True for the last case only, so no earlier case can hand a running logger to the next.
    const bool started = start.tools && start.asked;
    EXPECT_EQ(LoggerFile::Logger::IsInit(), started) << start.tools << start.asked;
    EXPECT_EQ(std::filesystem::exists(data / "Logs"), started);
  }
}

}  // namespace
}  // namespace game
