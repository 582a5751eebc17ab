/*
 * Answers colour and material lookups out of the one ColorsData instance's fields. The material
 * getters name their candidate fields and let ByTheme or ByGrade pick one, so the rule for
 * choosing sits in one place for each enumeration. Most results are references into that instance
 * and must not be kept beyond its life. GetColor also depends on the colour index last loaded or
 * set through SetColorIndex, so the same grade can give another colour after a style change.
 */
#include "game/frame/ColorsData.h"

#include <string>

#include "engine/ColorFields.h"
#include "engine/GradientFields.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/content/Fields.h"
#include "engine/render/MaterialFields.h"

namespace game {
namespace {

using Fields = ColorsData::Fields;
using Material = engine::MaterialPtr Fields::*;

// Takes pointers to members, so one switch serves all the theme material getters and each getter
// only names its three fields. The three parameters share one type: red, blue, purple is the order
// to keep, since a swapped pair still compiles and shows the wrong theme.
const engine::MaterialPtr& ByTheme(MiniBossColorType type, const Fields& fields, Material red,
                                   Material blue, Material purple) {
  switch (type) {
    case MiniBossColorType::RED:
      return fields.*red;
    case MiniBossColorType::PURPLE:
      return fields.*purple;
    default:
      return fields.*blue;
  }
}

// Returns one of its own arguments by reference, so callers must pass objects that outlive the
// call, such as fields of the instance, and not temporaries. GetColor also relies on getting back
// the very object it passed in.
template <class T>
const T& ByGrade(ColorBlockType type, const T& hard, const T& mid, const T& easy) {
  switch (type) {
    case ColorBlockType::RED:
      return hard;
    case ColorBlockType::ORANGE:
      return mid;
    default:
      return easy;
  }
}

}  // namespace

void ColorsData::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

MiniBossColorType ColorsData::GetRandomColorType() {
  return ColorTypeFromValue(engine::Random::value());
}

// For example 0.2 gives BLUE, 0.5 PURPLE and 0.9 RED, so a uniform draw splits into nearly equal
// thirds. A value that is not a number fails both comparisons and ends as PURPLE.
MiniBossColorType ColorsData::ColorTypeFromValue(float v) {
  if (v < 0.33f) return MiniBossColorType::BLUE;
  if (v > 0.66f) return MiniBossColorType::RED;
  return MiniBossColorType::PURPLE;
}

const engine::MaterialPtr& ColorsData::GetBossMaterial(MiniBossColorType type) {
  return ByTheme(type, Instance()->_fields, &Fields::redBoss, &Fields::blueBoss,
                 &Fields::purpleBoss);
}

const engine::MaterialPtr& ColorsData::GetMiniBossMaterial(MiniBossColorType type) {
  return ByTheme(type, Instance()->_fields, &Fields::redMiniBoss, &Fields::blueMiniBoss,
                 &Fields::purpleMiniBoss);
}

const engine::MaterialPtr& ColorsData::GetGatlingMaterial(MiniBossColorType type) {
  return ByTheme(type, Instance()->_fields, &Fields::redGatling, &Fields::blueGatling,
                 &Fields::purpleGatling);
}

const engine::MaterialPtr& ColorsData::GetTowerMaterial(MiniBossColorType type) {
  return ByTheme(type, Instance()->_fields, &Fields::redTower, &Fields::blueTower,
                 &Fields::purpleTower);
}

const engine::MaterialPtr& ColorsData::GetRocketLauncherMaterial(MiniBossColorType type) {
  return ByTheme(type, Instance()->_fields, &Fields::redRocketLauncher, &Fields::blueRocketLauncher,
                 &Fields::purpleRocketLauncher);
}

const engine::MaterialPtr& ColorsData::GetMiniGatlingMaterial(MiniBossColorType type) {
  return ByTheme(type, Instance()->_fields, &Fields::redMiniGatling, &Fields::blueMiniGatling,
                 &Fields::purpleMiniGatling);
}

const engine::MaterialPtr& ColorsData::GetMiniTowerMaterial(MiniBossColorType type) {
  return ByTheme(type, Instance()->_fields, &Fields::redMiniTower, &Fields::blueMiniTower,
                 &Fields::purpleMiniTower);
}

const engine::MaterialPtr& ColorsData::GetMiniRocketLauncherMaterial(MiniBossColorType type) {
  return ByTheme(type, Instance()->_fields, &Fields::redMiniRocketLauncher,
                 &Fields::blueMiniRocketLauncher, &Fields::purpleMiniRocketLauncher);
}

// Has its own switch because ByTheme handles materials only, and because the fallback differs: an
// unknown value gives red here but blue there.
const engine::Color& ColorsData::GetBossDeadEffectColor(MiniBossColorType type) {
  const Fields& fields = Instance()->_fields;
  switch (type) {
    case MiniBossColorType::PURPLE:
      return fields.purpleEffectColor;
    case MiniBossColorType::BLUE:
      return fields.blueEffectColor;
    default:
      return fields.redEffectColor;
  }
}

const engine::MaterialPtr& ColorsData::GetBlockMaterial(ColorBlockType colorType) {
  const Fields& fields = Instance()->_fields;
  return ByGrade(colorType, fields._materialHard, fields._materialMid, fields._materialEasy);
}

const engine::Color& ColorsData::GetBlockDamagedColor(ColorBlockType colorType) {
  const Fields& fields = Instance()->_fields;
  return ByGrade(colorType, fields._colorHardDamaged, fields._colorMidDamaged,
                 fields._colorEasyDamaged);
}

// Returns a copy, unlike the other lookups, because the white fallback is a temporary that a
// reference would outlive.
engine::Color ColorsData::GetColor(ColorBlockType colorType) {
  const Fields& fields = Instance()->_fields;
  const std::vector<engine::Color>& colors =
      ByGrade(colorType, fields._colorHard, fields._colorMid, fields._colorEasy);
  // The sign is tested before the cast, which would turn a negative index into a huge number. An
  // empty array fails for any index, and the default index 1 needs at least two colours: with one,
  // 1 >= 1 takes the error path.
  if (fields.colorIndex < 0 || static_cast<size_t>(fields.colorIndex) >= colors.size()) {
    // ByGrade returned a reference to one of the three arrays, so comparing addresses tells which
    // one it was, even when their contents are equal.
    const char* name = &colors == &fields._colorHard  ? "_colorHard"
                       : &colors == &fields._colorMid ? "_colorMid"
                                                      : "_colorEasy";
    engine::Debug::LogError(std::string("ColorsData, ") + name + " has " +
                            std::to_string(colors.size()) + " colours, no entry " +
                            std::to_string(fields.colorIndex));
    return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
  }
  return colors[static_cast<size_t>(fields.colorIndex)];
}

}  // namespace game
