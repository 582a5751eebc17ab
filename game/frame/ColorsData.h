#pragma once
// The one place where the game's colours and materials are looked up: blocks by grade, bosses and
// their guns by theme, effects and floating numbers. `colorIndex` picks the entry of the block
// colour arrays for the block style in use (set by ColorsAdminPanel).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Gradient.h"
#include "engine/render/Material.h"
#include "game/frame/ColorsTypes.h"
#include "game/frame/Singleton.h"

namespace game {

class ColorsData : public Singleton<ColorsData> {
 public:
  struct Fields {
    int32_t colorIndex = 1;
    engine::Gradient cirtGradient;
    engine::Gradient floatTextGradient;
    engine::Color blueEffectColor{0.3f, 0.5f, 1.0f, 1.0f};
    engine::Color redEffectColor{1.0f, 0.3f, 0.25f, 1.0f};
    engine::Color purpleEffectColor{0.7f, 0.35f, 1.0f, 1.0f};
    std::vector<engine::Color> _colorHard;
    std::vector<engine::Color> _colorMid;
    std::vector<engine::Color> _colorEasy;
    engine::MaterialPtr _materialHard;
    engine::MaterialPtr _materialMid;
    engine::MaterialPtr _materialEasy;
    engine::Color _colorHardDamaged{0.5f, 0.15f, 0.15f, 1.0f};
    engine::Color _colorMidDamaged{0.5f, 0.3f, 0.1f, 1.0f};
    engine::Color _colorEasyDamaged{0.15f, 0.4f, 0.15f, 1.0f};
    engine::MaterialPtr _materialRed;
    engine::MaterialPtr _materialGreen;   // carried; no lookup returns it
    engine::MaterialPtr _materialYellow;  // carried; no lookup returns it
    engine::MaterialPtr redMiniGatling, blueMiniGatling, purpleMiniGatling;
    engine::MaterialPtr redMiniTower, blueMiniTower, purpleMiniTower;
    engine::MaterialPtr redMiniRocketLauncher, blueMiniRocketLauncher, purpleMiniRocketLauncher;
    engine::MaterialPtr redGatling, blueGatling, purpleGatling;
    engine::MaterialPtr redTower, blueTower, purpleTower;
    engine::MaterialPtr redRocketLauncher, blueRocketLauncher, purpleRocketLauncher;
    engine::MaterialPtr redMiniBoss, blueMiniBoss, purpleMiniBoss;
    engine::MaterialPtr redBoss, blueBoss, purpleBoss;

    template <class V>
    void VisitFields(V& visit) {
      visit("colorIndex", colorIndex);
      visit("cirtGradient", cirtGradient);
      visit("floatTextGradient", floatTextGradient);
      visit("blueEffectColor", blueEffectColor);
      visit("redEffectColor", redEffectColor);
      visit("purpleEffectColor", purpleEffectColor);
      visit("_colorHard", _colorHard);
      visit("_colorMid", _colorMid);
      visit("_colorEasy", _colorEasy);
      visit("_materialHard", _materialHard);
      visit("_materialMid", _materialMid);
      visit("_materialEasy", _materialEasy);
      visit("_colorHardDamaged", _colorHardDamaged);
      visit("_colorMidDamaged", _colorMidDamaged);
      visit("_colorEasyDamaged", _colorEasyDamaged);
      visit("_materialRed", _materialRed);
      visit("_materialGreen", _materialGreen);
      visit("_materialYellow", _materialYellow);
      visit("redMiniGatling", redMiniGatling);
      visit("blueMiniGatling", blueMiniGatling);
      visit("purpleMiniGatling", purpleMiniGatling);
      visit("redMiniTower", redMiniTower);
      visit("blueMiniTower", blueMiniTower);
      visit("purpleMiniTower", purpleMiniTower);
      visit("redMiniRocketLauncher", redMiniRocketLauncher);
      visit("blueMiniRocketLauncher", blueMiniRocketLauncher);
      visit("purpleMiniRocketLauncher", purpleMiniRocketLauncher);
      visit("redGatling", redGatling);
      visit("blueGatling", blueGatling);
      visit("purpleGatling", purpleGatling);
      visit("redTower", redTower);
      visit("blueTower", blueTower);
      visit("purpleTower", purpleTower);
      visit("redRocketLauncher", redRocketLauncher);
      visit("blueRocketLauncher", blueRocketLauncher);
      visit("purpleRocketLauncher", purpleRocketLauncher);
      visit("redMiniBoss", redMiniBoss);
      visit("blueMiniBoss", blueMiniBoss);
      visit("purpleMiniBoss", purpleMiniBoss);
      visit("redBoss", redBoss);
      visit("blueBoss", blueBoss);
      visit("purpleBoss", purpleBoss);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // A theme for a new boss, from a uniform draw in [0, 1] (ColorTypeFromValue).
  static MiniBossColorType GetRandomColorType();
  // Below 0.33 BLUE, above 0.66 RED, otherwise (both bounds included) PURPLE.
  static MiniBossColorType ColorTypeFromValue(float v);

  // Theme lookups: RED gives the red entry, PURPLE the purple one, any other value the blue one.
  static const engine::MaterialPtr& GetBossMaterial(MiniBossColorType type);
  static const engine::MaterialPtr& GetMiniBossMaterial(MiniBossColorType type);
  static const engine::MaterialPtr& GetGatlingMaterial(MiniBossColorType type);
  static const engine::MaterialPtr& GetTowerMaterial(MiniBossColorType type);
  static const engine::MaterialPtr& GetRocketLauncherMaterial(MiniBossColorType type);
  static const engine::MaterialPtr& GetMiniGatlingMaterial(MiniBossColorType type);
  static const engine::MaterialPtr& GetMiniTowerMaterial(MiniBossColorType type);
  static const engine::MaterialPtr& GetMiniRocketLauncherMaterial(MiniBossColorType type);
  // PURPLE gives purple, BLUE blue, any other value red.
  static const engine::Color& GetBossDeadEffectColor(MiniBossColorType type);

  // Grade lookups: RED gives the hard entry, ORANGE the medium one, any other value the easy one.
  static const engine::MaterialPtr& GetBlockMaterial(ColorBlockType colorType);
  static const engine::Color& GetBlockDamagedColor(ColorBlockType colorType);
  // Entry `colorIndex` of the grade's colour array; white, with an error logged, when the array
  // is too short for the index.
  static engine::Color GetColor(ColorBlockType colorType);
  // Whatever grade is asked for: `_materialRed`.
  static const engine::MaterialPtr& GetMaterial(ColorBlockType /*type*/) {
    return Instance()->_fields._materialRed;
  }

  static const engine::Gradient& CirtGradient() { return Instance()->_fields.cirtGradient; }
  static const engine::Gradient& FloatTextGradient() {
    return Instance()->_fields.floatTextGradient;
  }

  int32_t colorIndex() const { return _fields.colorIndex; }
  void SetColorIndex(int32_t index) { _fields.colorIndex = index; }

 private:
  Fields _fields;
};

}  // namespace game
