/*
 * Drives the generator's state machine frame by frame with a simulated player and checks the
 * order, spacing and timing of formations, mini-bosses and bosses. The fixture writes the prefabs,
 * CreateGenerator subscribes recorders to the generator's events, and Drive moves the player, runs
 * a frame and shoots down bosses that have lived long enough. Tests then compare the recorded
 * lists with the expected ones. Nothing spawns until the status is Play, so each test creates its
 * generator first and switches to Play afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/battlefield/GameTimer.h"
#include "game/battlefield/GenerationBlockHPLevels.h"
#include "game/battlefield/Generator.h"
#include "tests/game/battlefield/BattlefieldFixture.h"

namespace game::testing {
namespace {

using GeneratorStatus = Generator::Status;

// What the generator reported, frame by frame.
struct Spawned {
  GeneratorStatus status;
  int frame;
  float z;               // of the new figure
  float lastRowBeforeZ;  // z of the last row of the formation before it
  int countBlock;        // the field width asked while spawning it
};

class GeneratorTest : public BattlefieldFixture {
 protected:
  // The generator's fields name these templates, so they must be written before any test calls
  // CreateGenerator. The recording and test figures keep what the generator hands them, such as
  // givenComplexity, for the tests to read.
  GeneratorTest() {
    WritePrefab("Short", FigurePrefab("Short", "RecordingFigure", 1, {}));
    WritePrefab("Long", FigurePrefab("Long", "RecordingFigure", 3, {}));
    WritePrefab("BossFigure", FigurePrefab("BossFigure", "TestBossFigure", 1, {}));
    WritePrefab("MiniBossFigure",
                FigurePrefab("MiniBossFigure", "TestBossFigure", 1, {}, {{"_mini", true}}));
  }

  // The defaults of the state machine, with figure kinds of different widths so the field
  // width shows which kind is being spawned.
  static nlohmann::json DefaultFields() {
    // Fields left out keep the generator's own values. Tests that need something else change keys
    // in the returned copy before creating the generator.
    return {{"_dontDestroyOnLoad", false},
            {"player", "Player"},
            {"_startFigure", {{"CountBlock", 5}, {"Figures", {"Short"}}, {"Offset", 3.0}}},
            {"_baseFigure", {{"CountBlock", 6}, {"Figures", {"Long"}}, {"Offset", 8.0}}},
            {"_bossFigure", {{"CountBlock", 7}}},
            {"_miniBossFigure", {{"CountBlock", 4}}},
            {"_boss", {"BossFigure"}},
            {"_miniBoss", {"MiniBossFigure"}}};
  }

  // The listeners are added after the generator, so events raised while it is being set up are not
  // recorded. They capture the fixture, and their handles are kept in its subscriptions.
  void CreateGenerator(const nlohmann::json& fields = DefaultFields()) {
    generator = Add<Generator>("Generator", fields);
    subscriptions.push_back(Generator::OnSpawnFigureEvent.Subscribe([this](GeneratorStatus status) {
      // Relies on the event coming after the new figure has been appended to the active list, so
      // the last entry is the one just spawned.
      const FigureBase* figure = generator->FiguresActive().back().Get();
      spawned.push_back(
          {status, frame, figure->transform().position().z, lastRowZ, GamePlace::CountBlock()});
      // Updated only after the record is stored, so each record holds the row of the formation
      // before it. The last row lies SizeY - 1 blocks beyond the top position: two blocks further
      // for a SizeY of 3, none for 1.
      lastRowZ = figure->TopPosition().z + static_cast<float>(figure->SizeY() - 1) * Block::SIZE;
    }));
    subscriptions.push_back(
        Generator::OnChangeStatusEvent.Subscribe([this](GeneratorStatus status) {
          changes.push_back({status, frame});
        }));
    subscriptions.push_back(
        Generator::OnBossPrepare.Subscribe([this] { prepared.push_back(frame); }));
    subscriptions.push_back(
        Generator::OnPlayerReachFigure.Subscribe([this](int count) { reached.push_back(count); }));
  }

  // One frame of the player driving at `speed` units per second; a boss that has lived for
  // `bossLife` seconds is shot down.
  void Drive(float speed, float bossLife = 1.0f) {
    // Counted before the frame runs, so events raised inside it carry this frame's number and the
    // first frame is 1.
    ++frame;
    // The player moves first, so the generator measures the screen at its new place in the same
    // frame.
    Advance(speed * DT);
    Frame();
    for (const engine::Ref<FigureBase>& held : generator->FiguresActive()) {
      // The cast gives null for ordinary formations, which are skipped, as are bosses already
      // dead.
      auto* boss = dynamic_cast<TestBossFigure*>(held.Get());
      if (!boss || !boss->Boss()->isLife()) continue;
      // Life is counted in driven frames per figure. A test that needs a boss to stay alive passes
      // a large bossLife, such as 1000 seconds.
      if (++bossFrames[boss] >= static_cast<int>(bossLife / DT)) {
        // Far more than any hit points used here, so one hit kills.
        boss->Boss()->TakeDamage(1e30, false, AbilityType::None);
      }
    }
  }

  std::vector<GeneratorStatus> SpawnStatuses() const {
    std::vector<GeneratorStatus> statuses;
    for (const Spawned& spawn : spawned) statuses.push_back(spawn.status);
    return statuses;
  }
  std::vector<GeneratorStatus> ChangeStatuses() const {
    std::vector<GeneratorStatus> statuses;
    for (const auto& [status, at] : changes) statuses.push_back(status);
    return statuses;
  }

  Generator* generator = nullptr;
  int frame = 0;
  // The marker for no formation yet; the first record carries it in lastRowBeforeZ, which is why
  // the gap check skips index 0.
  float lastRowZ = Generator::NO_LAST_SPAWN;
  std::vector<Spawned> spawned;
  std::vector<std::pair<GeneratorStatus, int>> changes;
  std::vector<int> prepared;
  std::vector<int> reached;
  std::map<const FigureBase*, int> bossFrames;
  std::vector<engine::Subscription> subscriptions;
};

// Appends `count` copies of `status`.
void Repeat(std::vector<GeneratorStatus>& list, GeneratorStatus status, int count) {
  list.insert(list.end(), static_cast<size_t>(count), status);
}

TEST_F(GeneratorTest, MeasuredFieldFollowsTheCamera) {
  Frame();
  EXPECT_NEAR(GamePlace::GetDistanceStart(), CAMERA_SIZE, 1e-3);
  EXPECT_NEAR(GamePlace::GetBottomBorder(), -CAMERA_SIZE, 1e-3);
  Advance(5.0f);
  // The borders follow the camera only once a frame has measured them again; moving alone is not
  // enough.
  Frame();
  EXPECT_NEAR(GamePlace::GetDistanceStart(), CAMERA_SIZE + 5.0f, 1e-3);
}

TEST_F(GeneratorTest, TwoWholeCyclesOfTheStateMachineWithTheDefaults) {
  CreateGenerator();
  Status().SetStatus(GameStatus::Status::Play);
  const float speed = 30.0f;
  // Until the second boss has died.
  auto bosses = [this] {
    // Counts the moments the Boss state was entered, not deaths.
    return std::count_if(changes.begin(), changes.end(),
                         [](const auto& change) { return change.first == GeneratorStatus::Boss; });
  };
  // The second Boss entry alone is not the end: the loop goes on until the state is back at
  // BaseFigure, which needs that boss dead. The frame limit keeps a stuck state machine from
  // hanging the run.
  while (frame < 20000 &&
         (bosses() < 2 || generator->CurrentStateStatus() != GeneratorStatus::BaseFigure)) {
    Drive(speed);
  }

  std::vector<GeneratorStatus> expectedSpawns;
  for (int cycle = 0; cycle < 2; ++cycle) {
    // The four opening formations count towards the first ten, so six ordinary ones complete it.
    // Each cycle is thus three runs of ten with an encounter after each, 33 spawns, and two cycles
    // give 66.
    if (cycle == 0) {
      Repeat(expectedSpawns, GeneratorStatus::StartFigure, 4);
      Repeat(expectedSpawns, GeneratorStatus::BaseFigure, 6);
    } else {
      Repeat(expectedSpawns, GeneratorStatus::BaseFigure, 10);
    }
    expectedSpawns.push_back(GeneratorStatus::MiniBoss);
    Repeat(expectedSpawns, GeneratorStatus::BaseFigure, 10);
    expectedSpawns.push_back(GeneratorStatus::MiniBoss);
    Repeat(expectedSpawns, GeneratorStatus::BaseFigure, 10);
    expectedSpawns.push_back(GeneratorStatus::Boss);
  }
  EXPECT_EQ(SpawnStatuses(), expectedSpawns);

  std::vector<GeneratorStatus> expectedChanges;
  for (int cycle = 0; cycle < 2; ++cycle) {
    // Leaving the opening run is reported once, and later cycles start in BaseFigure already.
    // Every encounter adds three changes: into the buffer, into the fight and back. That makes 1 +
    // 2 * 9 = 19 in all.
    if (cycle == 0) expectedChanges.push_back(GeneratorStatus::BaseFigure);
    for (GeneratorStatus buffer :
         {GeneratorStatus::BufferToMiniBoss, GeneratorStatus::BufferToMiniBoss,
          GeneratorStatus::BufferToBoss}) {
      expectedChanges.push_back(buffer);
      expectedChanges.push_back(buffer == GeneratorStatus::BufferToBoss
                                    ? GeneratorStatus::Boss
                                    : GeneratorStatus::MiniBoss);
      expectedChanges.push_back(GeneratorStatus::BaseFigure);
    }
  }
  EXPECT_EQ(ChangeStatuses(), expectedChanges);
  // One announcement for each encounter, three in each of the two cycles.
  EXPECT_EQ(prepared.size(), 6u);

  ASSERT_FALSE(spawned.empty());
  EXPECT_EQ(spawned[0].frame, 1) << "the first formation comes on the first playing frame";
  // The distance driven in one frame. The top edge on frame n is therefore CAMERA_SIZE + n * step,
  // and it is also the most by which a spawn can overshoot its spacing.
  const float step = speed * DT;
  for (size_t i = 0; i < spawned.size(); ++i) {
    const Spawned& spawn = spawned[i];
    const bool encounter =
        spawn.status == GeneratorStatus::Boss || spawn.status == GeneratorStatus::MiniBoss;
    // Every spawn stands just beyond the top edge of the screen as it was on that frame.
    EXPECT_NEAR(spawn.z,
                GamePlace::BLOCK_SIZE + CAMERA_SIZE + step * static_cast<float>(spawn.frame), 1e-2)
        << i;
    // Encounters follow a buffer, and the first formation after one does not wait for distance, so
    // neither has a spacing to check.
    if (encounter || i == 0 || spawned[i - 1].status == GeneratorStatus::Boss ||
        spawned[i - 1].status == GeneratorStatus::MiniBoss) {
      continue;  // the first of a run comes at once
    }
    const float offset = spawn.status == GeneratorStatus::StartFigure ? 12.0f : 8.0f;
    // Measured from the previous formation's last row to one block short of the new figure.
    const float gap = spawn.z - Block::SIZE - spawn.lastRowBeforeZ;
    EXPECT_GE(gap, offset - 1e-3) << i;
    // Distance is checked once a frame, so a formation comes on the first frame at or past its
    // offset. The gap can exceed the offset by less than one step.
    EXPECT_LT(gap, offset + step + 1e-3) << i;
  }

  // The field width follows the kind spawned.
  for (const Spawned& spawn : spawned) {
    const int width = spawn.status == GeneratorStatus::StartFigure  ? 5
                      : spawn.status == GeneratorStatus::BaseFigure ? 6
                      : spawn.status == GeneratorStatus::Boss       ? 7
                                                                    : 4;
    EXPECT_EQ(spawn.countBlock, width);
  }

  // Each buffer lasts 0.75 s, and each boss figure was spawned straight after it.
  for (size_t i = 0; i < changes.size(); ++i) {
    const GeneratorStatus status = changes[i].first;
    if (status != GeneratorStatus::BufferToBoss && status != GeneratorStatus::BufferToMiniBoss)
      continue;
    // A buffer must never be the last change; this also protects the i + 1 read below.
    ASSERT_LT(i + 1, changes.size());
    const int frames = changes[i + 1].second - changes[i].second;
    // 0.75 seconds at 60 frames a second is 45 frames. The two extra allow for float rounding and
    // for the frame on which the change takes effect.
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 47);
  }
  EXPECT_TRUE(log.Contains("Spawn mini boss!"));
  EXPECT_TRUE(log.Contains("Spawn  BOSS!"));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GeneratorTest, NothingSpawnsWhilePausedOutsidePlayOrWhileABossLives) {
  CreateGenerator();
  for (int i = 0; i < 120; ++i) Drive(30.0f);
  EXPECT_TRUE(spawned.empty()) << "the menu spawns nothing";

  Status().SetStatus(GameStatus::Status::Play);
  SetPaused(true);
  for (int i = 0; i < 120; ++i) Drive(30.0f);
  EXPECT_TRUE(spawned.empty()) << "nothing while paused";
  SetPaused(false);
  Drive(30.0f);
  // Exactly one: the frames spent in the menu and in the pause have not piled up into several
  // spawns.
  EXPECT_EQ(spawned.size(), 1u);

  // Up to the first buffer; then pausing holds the buffer's clock.
  while (frame < 5000 && changes.size() < 2) Drive(30.0f);
  // The first change is into BaseFigure and the second into the buffer, so two changes mean the
  // buffer has just begun.
  ASSERT_EQ(ChangeStatuses().back(), GeneratorStatus::BufferToMiniBoss);
  for (int i = 0; i < 20; ++i) Drive(30.0f);
  SetPaused(true);
  for (int i = 0; i < 300; ++i) Drive(30.0f);
  EXPECT_EQ(generator->CurrentStateStatus(), GeneratorStatus::BufferToMiniBoss);
  SetPaused(false);
  const size_t before = spawned.size();
  int waited = 0;
  while (generator->CurrentStateStatus() == GeneratorStatus::BufferToMiniBoss) {
    // The long boss life keeps the mini-boss alive on the frame it appears and through the rest of
    // the test.
    Drive(30.0f, 1000.0f);
    ++waited;
  }
  // About 45 - 20 = 25 frames should remain. Had the 300 paused frames counted, the buffer would
  // have ended at once; had the pause restarted the clock, it would have taken some 45.
  EXPECT_GE(waited, 24);
  EXPECT_LE(waited, 27) << "the 20 frames before the pause counted, the paused ones did not";
  ASSERT_EQ(spawned.size(), before + 1);
  EXPECT_EQ(spawned.back().status, GeneratorStatus::MiniBoss);
  EXPECT_TRUE(generator->IsBossLife());

  // The mini-boss lives: no formation, however far the player drives.
  for (int i = 0; i < 600; ++i) Drive(30.0f, 1000.0f);
  EXPECT_EQ(spawned.size(), before + 1);
}

TEST_F(GeneratorTest, BossFiguresGetTheirShareOfTheBlockHitPoints) {
  CreateGenerator();
  Status().SetStatus(GameStatus::Status::Play);
  while (frame < 5000 && spawned.size() < 11) Drive(30.0f, 1000.0f);
  // Ten formations and then the first mini-boss, which is therefore the last active figure.
  ASSERT_EQ(spawned.size(), 11u);
  auto* boss = dynamic_cast<TestBossFigure*>(generator->FiguresActive().back().Get());
  ASSERT_NE(boss, nullptr);
  // Reading the value after the spawn is sound because play time stands still in the buffer and
  // boss states, so it is what the generator used.
  const double blockHp = generator->GenerationBlockHP().CalcHP(1.0);
  // A mini-boss gets 66% of a block's hit points: with a block at 150 it would be given 99.
  EXPECT_NEAR(boss->givenHp, blockHp * 0.66, 1e-3);
  EXPECT_EQ(boss->givenComplexity, FigureComplexity::Easy);
  EXPECT_NEAR(boss->transform().position().y, 10.0f, 1e-5);
  // The figure took its body from the mini-boss pool and placed it one cell up the field.
  ASSERT_NE(boss->Boss(), nullptr);
  EXPECT_EQ(boss->Boss()->Tag(), PoolTag::MiniBoss);
  EXPECT_NEAR(glm::distance(boss->Boss()->transform().position(),
                            boss->transform().position() + glm::vec3(0.0f, 0.0f, Block::SIZE)),
              0.0f, 1e-4);
  // With no blocks of its own, the figure reports its body's position as its top.
  EXPECT_EQ(boss->TopPosition(), boss->Boss()->transform().position());
  EXPECT_EQ(boss->Blocks().size(), 0u) << "a boss is not one of the figure's blocks";
  // 100 is the level 1 value with no play time, so anything above it comes from the 1.02 growth.
  EXPECT_GT(blockHp, 100.0) << "the play timer ran during the formations";
}

TEST_F(GeneratorTest, PlayTimeStandsStillInTheBufferAndBossStates) {
  CreateGenerator();
  Status().SetStatus(GameStatus::Status::Play);
  while (frame < 5000 && changes.size() < 2) Drive(30.0f, 2.0f);
  ASSERT_EQ(generator->CurrentStateStatus(), GeneratorStatus::BufferToMiniBoss);
  // Taken on the frame that entered the buffer, so the exact comparison below covers the whole
  // buffer and the fight.
  const float atBuffer = GameTimer::TimePlay();
  EXPECT_GT(atBuffer, 1.0f);
  while (generator->CurrentStateStatus() != GeneratorStatus::BaseFigure) {
    Drive(30.0f, 2.0f);
    ASSERT_EQ(GameTimer::TimePlay(), atBuffer) << generator->FiguresActive().size();
  }
  Drive(30.0f);
  // The loop ends on the frame that returned to BaseFigure with the time still unchanged, so this
  // next frame must add exactly one DT.
  EXPECT_NEAR(GameTimer::TimePlay(), atBuffer + DT, 1e-5) << "counting again after the boss";
}

TEST_F(GeneratorTest, ComplexityStepsEvery150SpawnsOfAKindAndTheOrdinaryRunContinuesTheCount) {
  // A still screen and ordinary formations that may overlap: one spawn per frame.
  nlohmann::json fields = DefaultFields();
  // Far above the 320 spawns needed, so no boss interrupts the run.
  fields["_countFigureToBoss"] = 1000;
  // A negative offset is met without any movement, so every frame may spawn.
  fields["_baseFigure"]["Offset"] = -100.0;
  fields["_baseFigure"]["Figures"] = {"Short"};
  CreateGenerator(fields);
  std::vector<FigureComplexity> complexities;
  auto onSpawn = Generator::OnSpawnFigureEvent.Subscribe([&](GeneratorStatus) {
    complexities.push_back(
        dynamic_cast<RecordingFigure*>(generator->FiguresActive().back().Get())->givenComplexity);
  });
  // The opening formations keep their normal spacing, so the player drives until four are out and
  // then stands still.
  Status().SetStatus(GameStatus::Status::Play);
  while (frame < 2000 && complexities.size() < 320) Drive(complexities.size() < 4 ? 30.0f : 0.0f);
  // 320 passes both borders, at 150 and at 300, and leaves 20 spawns in the last band.
  ASSERT_EQ(complexities.size(), 320u);
  for (size_t i = 0; i < complexities.size(); ++i) {
    // Spawn i had CountSpawn i: the four opening formations, then the ordinary run from 4 on.
    const FigureComplexity expected = i < 150   ? FigureComplexity::Easy
                                      : i < 300 ? FigureComplexity::Average
                                                : FigureComplexity::Hard;
    ASSERT_EQ(complexities[i], expected) << i;
  }
}

TEST_F(GeneratorTest, FormationsPassedAreCountedOncePerFrameAndAgainFromOneAfterABoss) {
  CreateGenerator();
  Status().SetStatus(GameStatus::Status::Play);
  std::vector<int> reachFrames;
  auto onReach =
      Generator::OnPlayerReachFigure.Subscribe([&](int) { reachFrames.push_back(frame); });
  while (frame < 5000 && changes.size() < 4) Drive(30.0f);  // through the first mini-boss's death
  // The four changes are BaseFigure, BufferToMiniBoss, MiniBoss and BaseFigure again, so the
  // mini-boss is dead at this point.
  ASSERT_EQ(ChangeStatuses().back(), GeneratorStatus::BaseFigure);
  // One number for each of the ten formations before the mini-boss, with none skipped or repeated.
  std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(reached, expected) << "the boss figure is not counted";
  while (frame < 8000 && reached.size() < 11) Drive(30.0f);
  ASSERT_EQ(reached.size(), 11u);
  EXPECT_EQ(reached.back(), 1);
  // Strictly rising frames: two formations passed together would still be reported on separate
  // frames.
  for (size_t i = 1; i < reachFrames.size(); ++i) EXPECT_GT(reachFrames[i], reachFrames[i - 1]);
}

TEST_F(GeneratorTest, MenuClearsTheFieldAndANewLevelStartsAfresh) {
  CreateGenerator();
  Status().SetStatus(GameStatus::Status::Play);
  while (frame < 5000 && spawned.size() < 6) Drive(30.0f);
  ASSERT_FALSE(generator->FiguresActive().empty());
  // A copy of the list, because going to the menu empties the generator's own while the figures
  // must still be examined.
  std::vector<engine::Ref<FigureBase>> figures = generator->FiguresActive();

  Status().SetStatus(GameStatus::Status::Menu);
  EXPECT_TRUE(generator->FiguresActive().empty());
  EXPECT_EQ(GamePlace::CountBlock(), 5) << "the width of the opening run";
  Frame();
  for (const engine::Ref<FigureBase>& figure : figures) {
    // The reference must still be valid: figures are put back for reuse, not destroyed.
    ASSERT_TRUE(figure);
    EXPECT_FALSE(figure->gameObject().activeSelf()) << "back with its template's copies";
  }

  Status().SetStatus(GameStatus::Status::Play);
  // The state is already back at the opening run when Play begins, before any frame.
  EXPECT_EQ(generator->CurrentStateStatus(), GeneratorStatus::StartFigure);
  const size_t before = spawned.size();
  Drive(30.0f);
  ASSERT_EQ(spawned.size(), before + 1) << "the first formation of a level comes at once";
  EXPECT_EQ(spawned.back().status, GeneratorStatus::StartFigure);
}

TEST_F(GeneratorTest, ATemplateThatIsNoFigureIsReportedOncePerSlot) {
  // A prefab with nothing but a name, so its copy has no figure component for the generator to
  // use.
  WritePrefab("Bare", {{"name", "Bare"}});
  nlohmann::json fields = DefaultFields();
  fields["_startFigure"]["Figures"] = {"Bare"};
  fields["_startFigure"]["Offset"] = 12.0;
  CreateGenerator(fields);
  Frame();  // the copies made at set-up are in; the one of the bare template is gone
  Status().SetStatus(GameStatus::Status::Play);
  // Taken after the frame that settled the set-up copies, so any later growth comes from failed
  // spawns.
  const size_t objects = world.ObjectCount();
  for (int i = 0; i < 60; ++i) Drive(6.0f);  // 6 units: less than one offset
  // Exactly one error in 60 frames: a failed spawn uses up its slot, and the next try waits for a
  // further 12 units of driving.
  EXPECT_EQ(Errors(), std::vector<std::string>{"Generator, template \"Bare\" has no figure!"});
  EXPECT_TRUE(spawned.empty());
  EXPECT_EQ(world.ObjectCount(), objects) << "the useless copy is not left behind";
}

TEST_F(GeneratorTest, EmptyTemplateListsAreReportedAndSpawnNothing) {
  nlohmann::json fields = DefaultFields();
  fields["_boss"] = nlohmann::json::array();
  fields["_miniBoss"] = nlohmann::json::array();
  CreateGenerator(fields);
  // Both messages appear at creation, before play starts, and are not logged as errors, as the
  // last check shows.
  EXPECT_TRUE(log.Contains("Generator, _boss is empty"));
  EXPECT_TRUE(log.Contains("Generator, _miniBoss is empty"));
  Status().SetStatus(GameStatus::Status::Play);
  while (frame < 3000 && changes.size() < 2) Drive(30.0f);
  for (int i = 0; i < 300; ++i) Drive(30.0f);
  // With no template there is no boss whose death could end the state, so the generator waits here
  // and the count stays at the first ten formations.
  EXPECT_EQ(generator->CurrentStateStatus(), GeneratorStatus::MiniBoss);
  EXPECT_EQ(spawned.size(), 10u);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::testing
