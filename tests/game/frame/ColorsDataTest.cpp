#include "game/frame/ColorsData.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/ColorsAdminPanel.h"
#include "tests/game/combat/ComponentFields.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

using Theme = MiniBossColorType;
using Grade = ColorBlockType;

// Content in which every material has a colour of its own, so a lookup shows which field it
// returned.
class DistinctMaterials {
 public:
  nlohmann::json Add(nlohmann::json fields, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const float shade = static_cast<float>(++count_) / 64.0f;
      colors_[name] = engine::Color(shade, 0.5f, 0.25f);
      fields[name] = {{"color", {shade, 0.5f, 0.25f}}};
    }
    return fields;
  }
  const engine::Color& operator[](const std::string& name) const { return colors_.at(name); }

 private:
  int count_ = 0;
  std::map<std::string, engine::Color> colors_;
};

class ColorsDataTest : public ::testing::Test {
 protected:
  ColorsDataTest() {
    const nlohmann::json fields =
        materials.Add({{"_dontDestroyOnLoad", false},
                       {"colorIndex", 2},
                       {"redEffectColor", "#FF0000"},
                       {"blueEffectColor", "#0000FF"},
                       {"purpleEffectColor", "#FF00FF"},
                       {"_colorHard", {"#100000", "#200000", "#300000", "#400000"}},
                       {"_colorMid", {"#001000", "#002000", "#003000", "#004000"}},
                       {"_colorEasy", {"#000010", "#000020", "#000030"}},
                       {"_colorHardDamaged", "#110000"},
                       {"_colorMidDamaged", "#001100"},
                       {"_colorEasyDamaged", "#000011"}},
                      {"_materialHard",
                       "_materialMid",
                       "_materialEasy",
                       "_materialRed",
                       "_materialGreen",
                       "_materialYellow",
                       "redMiniGatling",
                       "blueMiniGatling",
                       "purpleMiniGatling",
                       "redMiniTower",
                       "blueMiniTower",
                       "purpleMiniTower",
                       "redMiniRocketLauncher",
                       "blueMiniRocketLauncher",
                       "purpleMiniRocketLauncher",
                       "redGatling",
                       "blueGatling",
                       "purpleGatling",
                       "redTower",
                       "blueTower",
                       "purpleTower",
                       "redRocketLauncher",
                       "blueRocketLauncher",
                       "purpleRocketLauncher",
                       "redMiniBoss",
                       "blueMiniBoss",
                       "purpleMiniBoss",
                       "redBoss",
                       "blueBoss",
                       "purpleBoss"});
    colors = testing_support::AddWithFields<ColorsData>(world, "Colors", fields);
  }

  testing_support::TempDataFolder data;
  testing_support::LogCapture log;
  engine::World world;
  DistinctMaterials materials;
  ColorsData* colors = nullptr;
};

TEST_F(ColorsDataTest, EveryThemeLookupFallsBackToBlue) {
  using Lookup = const engine::MaterialPtr& (*)(Theme);
  const std::pair<Lookup, std::string> lookups[] = {
      {&ColorsData::GetBossMaterial, "Boss"},
      {&ColorsData::GetMiniBossMaterial, "MiniBoss"},
      {&ColorsData::GetGatlingMaterial, "Gatling"},
      {&ColorsData::GetTowerMaterial, "Tower"},
      {&ColorsData::GetRocketLauncherMaterial, "RocketLauncher"},
      {&ColorsData::GetMiniGatlingMaterial, "MiniGatling"},
      {&ColorsData::GetMiniTowerMaterial, "MiniTower"},
      {&ColorsData::GetMiniRocketLauncherMaterial, "MiniRocketLauncher"}};
  for (const auto& [lookup, part] : lookups) {
    SCOPED_TRACE(part);
    EXPECT_EQ(lookup(Theme::RED)->color, materials["red" + part]);
    EXPECT_EQ(lookup(Theme::BLUE)->color, materials["blue" + part]);
    EXPECT_EQ(lookup(Theme::PURPLE)->color, materials["purple" + part]);
    EXPECT_EQ(lookup(static_cast<Theme>(3))->color, materials["blue" + part]);
    EXPECT_EQ(lookup(static_cast<Theme>(-1))->color, materials["blue" + part]);
  }
}

TEST_F(ColorsDataTest, DeathEffectColourFallsBackToRed) {
  EXPECT_EQ(ColorsData::GetBossDeadEffectColor(Theme::RED), engine::Color(1, 0, 0));
  EXPECT_EQ(ColorsData::GetBossDeadEffectColor(Theme::BLUE), engine::Color(0, 0, 1));
  EXPECT_EQ(ColorsData::GetBossDeadEffectColor(Theme::PURPLE), engine::Color(1, 0, 1));
  EXPECT_EQ(ColorsData::GetBossDeadEffectColor(static_cast<Theme>(3)), engine::Color(1, 0, 0))
      << "a purple boss's guns (theme + 1) take this default";
}

TEST_F(ColorsDataTest, GradeLookupsFallBackToEasy) {
  EXPECT_EQ(ColorsData::GetBlockMaterial(Grade::RED)->color, materials["_materialHard"]);
  EXPECT_EQ(ColorsData::GetBlockMaterial(Grade::ORANGE)->color, materials["_materialMid"]);
  EXPECT_EQ(ColorsData::GetBlockMaterial(Grade::GREEEN)->color, materials["_materialEasy"]);
  EXPECT_EQ(ColorsData::GetBlockMaterial(static_cast<Grade>(5))->color, materials["_materialEasy"]);
  EXPECT_EQ(ColorsData::GetBlockDamagedColor(Grade::RED), *engine::Color::FromHex("110000"));
  EXPECT_EQ(ColorsData::GetBlockDamagedColor(Grade::ORANGE), *engine::Color::FromHex("001100"));
  EXPECT_EQ(ColorsData::GetBlockDamagedColor(static_cast<Grade>(5)),
            *engine::Color::FromHex("000011"));
  for (const Grade grade : {Grade::RED, Grade::ORANGE, Grade::GREEEN}) {
    EXPECT_EQ(ColorsData::GetMaterial(grade)->color, materials["_materialRed"]);
  }
}

TEST_F(ColorsDataTest, GetColorTakesTheStyleEntry) {
  EXPECT_EQ(ColorsData::GetColor(Grade::GREEEN), *engine::Color::FromHex("000030"))
      << "the third entry for index 2";
  EXPECT_EQ(ColorsData::GetColor(Grade::RED), *engine::Color::FromHex("300000"));
  colors->SetColorIndex(3);
  EXPECT_EQ(ColorsData::GetColor(Grade::ORANGE), *engine::Color::FromHex("004000"));
  EXPECT_TRUE(log.Errors().empty());

  EXPECT_EQ(ColorsData::GetColor(Grade::GREEEN), engine::Color(1, 1, 1)) << "too short an array";
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"ColorsData, _colorEasy has 3 colours, no entry 3"}));
}

TEST(ColorsDataThemeTest, RandomThemeThresholds) {
  struct Case {
    float v;
    Theme theme;
  };
  for (const Case c :
       {Case{0.0f, Theme::BLUE}, Case{0.3299f, Theme::BLUE}, Case{0.33f, Theme::PURPLE},
        Case{0.5f, Theme::PURPLE}, Case{0.66f, Theme::PURPLE}, Case{0.6601f, Theme::RED},
        Case{1.0f, Theme::RED}}) {
    EXPECT_EQ(ColorsData::ColorTypeFromValue(c.v), c.theme) << c.v;
  }
  engine::World world(nullptr, 7);
  std::map<Theme, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[ColorsData::GetRandomColorType()];
  for (const Theme theme : {Theme::RED, Theme::BLUE, Theme::PURPLE}) {
    EXPECT_NEAR(seen[theme], 1000, 120) << static_cast<int>(theme);
  }
}

class ColorsAdminPanelTest : public ColorsDataTest {
 protected:
  ColorsAdminPanel* CreatePanel(const char* style) {
    engine::GameObject* tank = world.CreateGameObject("Tank");
    for (const char* part : {"Body", "Tower"}) {
      world.CreateGameObject(part, &tank->transform())->AddComponent<engine::MeshRenderer>();
    }
    const nlohmann::json fields = materials.Add(
        {{"_dontDestroyOnLoad", false},
         {"currentColors", style},
         {"playerMeshes", {"Tank/Body", "Tank/Tower"}}},
        {"outlineMaterial", "oldMaterial", "outlineTextMaterial", "contrasTextMaterial",
         "currentTankMaterial", "outlineTankMaterial", "contrastTankMaterial"});
    engine::GameObject* object = world.CreateGameObject("Style");
    object->SetActive(false);
    auto* panel = object->AddComponent<ColorsAdminPanel>();
    testing_support::ReadFields(*panel, fields);
    object->SetActive(true);
    world.Step(1.0f / 60.0f);  // Start
    return panel;
  }
  engine::Color TankColor(const char* part) const {
    const auto* renderer =
        world.Find(std::string("Tank/") + part)->GetComponent<engine::MeshRenderer>();
    return renderer->sharedMaterial() ? renderer->sharedMaterial()->color : engine::Color();
  }
  void RemovePanel(ColorsAdminPanel* panel) {
    world.Destroy(&panel->gameObject());
    world.Destroy(world.Find("Tank"));
    world.Step(1.0f / 60.0f);
  }
};

TEST_F(ColorsAdminPanelTest, EachStyleSetsTheTankTheBlocksAndTheColourEntry) {
  struct Case {
    const char* style;
    const char* tank;
    bool outline;
    bool colorText;
    const char* material;
    const char* text;
    int colorIndex;
  };
  const Case cases[] = {
      {"OUTLINE", "outlineTankMaterial", true, false, "outlineMaterial", "outlineTextMaterial", 2},
      {"CONTRASTCOLORS", "contrastTankMaterial", false, true, "oldMaterial", "contrasTextMaterial",
       3},
      {"CURRENTCOLORS", "currentTankMaterial", false, false, "oldMaterial", "outlineTextMaterial",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    materials = DistinctMaterials();
    colors->SetColorIndex(0);
    ColorsAdminPanel* panel = CreatePanel(c.style);
    ASSERT_EQ(ColorsAdminPanel::Instance(), panel);
    EXPECT_EQ(TankColor("Body"), materials[c.tank]);
    EXPECT_EQ(TankColor("Tower"), materials[c.tank]);
    EXPECT_EQ(panel->isUseOutline, c.outline);
    EXPECT_EQ(panel->isColorText, c.colorText);
    ASSERT_NE(panel->currentMaterial, nullptr);
    EXPECT_EQ(panel->currentMaterial->color, materials[c.material]);
    ASSERT_NE(panel->currentTextMaterial, nullptr);
    EXPECT_EQ(panel->currentTextMaterial->color, materials[c.text]);
    EXPECT_EQ(colors->colorIndex(), c.colorIndex);
    RemovePanel(panel);
  }
}

}  // namespace
}  // namespace game
