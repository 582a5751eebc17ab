/*
 * Exercises the figure kinds on small prefabs written by the tests themselves, then the
 * generator's removal of figures. A typical test writes a prefab from rows of letters, places a
 * copy, calls Initialization with a base hit-point value and a complexity, and inspects the blocks
 * the figure took from the pools. Destroy hands the blocks back and empties the list, so tests
 * that look at blocks afterwards copy the references first. Movement and removal also depend on
 * the game status, the pause and the measured edges of the play field, which is why those tests
 * run frames between their steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "game/battlefield/BlockHP.h"
#include "game/battlefield/DefaultFigure.h"
#include "game/battlefield/FigureBase.h"
#include "game/battlefield/Generator.h"
#include "game/battlefield/LineFigure.h"
#include "game/battlefield/MoveLineFigure.h"
#include "tests/game/battlefield/BattlefieldFixture.h"

namespace game::testing {
namespace {

class FigureTest : public BattlefieldFixture {
 protected:
  static std::vector<ColorBlockType> Colors(const FigureBase& figure) {
    std::vector<ColorBlockType> colors;
    for (const engine::Ref<Block>& block : figure.Blocks()) colors.push_back(block->GetColor());
    return colors;
  }
  // Green has no array of its own in a draw: a cell is green when it is neither red nor orange.
  static int CountGreen(const std::array<bool, 5>& red, const std::array<bool, 5>& orange) {
    int green = 0;
    for (size_t i = 0; i < 5; ++i) green += !red[i] && !orange[i] ? 1 : 0;
    return green;
  }
};

TEST_F(FigureTest, CellsArePlacedOnTheGridAndTheTopIsTheFarthestRow) {
  WritePrefab("Two", FigurePrefab("Two", "DefaultFigure", 2, {{"Easy", {"R.O", ".G."}}}));
  auto* figure = Place<DefaultFigure>("Two", {1.0f, 0.0f, 20.0f});
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->TopPosition(), glm::vec3(1.0f, 0.0f, 20.0f)) << "its own place until filled";
  figure->Initialization(1000.0, FigureComplexity::Easy);
  ASSERT_EQ(figure->Blocks().size(), 3u);
  // Grid steps are 2.2 units. The three columns are centred on the figure, giving x offsets of
  // -2.2, 0 and 2.2, and the second row lies one step farther along z, at 20 + 2.2. Blocks are
  // listed row by row, and a dot produces none.
  const std::vector<glm::vec3> expected{
      {1.0f - 2.2f, 0.0f, 20.0f}, {1.0f + 2.2f, 0.0f, 20.0f}, {1.0f, 0.0f, 22.2f}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const glm::vec3 at = figure->Blocks()[i]->transform().position();
    EXPECT_NEAR(glm::distance(at, expected[i]), 0.0f, 1e-4) << i;
  }
  EXPECT_NEAR(figure->TopPosition().z, 22.2f, 1e-4);
  EXPECT_EQ(figure->SizeY(), 2);
}

TEST_F(FigureTest, CellsShareTheHitPointsByColourAndMultiplier) {
  WritePrefab("Shares", FigurePrefab("Shares", "DefaultFigure", 1, {{"Easy", {"ROG"}}}));
  auto* figure = Place<DefaultFigure>("Shares");
  figure->Initialization(1000.0, FigureComplexity::Easy);
  ASSERT_EQ(figure->Blocks().size(), 3u);
  EXPECT_EQ(Colors(*figure),
            (std::vector<ColorBlockType>{ColorBlockType::RED, ColorBlockType::ORANGE,
                                         ColorBlockType::GREEEN}));
  // The base value is not divided among the cells: each gets base × colour factor × its own
  // multiplier. Here 1000 × 2 for red, × 1 for orange and × 0.2 for green.
  EXPECT_EQ(figure->Blocks()[0]->MaxHP(), 2000.0);
  EXPECT_EQ(figure->Blocks()[1]->MaxHP(), 1000.0);
  EXPECT_EQ(figure->Blocks()[2]->MaxHP(), 200.0);

  nlohmann::json weak = FigurePrefab("Weak", "DefaultFigure", 1, {{"Easy", {"OO"}}});
  // Reaches into the first layout's second cell and must happen before the prefab is written.
  // Orange has factor 1, so this cell ends with 1000 × 1 × 0.25 = 250 while its neighbour keeps
  // 1000.
  weak["children"][0]["children"][1]["components"][0]["fields"]["_hpMultiplier"] = 0.25;
  WritePrefab("Weak", weak);
  auto* shared = Place<DefaultFigure>("Weak");
  shared->Initialization(1000.0, FigureComplexity::Easy);
  EXPECT_EQ(shared->Blocks()[0]->MaxHP(), 1000.0);
  EXPECT_EQ(shared->Blocks()[1]->MaxHP(), 250.0);
}

TEST_F(FigureTest, DefaultFigureTakesTheAskedComplexityElseAnEasyLayout) {
  WritePrefab("Graded",
              FigurePrefab("Graded", "DefaultFigure", 1,
                           {{"Easy", {"GGGGG"}}, {"Average", {"OOOO"}}, {"Easy", {"GGG"}}}));
  // The layouts differ in size (5, 4 and 3 cells), so the block count tells which one was picked.
  // The pick is random, hence the 40 copies: were both Easy layouts equally likely, missing one of
  // them would have a chance of about 1 in 2^39.
  std::set<size_t> easySizes;
  for (int i = 0; i < 40; ++i) {
    auto* hard = Place<DefaultFigure>("Graded");
    EXPECT_FALSE(hard->HavComplexity(FigureComplexity::Hard));
    hard->Initialization(100.0, FigureComplexity::Hard);
    easySizes.insert(hard->Blocks().size());
    for (ColorBlockType color : Colors(*hard)) EXPECT_EQ(color, ColorBlockType::GREEEN);
    hard->Destroy();
  }
  EXPECT_EQ(easySizes, (std::set<size_t>{3, 5})) << "both Easy layouts, never the Average one";

  auto* average = Place<DefaultFigure>("Graded");
  average->Initialization(100.0, FigureComplexity::Average);
  EXPECT_EQ(average->Blocks().size(), 4u);
}

TEST_F(FigureTest, LineColourDrawsFollowTheComplexity) {
  // The number of reds and greens, out of five cells, that a draw may have at each grade; the rest
  // are orange. Hard, for example, has no green, so 2 or 3 reds leave 3 or 2 oranges.
  const struct {
    FigureComplexity complexity;
    std::set<int> reds;
    std::set<int> greens;
  } cases[] = {
      {FigureComplexity::Hard, {2, 3}, {0}},
      {FigureComplexity::Average, {2, 3, 4}, {1}},
      {FigureComplexity::Easy, {0, 1}, {1, 2}},
  };
  for (const auto& c : cases) {
    std::set<int> reds;
    std::set<int> greens;
    std::set<size_t> redCells;
    for (int i = 0; i < 400; ++i) {
      const LineFigure::ColorDraw draw = LineFigure::DrawColors(c.complexity);
      int red = 0;
      for (size_t cell = 0; cell < 5; ++cell) {
        EXPECT_FALSE(draw.red[cell] && draw.orange[cell]);
        if (draw.red[cell]) redCells.insert(cell);
        red += draw.red[cell] ? 1 : 0;
      }
      reds.insert(red);
      greens.insert(CountGreen(draw.red, draw.orange));
    }
    const int complexity = static_cast<int>(c.complexity);
    // Comparing whole sets works in both directions: a count outside the range fails, and so does
    // an allowed count that did not turn up in 400 draws.
    EXPECT_EQ(reds, c.reds) << complexity;
    EXPECT_EQ(greens, c.greens) << complexity;
    // Easy is left out because the table limits it to one red at most, and the test makes no
    // demand on where that red may fall.
    if (c.complexity != FigureComplexity::Easy) {
      EXPECT_EQ(redCells.size(), 5u) << "any of the five may be red, " << complexity;
    }
  }
}

TEST_F(FigureTest, LineFigureIgnoresTheLayoutColoursAndLeavesCellsPastTheFifthGreen) {
  WritePrefab("Line7", FigurePrefab("Line7", "LineFigure", 1, {{"Hard", {"RRRRRRR"}}}));
  for (int i = 0; i < 30; ++i) {
    auto* line = Place<LineFigure>("Line7");
    line->Initialization(100.0, FigureComplexity::Hard);
    const std::vector<ColorBlockType> colors = Colors(*line);
    ASSERT_EQ(colors.size(), 7u);
    // The layout is all red, yet the colours come from the draw: at Hard none of the first five is
    // green, and cells 5 and 6, which the five-cell draw does not cover, are.
    EXPECT_EQ(std::count(colors.begin(), colors.begin() + 5, ColorBlockType::GREEEN), 0);
    EXPECT_EQ(colors[5], ColorBlockType::GREEEN);
    EXPECT_EQ(colors[6], ColorBlockType::GREEEN);
    for (size_t cell = 0; cell < colors.size(); ++cell) {
      // Hit points follow the drawn colour and not the layout's: from a base of 100, a red cell
      // has 200, an orange one 100 and a green one 20.
      EXPECT_EQ(line->Blocks()[cell]->MaxHP(), 100.0 * BlockHP::GetMultiplier(colors[cell]));
    }
    line->Destroy();
  }
  // Easy: one or two of the five green, whatever layout is asked for.
  auto* easy = Place<LineFigure>("Line7");
  easy->Initialization(100.0, FigureComplexity::Easy);
  const std::vector<ColorBlockType> colors = Colors(*easy);
  const auto green = std::count(colors.begin(), colors.begin() + 5, ColorBlockType::GREEEN);
  EXPECT_GE(green, 1);
  EXPECT_LE(green, 2);
}

TEST_F(FigureTest, MovingLineStartsWithItsExcessBehindAndSlidesOnlyWhilePlaying) {
  Frame();  // the field measured at its base width of 5 blocks
  ASSERT_EQ(GamePlace::CountBlock(), 5);
  WritePrefab("Move7", FigurePrefab("Move7", "MoveLineFigure", 1, {{"Easy", {"GGTGGGG"}}},
                                    {{"_speedMove", 3.0}}));
  WritePrefab("Move5", FigurePrefab("Move5", "MoveLineFigure", 1, {{"Easy", {"GGGGG"}}}));
  std::set<float> directions;
  for (int i = 0; i < 20; ++i) {
    auto* line = Place<MoveLineFigure>("Move7", {0.0f, 0.0f, 30.0f});
    line->Initialization(100.0, FigureComplexity::Easy);
    const float direction = line->Direction().x;
    directions.insert(direction);
    // Seven cells on a field of five leave an excess of two, and half of it, one step of 2.2, is
    // the shift against the direction. Moving right, the cells span -8.8 to 4.4, so the leading
    // end sits on the field's last column (2 × 2.2) and the excess trails behind.
    EXPECT_NEAR(line->transform().position().x, -direction * 2.2f, 1e-5);
    // The cells went along with the figure.
    EXPECT_NEAR(line->Blocks()[0]->transform().position().x, -3.0f * 2.2f - direction * 2.2f, 1e-4);
    line->Destroy();
    engine::Destroy(&line->gameObject());
  }
  EXPECT_EQ(directions, (std::set<float>{-1.0f, 1.0f}));

  auto* fits = Place<MoveLineFigure>("Move5");
  fits->Initialization(100.0, FigureComplexity::Easy);
  // With no excess the shift is 0 whichever direction was drawn, so one copy is enough.
  EXPECT_NEAR(fits->transform().position().x, 0.0f, 1e-6) << "a line as wide as the field";

  auto* line = Place<MoveLineFigure>("Move7");
  line->Initialization(100.0, FigureComplexity::Easy);
  // The layout has a T at index 2, but a moving line takes that cell from the Block pool as well;
  // a DefaultFigure would take it from the Tank pool.
  for (const engine::Ref<Block>& block : line->Blocks()) {
    EXPECT_EQ(block->Tag(), PoolTag::Block) << "always cubes";
  }
  const float start = line->transform().position().x;
  Frames(60);
  EXPECT_NEAR(line->transform().position().x, start, 1e-6) << "still in the menu";
  Status().SetStatus(GameStatus::Status::Play);
  Frames(60);
  EXPECT_NEAR(line->transform().position().x, start + line->Direction().x * 3.0f, 1e-3);
  SetPaused(true);
  Frames(60);
  // The status is still Play here, so the pause alone must hold the line where it was.
  EXPECT_NEAR(line->transform().position().x, start + line->Direction().x * 3.0f, 1e-3);
}

TEST_F(FigureTest, WhichFiguresStillMove) {
  WritePrefab("Tanks", FigurePrefab("Tanks", "DefaultFigure", 2, {{"Easy", {"TG", "GG"}}}));
  WritePrefab("MoveTank", FigurePrefab("MoveTank", "MoveLineFigure", 1, {{"Easy", {"GTG"}}}));
  // A frame has to pass before the bottom border is read, so that the play field has been
  // measured.
  Frame();
  const float bottom = GamePlace::GetBottomBorder();

  auto* figure = Place<DefaultFigure>("Tanks", {0.0f, 0.0f, bottom + 10.0f});
  figure->Initialization(100.0, FigureComplexity::Easy);
  Block* tank = figure->Blocks()[0].Get();
  ASSERT_EQ(tank->TankType(), TankType::TANK_BLOCK);
  EXPECT_EQ(tank->Tag(), PoolTag::Tank);
  EXPECT_TRUE(figure->IsMoving());
  // A tank counts as gone once it is a full block, 2.2 units, below the bottom edge; 2.1 and 2.3
  // probe either side of that limit.
  tank->transform().SetPosition({0.0f, 0.0f, bottom - 2.1f});
  EXPECT_TRUE(figure->IsMoving()) << "not yet fully off the screen";
  tank->transform().SetPosition({0.0f, 0.0f, bottom - 2.3f});
  EXPECT_FALSE(figure->IsMoving()) << "driven past the bottom edge";
  // Brought back above the edge first, so that its death is the only thing left that can stop the
  // figure from counting as moving.
  tank->transform().SetPosition({0.0f, 0.0f, bottom + 5.0f});
  tank->TakeDamage(1e9, false, AbilityType::None);
  EXPECT_FALSE(figure->IsMoving()) << "a dead tank does not drive";

  auto* line = Place<MoveLineFigure>("MoveTank", {0.0f, 0.0f, bottom - 50.0f});
  line->Initialization(100.0, FigureComplexity::Easy);
  EXPECT_TRUE(line->IsMoving()) << "a moving line with a live tank cell, wherever it is";
  // Index 1 is the T. The two green cells stay alive, which shows that ordinary blocks do not keep
  // a line moving.
  line->Blocks()[1]->TakeDamage(1e9, false, AbilityType::None);
  EXPECT_FALSE(line->IsMoving());
}

TEST_F(FigureTest, DestroyReturnsEveryBlockDeadOrAliveToItsPool) {
  WritePrefab("Mixed", FigurePrefab("Mixed", "DefaultFigure", 1, {{"Easy", {"RTG"}}}));
  auto* figure = Place<DefaultFigure>("Mixed");
  figure->Initialization(100.0, FigureComplexity::Easy);
  // A copy of the list, since Destroy empties the figure's own. Block 0 dies first so that a dead
  // block and two live ones are returned together.
  const std::vector<engine::Ref<Block>> blocks = figure->Blocks();
  blocks[0]->TakeDamage(1e9, false, AbilityType::None);
  figure->Destroy();
  EXPECT_TRUE(figure->Blocks().empty());
  engine::Destroy(&figure->gameObject());
  Frame();
  for (const engine::Ref<Block>& block : blocks) {
    ASSERT_TRUE(block) << "the figure's destruction does not take its blocks along";
    EXPECT_FALSE(block->gameObject().activeSelf());
    // Without a parent the blocks are no longer part of the figure's hierarchy, which lets them
    // outlive its object.
    EXPECT_EQ(block->transform().parent(), nullptr);
  }
  // R and G share the Block pool, and the live green cell, index 2, is expected to be handed out
  // before the dead red one. The T comes back from the Tank pool.
  EXPECT_EQ(PoolManager::TakeFromPool(PoolTag::Block), static_cast<IPoolObj*>(blocks[2].Get()));
  EXPECT_EQ(PoolManager::TakeFromPool(PoolTag::Tank), static_cast<IPoolObj*>(blocks[1].Get()));
}

// The generator removes figures that fell below the screen, unless a tank of theirs still drives.
class FigureRemovalTest : public FigureTest {
 protected:
  // The start run names a single template, so the first figure on the field is certain to be Tanks
  // with its T as block 0, which the removal test relies on.
  FigureRemovalTest() {
    WritePrefab("Tanks", FigurePrefab("Tanks", "DefaultFigure", 2, {{"Easy", {"TG", "GG"}}}));
    WritePrefab("Plain", FigurePrefab("Plain", "DefaultFigure", 1, {{"Easy", {"RGO"}}}));
    generator =
        Add<Generator>("Generator", {{"_dontDestroyOnLoad", false},
                                     {"player", "Player"},
                                     {"_countStartFigure", 2},
                                     {"_startFigure", {{"Figures", {"Tanks"}}}},
                                     {"_baseFigure", {{"Figures", {"Plain"}}, {"Offset", 1000.0}}},
                                     {"_miniBoss", {"Tanks"}},
                                     {"_boss", {"Tanks"}}});
  }
  Generator* generator = nullptr;
};

TEST_F(FigureRemovalTest, FiguresBelowTheScreenGoUnlessALiveTankCanStillDrive) {
  Status().SetStatus(GameStatus::Status::Play);
  Frame();
  ASSERT_EQ(generator->FiguresActive().size(), 1u);
  FigureBase* figure = generator->FiguresActive()[0].Get();
  Block* tank = figure->Blocks()[0].Get();
  const float top = figure->TopPosition().z;

  // The screen passes the figure; its tank "drives" along with the screen.
  const float past = top + 2.2f + CAMERA_SIZE + 1.0f;
  Advance(past);
  // Left at its cell, the tank would be far below the bottom edge and no longer count as driving,
  // and the figure would be removed in the next frame.
  tank->transform().SetPosition({0.0f, 0.0f, past});
  Frame();
  ASSERT_GT(GamePlace::GetBottomBorder(), figure->TopPosition().z + 2.2f);
  ASSERT_EQ(generator->FiguresActive().size(), 2u) << "the next formation came";
  EXPECT_EQ(generator->FiguresActive()[0].Get(), figure) << "kept for its tank";

  tank->TakeDamage(1e9, false, AbilityType::None);
  // Both are taken before the frame that removes the figure: its block list is emptied then, and
  // the reference lets the test see that the object itself still exists.
  const std::vector<engine::Ref<Block>> blocks = figure->Blocks();
  engine::Ref<FigureBase> gone(figure);
  Frame();
  // The list closes up after the removal, so the formation that came second now stands at index 0.
  EXPECT_NE(generator->FiguresActive()[0].Get(), gone.Get());
  ASSERT_TRUE(gone);
  EXPECT_FALSE(gone->gameObject().activeSelf()) << "back with its template's copies";
  for (const engine::Ref<Block>& block : blocks) {
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->gameObject().activeSelf()) << "back in its pool";
  }
}

TEST_F(FigureRemovalTest, MenuReturnsEveryBlockAndEveryFigure) {
  Status().SetStatus(GameStatus::Status::Play);
  Frame();
  Advance(20.0f);  // the next formation comes, the first is still on the screen
  Frame();
  ASSERT_EQ(generator->FiguresActive().size(), 2u);
  // The list is copied, along with the blocks of both figures, because going to the menu empties
  // the generator's list and each figure's own. Neither figure has left the screen, so it is the
  // change of status that clears them.
  std::vector<engine::Ref<FigureBase>> figures = generator->FiguresActive();
  std::vector<engine::Ref<Block>> blocks;
  for (const auto& figure : figures) {
    blocks.insert(blocks.end(), figure->Blocks().begin(), figure->Blocks().end());
  }
  Status().SetStatus(GameStatus::Status::Menu);
  Frame();
  EXPECT_TRUE(generator->FiguresActive().empty());
  for (const auto& figure : figures) {
    ASSERT_TRUE(figure);
    EXPECT_FALSE(figure->gameObject().activeSelf());
  }
  for (const engine::Ref<Block>& block : blocks) {
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->gameObject().activeSelf());
  }
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::testing
