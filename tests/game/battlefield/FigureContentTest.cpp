// The formations that ship with the game: every template the game scene's generator names loads,
// fills from the real block and tank prefabs, fits the width of its run and has a weak column to
// aim for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/content/Content.h"
#include "game/battlefield/BlockHP.h"
#include "game/battlefield/DefaultFigure.h"
#include "game/battlefield/FigureBase.h"
#include "game/battlefield/MoveLineFigure.h"
#include "game/combat/PoolManager.h"
#include "game/frame/ProjectContext.h"
#include "tests/game/combat/ComponentFields.h"
#include "tests/support/GameContent.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

// One run of the generator: the field's width in blocks and the prefab names of the formations it
// may place.
struct FigureRun {
  std::string name;
  int countBlock;
  std::vector<std::string> figures;
};

class FigureContentTest : public ::testing::Test {
 protected:
  // The pools must exist before a formation is filled, because its blocks and tanks are drawn from
  // them.
  FigureContentTest() {
    testing_support::AddWithFields<PoolManager>(
        world, "Pools",
        {{"_dontDestroyOnLoad", false},
         {"_pools",
          {{{"Tag", "Block"}, {"Prefab", "Block"}, {"MaxSize", 200}},
           {{"Tag", "Tank"}, {"Prefab", "Tank"}, {"MaxSize", 50}}}}},
        &content);
    ProjectContext::Instance();
  }

  // The opening and the ordinary run as the game scene configures its generator.
  std::vector<FigureRun> Runs() {
    // Reading the scene file itself means that a formation added to the generator is tested
    // without a change here.
    const nlohmann::json scene = content.ReadJson("scenes/Game.json");
    std::vector<FigureRun> runs;
    for (const nlohmann::json& object : scene["objects"]) {
      // An object without components yields an empty array. The plain lookups below need their
      // keys to exist, since reading a missing key of a const json value is undefined.
      for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
        if (component["type"] != "Generator") continue;
        for (const char* run : {"_startFigure", "_baseFigure"}) {
          const nlohmann::json& data = component["fields"][run];
          runs.push_back({run, data["CountBlock"].get<int>(),
                          data["Figures"].get<std::vector<std::string>>()});
        }
      }
    }
    return runs;
  }

  // Returns null when the prefab gives no object or the object carries no figure, which the caller
  // turns into a failure naming the formation.
  FigureBase* Place(const std::string& name) {
    engine::GameObject* object = world.Instantiate(
        content.LoadPrefab(name), glm::vec3(0.0f, 0.0f, 50.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return object ? object->GetComponent<FigureBase>() : nullptr;
  }

  testing_support::TempDataFolder data;
  testing_support::LogCapture log;
  std::unique_ptr<engine::Content> game = testing_support::LoadGameContent();
  // Bound to the object that game owns, so game has to be declared first. World comes last and is
  // therefore destroyed before the content it points to.
  engine::Content& content = *game;
  engine::World world{&content};
};

// The column totals of a layout's hit-point shares (share × colour factor), by cell column.
std::map<float, double> ColumnShares(const FigureVariant& variant) {
  // Keyed by the exact float x, so cells add up as one column only when their positions match to
  // the bit.
  std::map<float, double> columns;
  for (const engine::Ref<FigureBlockData>& cell : variant.Data) {
    // A share of 0.5 under a colour factor of 2 adds 1.0 to its column.
    columns[cell->Position().x] +=
        static_cast<double>(cell->HpMultiplier()) * BlockHP::GetMultiplier(cell->ColorType());
  }
  return columns;
}

TEST_F(FigureContentTest, EveryFormationFitsItsRunAndHasAWeakColumn) {
  const std::vector<FigureRun> runs = Runs();
  ASSERT_EQ(runs.size(), 2u) << "the game scene has a generator with both runs";
  for (const FigureRun& run : runs) {
    EXPECT_GE(run.countBlock, 5) << run.name;
    EXPECT_LE(run.countBlock, 7) << run.name;
    ASSERT_FALSE(run.figures.empty()) << run.name;
    for (const std::string& name : run.figures) {
      SCOPED_TRACE(name);
      FigureBase* figure = Place(name);
      ASSERT_NE(figure, nullptr);
      // A moving line is the exception to the width rule below, because it has to reach beyond the
      // field it slides across.
      const bool moves = dynamic_cast<MoveLineFigure*>(figure) != nullptr;
      // Only a DefaultFigure must offer a layout for all three grades. Other figures may lack one,
      // yet they still have to fill at each grade further down.
      if (dynamic_cast<DefaultFigure*>(figure)) {
        for (FigureComplexity complexity :
             {FigureComplexity::Easy, FigureComplexity::Average, FigureComplexity::Hard}) {
          EXPECT_TRUE(figure->HavComplexity(complexity)) << static_cast<int>(complexity);
        }
      }
      const std::vector<FigureVariant>& variants = figure->Variants();
      ASSERT_FALSE(variants.empty());
      for (const FigureVariant& variant : variants) {
        float widest = 0.0f;
        float deepest = 0.0f;
        for (const engine::Ref<FigureBlockData>& cell : variant.Data) {
          widest = std::max(widest, std::abs(cell->Position().x));
          deepest = std::max(deepest, cell->Position().z);
        }
        // Cells are centred on x = 0 and one unit apart, so 5 blocks reach from -2 to 2 and 6
        // blocks from -2.5 to 2.5.
        const float halfWidth = static_cast<float>(run.countBlock - 1) / 2.0f;
        if (moves) {
          EXPECT_GT(widest, halfWidth) << "a moving line is wider than its field";
        } else {
          EXPECT_LE(widest, halfWidth) << "within the field of its run";
        }
        // Rows count from 0, so a formation with SizeY() of 3 may have its last row at z = 2 but
        // not at 3.
        EXPECT_LT(deepest, static_cast<float>(figure->SizeY()));
        if (dynamic_cast<DefaultFigure*>(figure)) {
          const std::map<float, double> columns = ColumnShares(variant);
          std::vector<double> totals;
          for (const auto& [x, total] : columns) totals.push_back(total);
          std::sort(totals.begin(), totals.end());
          ASSERT_GE(totals.size(), 2u);
          // After sorting, a strict step between the first two totals proves a single minimum: 1,
          // 2, 2 passes while 1, 1, 2 fails.
          EXPECT_LT(totals[0], totals[1]) << "one column is the weakest";
        }
      }
      for (FigureComplexity complexity :
           {FigureComplexity::Easy, FigureComplexity::Average, FigureComplexity::Hard}) {
        // Each grade fills a new copy, so no result depends on an earlier fill, and the figure
        // whose variants are being read above is never filled.
        FigureBase* copy = Place(name);
        copy->Initialization(100.0, complexity);
        EXPECT_FALSE(copy->Blocks().empty());
        for (const engine::Ref<Block>& block : copy->Blocks()) EXPECT_GT(block->MaxHP(), 0.0);
        copy->Destroy();
      }
    }
  }
  std::vector<std::string> errors = log.Errors();
  // Messages with this prefix are tolerated. Anything else logged while loading or filling fails
  // the test, and the comparison with an empty list prints what was left.
  std::erase_if(errors, [](const std::string& e) { return e.starts_with("SaverData, Load"); });
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace game
