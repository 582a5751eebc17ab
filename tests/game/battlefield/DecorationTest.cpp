/*
 * Runs a GeneratorDecoration frame by frame and checks where its pieces appear, when they are
 * replaced and when they are hidden. CreateSpawner adds the generator, a few frames let it fill,
 * Advance moves the screen along z, and the next Frame lets the generator react before Live reads
 * the pieces back. The borders come from GamePlace's static state and are read anew at each call,
 * so expected places follow the field as it stands after the latest frame. Pieces are replaced
 * while the game is in play and not paused, so a test sets the status before it advances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/battlefield/Decoration.h"
#include "game/battlefield/Generator.h"
#include "game/battlefield/GeneratorDecoration.h"
#include "game/combat/PoolManager.h"
#include "tests/game/battlefield/BattlefieldFixture.h"

namespace game::testing {
namespace {

constexpr int DECOR_COUNT = 10;
// A share of the field's width, not a distance: Strip() multiplies it by the width between the
// borders.
constexpr float DECOR_SIDE_WIDTH = 0.1f;

class DecorationTest : public BattlefieldFixture {
 protected:
  // Must run before Live(), which reads through the spawner pointer set here. A count of 0 still
  // leaves the pools usable, which the hand-out test relies on.
  GeneratorDecoration* CreateSpawner(int count = DECOR_COUNT) {
    spawner = Add<GeneratorDecoration>("Decoration", {{"_dontDestroyOnLoad", false},
                                                      {"_tags", {"Fence", "Rocke", "Grass"}},
                                                      {"_count", count},
                                                      {"_sideWidth", DECOR_SIDE_WIDTH}});
    return spawner;
  }

  // Keeps the generator's own order, so two results can be compared as whole lists. The pointers
  // are borrowed, and a null one is passed on for the tests to catch.
  std::vector<Decoration*> Live() const {
    std::vector<Decoration*> live;
    for (const engine::Ref<Decoration>& held : spawner->Decorations()) live.push_back(held.Get());
    return live;
  }

  static float Left() { return GamePlace::GetLeftBorder(); }
  static float Right() { return GamePlace::GetRightBorder(); }
  // With borders at -5 and 5 the strip is 0.1 * 10 = 1 unit wide on either side.
  static float Strip() { return DECOR_SIDE_WIDTH * (Right() - Left()); }
  static float X(const Decoration& piece) { return piece.transform().position().x; }
  static float Z(const Decoration& piece) { return piece.transform().position().z; }

  // Beside the lanes, within its strip, its whole radius clear of them.
  static bool BesideTheLanes(const Decoration& piece) {
    // With borders at -5 and 5, a radius of 0.5 and a strip of 1, x may lie in -6.5 to -5.5 or in
    // 5.5 to 6.5. The tolerance e absorbs float rounding at the ends.
    const float x = X(piece);
    const float r = piece.Radius();
    const float e = 1e-4f;
    const bool left = x <= Left() - r + e && x >= Left() - r - Strip() - e;
    const bool right = x >= Right() + r - e && x <= Right() + r + Strip() + e;
    return left || right;
  }

  // New this frame: not live last frame, or taken back out of its pool at once, 5 units
  // beyond the top of the screen.
  static bool JustSpawned(const Decoration& piece, const std::set<const Decoration*>& previous) {
    // The pointer alone is not enough, because a pool can hand out a piece in the same frame it
    // came back. The exact comparison works while the screen moves on each frame: a piece spawned
    // earlier then stands below the current spawn line.
    return !previous.contains(&piece) ||
           Z(piece) == GamePlace::GetDistanceStart() + GeneratorDecoration::OFF_SCREEN;
  }

  // Reads each look's own flag, so a piece that is hidden as a whole still counts its chosen look.
  // The prefab must have children A, B and C, since the result of Find is used directly.
  static int LooksAwake(const Decoration& piece) {
    int awake = 0;
    for (const char* look : {"A", "B", "C"}) {
      if (piece.transform().Find(look)->gameObject().activeSelf()) ++awake;
    }
    return awake;
  }

  GeneratorDecoration* spawner = nullptr;
};

TEST_F(DecorationTest, FirstFillPutsTheCountInTheOuterHalfOfTheRightStripOnScreen) {
  CreateSpawner();
  Frames(5);
  const std::vector<Decoration*> live = Live();
  ASSERT_EQ(live.size(), static_cast<size_t>(DECOR_COUNT));
  for (const Decoration* piece : live) {
    ASSERT_NE(piece, nullptr);
    // With the right border at 5, a radius of 0.5 and a strip of 1, the first fill lands between x
    // = 6 and x = 6.5.
    EXPECT_GE(X(*piece), Right() + piece->Radius() + Strip() / 2.0f - 1e-4f);
    EXPECT_LE(X(*piece), Right() + piece->Radius() + Strip() + 1e-4f);
    EXPECT_GE(Z(*piece), GamePlace::GetBottomBorder());
    EXPECT_LE(Z(*piece), GamePlace::GetDistanceStart());
    EXPECT_EQ(piece->transform().position().y, 0.0f);
    EXPECT_TRUE(piece->gameObject().activeSelf());
    EXPECT_EQ(LooksAwake(*piece), 1);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DecorationTest, CountHoldsBesideTheLanesAsThePlayerDrivesWithoutTheGamesRandomSource) {
  CreateSpawner();
  Frames(5);
  Status().SetStatus(GameStatus::Status::Play);
  // Taken after the first fill, so the comparison at the end covers the spawns made during the
  // drive.
  const uint64_t gameRandom = engine::Random::source().state();
  std::set<const Decoration*> previous;
  for (const Decoration* piece : Live()) previous.insert(piece);
  std::set<const Decoration*> distinct = previous;
  int spawns = 0;
  int leftSpawns = 0;
  int rightSpawns = 0;
  for (int frame = 0; frame < 1200; ++frame) {
    // The screen has to move before the frame runs, because the generator judges the pieces
    // against the borders of that frame.
    Advance(30.0f * DT);
    Frame();
    const std::vector<Decoration*> live = Live();
    ASSERT_EQ(live.size(), static_cast<size_t>(DECOR_COUNT)) << frame;
    std::set<const Decoration*> now;
    for (const Decoration* piece : live) {
      ASSERT_NE(piece, nullptr);
      now.insert(piece);
      distinct.insert(piece);
      EXPECT_TRUE(BesideTheLanes(*piece)) << frame << " x " << X(*piece);
      // A piece may trail up to OFF_SCREEN below the bottom edge before it has to be gone.
      EXPECT_GE(Z(*piece) + GeneratorDecoration::OFF_SCREEN, GamePlace::GetBottomBorder());
      EXPECT_EQ(LooksAwake(*piece), 1);
      if (!JustSpawned(*piece, previous)) continue;
      ++spawns;
      (X(*piece) < 0.0f ? leftSpawns : rightSpawns) += 1;
      EXPECT_NEAR(Z(*piece), GamePlace::GetDistanceStart() + GeneratorDecoration::OFF_SCREEN, 1e-3);
      // Its side and its turn come from the same draw.
      const float turn = piece->Across() * 360.0f;
      // A turn about the y axis points forward at (sin, 0, cos). For example, Across() of 0.25
      // gives 90 degrees and a forward of (1, 0, 0).
      const glm::vec3 forward = piece->transform().forward();
      EXPECT_NEAR(forward.x, std::sin(glm::radians(turn)), 1e-3) << turn;
      EXPECT_NEAR(forward.z, std::cos(glm::radians(turn)), 1e-3) << turn;
    }
    // Replaced rather than merged, so a piece that waited in its pool for a frame counts as a new
    // spawn when it returns.
    previous = now;
  }
  EXPECT_GT(spawns, 150);
  // A quarter is half of what an even split would give, which leaves room for chance while still
  // catching a generator that favours one side.
  EXPECT_GT(leftSpawns, spawns / 4);
  EXPECT_GT(rightSpawns, spawns / 4);
  // What left the field came back from its pool: no pool ever needed more than the count.
  EXPECT_LE(distinct.size(), static_cast<size_t>(3 * DECOR_COUNT));
  // An unchanged state shows that the decoration spawns drew nothing from the shared random
  // source, so they cannot shift the game's own random sequence.
  EXPECT_EQ(engine::Random::source().state(), gameRandom);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DecorationTest, PiecesMoreThan5BelowTheScreenAreReplacedBeyondTheTopInTheSameFrame) {
  CreateSpawner();
  Frames(5);
  Status().SetStatus(GameStatus::Status::Play);
  Frame();
  const std::vector<Decoration*> live = Live();
  const Decoration* lowest =
      *std::min_element(live.begin(), live.end(),
                        [](const Decoration* a, const Decoration* b) { return Z(*a) < Z(*b); });
  // The screen jumps so that the lowest piece ends 5.1 below its bottom edge.
  const float bottom = Z(*lowest) + 5.1f;
  std::map<const Decoration*, float> staying;
  int passing = 0;
  for (const Decoration* piece : live) {
    // The same limit the generator is held to. With the lowest piece at z = 2, bottom is 7.1: that
    // piece passes because 7 < 7.1, while one at z = 3 stays because 8 is not below it. The lowest
    // piece therefore makes passing at least 1.
    if (Z(*piece) + GeneratorDecoration::OFF_SCREEN < bottom) {
      ++passing;
    } else {
      staying[piece] = Z(*piece);
    }
  }
  // Advance takes a distance, not a target, hence the difference from the current bottom edge.
  Advance(bottom - GamePlace::GetBottomBorder());

  Frame();
  ASSERT_NEAR(GamePlace::GetBottomBorder(), bottom, 1e-3);
  const float top = GamePlace::GetDistanceStart() + GeneratorDecoration::OFF_SCREEN;
  const std::vector<Decoration*> after = Live();
  ASSERT_EQ(after.size(), static_cast<size_t>(DECOR_COUNT));
  int spawned = 0;
  for (const Decoration* piece : after) {
    // Replacements sit exactly on the spawn line, so equality tells them from the pieces that
    // stayed. Comparing pointers would not, since a replacement may be a reused piece.
    if (Z(*piece) == top) {
      ++spawned;
    } else {
      ASSERT_TRUE(staying.contains(piece));
      EXPECT_EQ(Z(*piece), staying[piece]);
    }
  }
  EXPECT_GE(passing, 1);
  EXPECT_EQ(spawned, passing);
  EXPECT_EQ(after.size() - static_cast<size_t>(spawned), staying.size());
}

// Out of play: in the menu (false) or paused in play (true).
class DecorationOutOfPlayTest : public DecorationTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(DecorationOutOfPlayTest, NothingLeavesOrSpawns) {
  CreateSpawner();
  Frames(5);
  if (GetParam()) {
    Status().SetStatus(GameStatus::Status::Play);
    SetPaused(true);
  }
  const std::vector<Decoration*> before = Live();
  std::vector<float> places;
  for (const Decoration* piece : before) places.push_back(Z(*piece));
  // The screen leaves every piece far behind.
  Advance(100.0f);
  // Many frames are run so that a delayed reaction would show as well as an immediate one.
  Frames(30);
  // Compares pointers and order, so even a swap of one piece for another at the same place would
  // fail.
  EXPECT_EQ(Live(), before);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Z(*before[i]), places[i]);
}

INSTANTIATE_TEST_SUITE_P(MenuOrPaused, DecorationOutOfPlayTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // The returned text becomes part of the test's name, so it has to be
                           // unique per value and free of spaces.
                           return info.param ? "Paused" : "InTheMenu";
                         });

TEST_F(DecorationTest, TempPauseHidesThePiecesSpawnedInTheNextTwoSecondsOfPlay) {
  // The pause is requested from the formation generator but read back from the decoration spawner,
  // so this also covers the link between the two.
  Generator* generator =
      Add<Generator>("Generator", {{"_dontDestroyOnLoad", false}, {"isBossOnly", true}});
  CreateSpawner();
  Frames(5);
  Status().SetStatus(GameStatus::Status::Play);
  generator->TempPause();
  EXPECT_TRUE(log.Contains("Decor pause!"));
  EXPECT_EQ(spawner->HideTime(), GeneratorDecoration::HIDE_SECONDS);
  // Paused time does not count.
  SetPaused(true);
  Frames(60);
  EXPECT_EQ(spawner->HideTime(), GeneratorDecoration::HIDE_SECONDS);
  SetPaused(false);

  std::set<const Decoration*> previous;
  for (const Decoration* piece : Live()) previous.insert(piece);
  std::set<const Decoration*> hidden;
  int hiddenSpawns = 0;
  int shownSpawns = 0;
  int playFrames = 0;
  for (int frame = 0; frame < 400; ++frame) {
    Advance(30.0f * DT);
    Frame();
    ++playFrames;
    std::set<const Decoration*> now;
    for (const Decoration* piece : Live()) {
      now.insert(piece);
      if (!JustSpawned(*piece, previous)) {
        // A piece keeps what it was given at its spawn for as long as it lives.
        EXPECT_EQ(piece->gameObject().activeSelf(), !hidden.contains(piece));
        continue;
      }
      // The old mark has to go before the new state is judged. A piece hidden in one life and
      // shown in the next would otherwise still be expected to be inactive.
      hidden.erase(piece);
      // Read after the frame, so pieces spawned in the very frame the time runs out are expected
      // to be shown.
      if (spawner->HideTime() > 0.0f) {
        EXPECT_FALSE(piece->gameObject().activeSelf()) << frame;
        hidden.insert(piece);
        ++hiddenSpawns;
      } else {
        EXPECT_TRUE(piece->gameObject().activeSelf()) << frame;
        ++shownSpawns;
      }
    }
    previous = now;
    if (spawner->HideTime() > 0.0f) {
      EXPECT_NEAR(spawner->HideTime(), GeneratorDecoration::HIDE_SECONDS - playFrames * DT, 1e-3);
    }
  }
  EXPECT_GT(hiddenSpawns, 0);
  EXPECT_GT(shownSpawns, 0);
}

TEST_F(DecorationTest, PiecesMoveWithTheLanesWhenTheFieldWidensOrNarrows) {
  CreateSpawner();
  Frames(5);
  // The field first widens and then narrows, with the pieces carried over from one size to the
  // next.
  for (const float size : {14.0f, 7.0f}) {
    SCOPED_TRACE(size);
    const float leftBefore = Left();
    std::map<const Decoration*, float> zBefore;
    for (const Decoration* piece : Live()) zBefore[piece] = Z(*piece);
    camera->SetOrthographicSize(size);
    Frame();
    // Without a changed border the checks below would pass even if the pieces were never moved.
    ASSERT_NE(Left(), leftBefore);
    for (const Decoration* piece : Live()) {
      EXPECT_TRUE(BesideTheLanes(*piece)) << X(*piece);
      EXPECT_EQ(Z(*piece), zBefore[piece]);
      // The place is derived again from the piece's stored Across() and radius, so repeated
      // resizing cannot add up to a drift.
      EXPECT_NEAR(
          X(*piece),
          GeneratorDecoration::SideX(piece->Across(), piece->Radius(), Left(), Right(), Strip()),
          1e-4);
    }
  }
}

TEST_F(DecorationTest, TheMenuKeepsThePiecesAndANewLevelTopsUpOnlyWhatIsMissing) {
  CreateSpawner();
  Frames(5);
  Status().SetStatus(GameStatus::Status::Play);
  for (int frame = 0; frame < 120; ++frame) {
    Advance(30.0f * DT);
    Frame();
  }
  Status().SetStatus(GameStatus::Status::Menu);
  Frame();
  const std::vector<Decoration*> kept = Live();
  ASSERT_EQ(kept.size(), static_cast<size_t>(DECOR_COUNT));
  std::map<const Decoration*, glm::vec3> places;
  for (const Decoration* piece : kept) places[piece] = piece->transform().position();
  for (size_t i = 0; i < 3; ++i) {
    places.erase(kept[i]);  // its memory may hold a new piece later
    engine::Destroy(&kept[i]->gameObject());
  }
  // Lets the destruction take effect before the new level counts its pieces.
  Frame();

  Status().SetStatus(GameStatus::Status::Play);
  SetPaused(true);  // so that only the new level's fill acts
  Frames(5);
  const std::vector<Decoration*> live = Live();
  ASSERT_EQ(live.size(), static_cast<size_t>(DECOR_COUNT));
  int topped = 0;
  for (const Decoration* piece : live) {
    // Seven of the ten kept pieces are still in the map, so the three not found there must come
    // from the top-up.
    if (places.contains(piece)) {
      EXPECT_EQ(piece->transform().position(), places[piece]);
      continue;
    }
    ++topped;
    EXPECT_GE(X(*piece), Right() + piece->Radius() + Strip() / 2.0f - 1e-4f);
    EXPECT_GE(Z(*piece), GamePlace::GetBottomBorder());
    EXPECT_LE(Z(*piece), GamePlace::GetDistanceStart());
  }
  EXPECT_EQ(topped, 3);
}

TEST_F(DecorationTest, EachHandOutWakesOneLookDrawnEvenlyAndAReturnPutsItToSleep) {
  // With a count of 0 the generator holds no pieces of its own, so the hand-outs below are the
  // test's alone.
  CreateSpawner(0);
  Frame();
  std::map<std::string, int> shown;
  for (int i = 0; i < 300; ++i) {
    auto* piece = dynamic_cast<Decoration*>(PoolManager::TakeFromPool(PoolTag::Fence));
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(LooksAwake(*piece), 1);
    for (const char* look : {"A", "B", "C"}) {
      if (piece->transform().Find(look)->gameObject().activeSelf()) ++shown[look];
    }
    PoolManager::ReturnedToPool(*piece);
    EXPECT_EQ(LooksAwake(*piece), 0);
  }
  // An even draw gives about 100 of 300 to each look with a standard deviation near 8, so a count
  // of 60 or less is far outside chance.
  for (const char* look : {"A", "B", "C"}) EXPECT_GT(shown[look], 60) << look;
}

}  // namespace
}  // namespace game::testing
