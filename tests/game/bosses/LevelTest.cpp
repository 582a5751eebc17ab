/*
 * Checks how levels are won and how the progress bar follows a run. LevelTest kills bare bosses
 * one after another and watches for the win that LevelManager declares from its target counts,
 * LevelSceneTest compares the manager of the loaded game scene with the scene file, and
 * ProgressBarTest drives a bar by formation, power-up and boss-death events. The level in storage
 * picks the settings in force, so tests set it before they read or count.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/battlefield/Generator.h"
#include "game/bosses/LevelManager.h"
#include "game/ui/ProgressBar.h"
#include "engine/SceneManager.h"
#include "tests/game/bosses/BossFixture.h"
#include "tests/support/GameContent.h"

namespace game {
namespace {

class LevelTest : public BossFixture {
 protected:
  // A boss or mini-boss comes and is killed.
  void Encounter(TankType kind) {
    // The damage equals the hit points, so one blow is enough to kill.
    BareBoss* boss = AddBareBoss(100.0, kind);
    boss->TakeDamage(100.0, false, AbilityType::None);
  }
  // A win both sets the status and pauses the game, so the two are required together.
  static bool Won() {
    return ProjectContext::GameStatus().CurrentStatus() == GameStatus::Status::Win &&
           ProjectContext::PauseManager().IsPaused();
  }
};

TEST_F(LevelTest, ALevelIsWonWhenABossDiesWithBothTargetsMet) {
  struct Case {
    const char* name;
    nlohmann::json settings;
    int level;
    std::vector<TankType> encounters;
    size_t winsAt;  // index of the encounter whose death wins, or the count for none
  };
  const nlohmann::json oneTwo = {{"targetBossCount", 1}, {"targetMiniBossCount", 2}};
  const nlohmann::json zeroOne = {{"targetBossCount", 0}, {"targetMiniBossCount", 1}};
  const std::vector<TankType> run{TankType::MINIBOSS, TankType::MINIBOSS, TankType::BOSS};
  const std::vector<Case> cases{
      // Arrays said so: compilers read a one-element brace list of a json as a copy or a list.
      {"one boss after two mini-bosses", nlohmann::json::array({oneTwo}), 1, run, 2},
      {"a mini-boss alone", nlohmann::json::array({zeroOne}), 1, run, 0},
      {"past the list, its last entry", nlohmann::json::array({zeroOne, oneTwo}), 5, run, 2},
      {"the entry of the level", nlohmann::json::array({oneTwo, zeroOne}), 2, run, 0},
  };
  for (const Case& c : cases) {
    ProjectContext::Storage().SetLevel(c.level);
    Play();
    // The win in the case before left the game paused.
    ProjectContext::PauseManager().SetPaused(false);
    LevelManager* manager =
        Add<LevelManager>("Level", {{"_dontDestroyOnLoad", false}, {"_levelSettings", c.settings}});
    // Raised by hand once the manager exists, so that it begins each case as a new game.
    GameStatus::StartNewGameE.Raise();
    size_t wonAt = c.encounters.size();
    // Stops at the first win, so `wonAt` is the earliest encounter that met the targets and keeps
    // the count if none did.
    for (size_t i = 0; i < c.encounters.size() && wonAt == c.encounters.size(); ++i) {
      Encounter(c.encounters[i]);
      if (Won()) wonAt = i;
    }
    EXPECT_EQ(wonAt, c.winsAt) << c.name;
    // The run opens with two mini-bosses, which caps the sub-level: a win at index 0 gives 1, and
    // a win at index 2 gives 2, as the boss itself adds nothing.
    EXPECT_EQ(manager->currentSubLevel(), static_cast<int>(std::min<size_t>(wonAt + 1, 2)))
        << c.name << ": the sub-level counts the mini-bosses met";
    // The next case needs a manager with its own settings, so this one is destroyed and a step
    // lets it go.
    engine::Destroy(&manager->gameObject());
    world.Step(FRAME);
  }
}

// The game scene's level title asks for the level manager while the scene wakes, before the
// manager has: the scene's own manager answers, so the content's targets are the ones counted.
TEST(LevelSceneTest, TheGameSceneCountsByItsOwnLevelSettings) {
  testing_support::TempDataFolder data;
  testing_support::LogCapture log;
  // Declared before the world, which holds a pointer to it, and so destroyed after it.
  const std::unique_ptr<engine::Content> content = testing_support::LoadGameContent();
  engine::World world(content.get());
  ASSERT_TRUE(world.scenes().LoadScene(1));
  world.Step(1.0f / 60.0f);
  const LevelManager* manager = LevelManager::Instance();
  EXPECT_EQ(manager->gameObject().name(), "LevelManager");
  EXPECT_EQ(world.Find("Singleton:game::LevelManager"), nullptr);
  // Every level's targets are the scene file's, whatever they are tuned to.
  std::ifstream file(content->root() + "/scenes/Game.json");
  const nlohmann::json scene = nlohmann::json::parse(file);
  nlohmann::json settings;
  for (const nlohmann::json& object : scene.at("objects")) {
    // An object without a name yields the empty default and is skipped instead of throwing.
    if (object.value("name", "") == "LevelManager") {
      settings = object.at("components").at(0).at("fields").at("_levelSettings");
    }
  }
  // Empty settings would let the loop below pass without comparing anything.
  ASSERT_FALSE(settings.empty());
  for (size_t i = 0; i < settings.size(); ++i) {
    ProjectContext::Storage().SetLevel(static_cast<int>(i) + 1);
    const LevelSetting setting = manager->CurrentLevelSetting();
    EXPECT_EQ(setting.targetBossCount, settings[i].at("targetBossCount").get<int>()) << i;
    EXPECT_EQ(setting.targetMiniBossCount, settings[i].at("targetMiniBossCount").get<int>()) << i;
  }
}

class ProgressBarTest : public BossFixture {
 protected:
  ProgressBarTest() {
    engine::GameObject* canvas = world.CreateGameObject("Bar");
    // The bar stays inactive until its children, its fields and the generator it counts by are in
    // place, so it starts up complete.
    canvas->SetActive(false);
    auto marker = [&](const std::string& name) {
      engine::GameObject* object = world.CreateGameObject(name, &canvas->transform());
      return object->AddComponent<engine::RectTransform>();
    };
    for (int i = 0; i < 3; ++i) perk[i] = marker("Perk" + std::to_string(i));
    boss = marker("Boss");
    fill = world.CreateGameObject("Fill", &canvas->transform())->AddComponent<engine::UIImage>();
    world.CreateGameObject("Start", &canvas->transform())->AddComponent<engine::UIText>();
    world.CreateGameObject("End", &canvas->transform())->AddComponent<engine::UIText>();
    bar = canvas->AddComponent<ProgressBar>();
    Load(*bar, {{"fillImage", "Bar/Fill"},
                {"progressFillSpeed", 100.0},
                {"maxFillWidth", 1100.0},
                {"perksIcons", {"Bar/Perk0", "Bar/Perk1", "Bar/Perk2"}},
                {"miniBossIcons", {"Bar/Boss"}},
                {"startLevelText", "Bar/Start"},
                {"endLevelText", "Bar/End"}});
    // Ten formations to the boss give the bar 11 points, so one point is 1100 / 11 = 100 wide.
    Add<Generator>("Generator", {{"_dontDestroyOnLoad", false}, {"_countFigureToBoss", 10}});
    canvas->SetActive(true);
    Play();
    Frames(2);
  }

  // Marker x for bar point p: 1100 / 11 × p - 22.5.
  static float At(int point) { return 100.0f * static_cast<float>(point) - 22.5f; }
  // Reports one formation reached; the two frames then let the fill catch up with its target at
  // the high fill speed.
  void Reach() {
    Generator::OnPlayerReachFigure.Raise(0);
    Frames(2);
  }

  ProgressBar* bar = nullptr;
  engine::RectTransform* perk[3]{};
  engine::RectTransform* boss = nullptr;
  engine::UIImage* fill = nullptr;
};

TEST_F(ProgressBarTest, TheBarFillsByFormationsAndWaitsForPerks) {
  EXPECT_EQ(bar->pointsOnBar(), 11.0f);
  // The bar opens at point 1, not at 0.
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f / 11.0f);
  EXPECT_FLOAT_EQ(perk[0]->anchoredPosition().x, At(2));
  EXPECT_FLOAT_EQ(perk[1]->anchoredPosition().x, At(7));
  // Point 12 gives x = 1177.5, past the bar's width of 1100: the marker is placed although this
  // stage ends before it.
  EXPECT_FLOAT_EQ(perk[2]->anchoredPosition().x, At(12));
  EXPECT_FLOAT_EQ(boss->anchoredPosition().x, 1100.0f - 37.5f);
  Reach();
  // The first formation takes the bar from 1 to 2, where the first perk marker stands, and there
  // it waits until OnPowerUp lets it go on.
  EXPECT_EQ(bar->targetValue(), 2.0f);
  Reach();
  EXPECT_EQ(bar->targetValue(), 2.0f) << "a perk is due at the second formation";
  bar->OnPowerUp();
  Frames(2);
  EXPECT_EQ(bar->targetValue(), 3.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 3.0f / 11.0f);
  EXPECT_EQ(perk[0]->anchoredPosition(), ProgressBar::HIDDEN);
  // Two markers are left for these three calls, so the queue is certain to be empty afterwards.
  bar->OnPowerUp();
  bar->OnPowerUp();
  bar->OnPowerUp();
  EXPECT_EQ(bar->perkMarkersQueued(), 0u);
  const float target = bar->targetValue();
  bar->OnPowerUp();
  EXPECT_EQ(bar->targetValue(), target) << "no marker left: no move";
}

TEST_F(ProgressBarTest, ABossDeathEmptiesTheBarAndPlacesTheNextStage) {
  Reach();
  BareBoss* body = AddBareBoss(10.0);
  body->TakeDamage(10.0, false, AbilityType::None);
  Frames(2);
  EXPECT_EQ(bar->targetValue(), 0.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
  // The two later markers move from points 7 and 12 to 5 and 10, still five points apart.
  EXPECT_FLOAT_EQ(perk[1]->anchoredPosition().x, At(5));
  EXPECT_FLOAT_EQ(perk[2]->anchoredPosition().x, At(10));
  EXPECT_FLOAT_EQ(boss->anchoredPosition().x, 1100.0f - 37.5f);
  Reach();
  // The new stage counts from 0, so the first formation gives 1, where the opening stage reached
  // 2.
  EXPECT_EQ(bar->targetValue(), 1.0f) << "the count starts again";
}

}  // namespace
}  // namespace game
