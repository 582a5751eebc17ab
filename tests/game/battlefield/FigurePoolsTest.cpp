// A formation the generator uses again must come back as a new one would: a copy that kept
// anything of its last time on the field (its blocks, its top cell, its boss, its slide, its
// place, a block's damage colour or blink) would play differently from a copy made anew.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/battlefield/FigurePools.h"
#include "game/battlefield/MoveLineFigure.h"
#include "game/frame/ColorsData.h"
#include "tests/game/battlefield/BattlefieldFixture.h"

namespace game::testing {
namespace {

// What a player would see of a figure right after it was filled.
struct FilledFigure {
  struct Cell {
    glm::vec3 position;
    ColorBlockType color;
    double hp;
    double maxHp;
    engine::Color drawn;
    float emission;
    bool live;
  };
  glm::vec3 position;
  glm::vec3 top;
  bool moving;
  std::vector<Cell> cells;
};

FilledFigure Look(FigureBase& figure) {
  FilledFigure look{figure.transform().position(), figure.TopPosition(), figure.IsMoving(), {}};
  for (const engine::Ref<Block>& held : figure.Blocks()) {
    Block& block = *held;
    const engine::Material& material = block.transform()
                                           .Find("Live")
                                           ->gameObject()
                                           .GetComponent<engine::MeshRenderer>()
                                           ->drawnMaterial();
    look.cells.push_back({block.transform().position(), block.GetColor(), block.HP(), block.MaxHP(),
                          material.color, material.emissionForce(), block.isLife()});
  }
  return look;
}

void ExpectSame(const FilledFigure& reused, const FilledFigure& fresh) {
  EXPECT_EQ(reused.position, fresh.position);
  EXPECT_EQ(reused.top, fresh.top);
  EXPECT_EQ(reused.moving, fresh.moving);
  ASSERT_EQ(reused.cells.size(), fresh.cells.size());
  for (size_t i = 0; i < fresh.cells.size(); ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    const FilledFigure::Cell& a = reused.cells[i];
    const FilledFigure::Cell& b = fresh.cells[i];
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.hp, b.hp);
    EXPECT_EQ(a.maxHp, b.maxHp);
    EXPECT_EQ(a.drawn, b.drawn);
    EXPECT_EQ(a.emission, b.emission);
    EXPECT_EQ(a.live, b.live);
  }
}

class FigurePoolsTest : public BattlefieldFixture {
 protected:
  // The grades' looks, which every spawn gives its blocks.
  FigurePoolsTest() {
    Add<ColorsData>("Colors", {{"_dontDestroyOnLoad", false},
                               {"_materialHard", {{"color", {1.0, 0.0, 0.0, 1.0}}}},
                               {"_materialMid", {{"color", {1.0, 0.5, 0.0, 1.0}}}},
                               {"_materialEasy", {{"color", {0.0, 1.0, 0.0, 1.0}}}}});
  }

  // Plays a figure hard: every cell hit (the first to death, the last left mid-blink), a second
  // of play (a moving line slides), and off the field with its boss still alive.
  void WearOut(FigureBase& figure) {
    figure.Initialization(500.0, FigureComplexity::Easy);
    Status().SetStatus(GameStatus::Status::Play);
    for (const engine::Ref<Block>& block : figure.Blocks()) {
      block->TakeDamage(block == figure.Blocks().front() ? 1e9 : 7.0, false, AbilityType::None);
    }
    Frames(60);
    for (const engine::Ref<Block>& block : figure.Blocks()) {
      block->TakeDamage(3.0, false, AbilityType::None);
    }
    Frame();
    Status().SetStatus(GameStatus::Status::Menu);
    figure.Destroy();
  }
};

TEST_F(FigurePoolsTest, ACopyUsedAgainIsFilledExactlyAsANewCopy) {
  struct Case {
    const char* type;
    std::vector<Layout> layouts;
  };
  const Case cases[] = {
      {"DefaultFigure", {{"Easy", {"RT.", ".GO"}}, {"Easy", {"GGG"}}}},
      {"LineFigure", {{"Easy", {"GGGGGG"}}}},
      {"MoveLineFigure", {{"Easy", {"GGGGGGG"}}}},
      {"FigureBoss", {{"Easy", {"G"}}}},
  };
  const glm::vec3 firstPlace(4.0f, 0.0f, 40.0f);
  const glm::vec3 place(0.0f, 0.0f, 30.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string name = std::string(c.type) + "Copy";
    WritePrefab(name, FigurePrefab(name, c.type, 2, c.layouts));
    const engine::Prefab prefab = content.LoadPrefab(name);

    constexpr uint64_t SEED = 17;
    engine::Random::InitState(SEED);
    auto* fresh = Place<FigureBase>(name, place);
    ASSERT_NE(fresh, nullptr);
    fresh->Initialization(500.0, FigureComplexity::Easy);
    const FilledFigure expected = Look(*fresh);
    fresh->Destroy();
    engine::Destroy(&fresh->gameObject());
    Frame();

    FigurePools pools;
    pools.Fill({prefab}, 1);
    FigureBase* used = pools.Take(prefab, firstPlace);
    ASSERT_NE(used, nullptr);
    WearOut(*used);
    pools.Return(*used);
    Frame();
    EXPECT_FALSE(used->gameObject().activeSelf()) << "off the field while it waits";

    FigureBase* again = pools.Take(prefab, place);
    ASSERT_EQ(again, used) << "the same copy, used again";
    EXPECT_TRUE(again->gameObject().activeInHierarchy());
    EXPECT_TRUE(again->Blocks().empty());
    EXPECT_EQ(again->TopPosition(), place) << "its own place until filled";
    EXPECT_FALSE(again->IsMoving());
    if (auto* line = dynamic_cast<MoveLineFigure*>(again)) {
      EXPECT_EQ(line->Direction(), glm::vec3(1.0f, 0.0f, 0.0f));
    }
    engine::Random::InitState(SEED);
    again->Initialization(500.0, FigureComplexity::Easy);
    ExpectSame(Look(*again), expected);

    again->Destroy();
    pools.Clear();
    Frame();
  }
}

}  // namespace
}  // namespace game::testing
