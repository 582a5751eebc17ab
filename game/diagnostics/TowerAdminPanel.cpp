/*
 * Registers the text fields that tune tower patterns 0, 1 and 2, each a pair of callbacks: one
 * reads a number out of a pattern's fields, the other writes an entered number back. The
 * constructor only stores the pairs; the base panel runs the readers on every refill and a writer
 * when an edit ends. Labels count the patterns from one, the code from zero.
 */
#include "game/diagnostics/TowerAdminPanel.h"

#include "game/diagnostics/SharedPatterns.h"

namespace game {
namespace {

using PatternFields = GunPattern::Fields;
constexpr GunType TOWER = GunType::TOWER;

}  // namespace

TowerAdminPanel::TowerAdminPanel() {
  AddSetting("towerSpeedMultipleir",
             ShowPatternValue(TOWER, 0, [](const PatternFields& f) { return f.currentSpeed; }),
             ApplyPatternValue(TOWER, 0, [](PatternFields&, float v) {
               // Goes by gun type and member pointer, so the lambda leaves its own fields argument
               // unused. The number is handed on as entered, with no multiplication here, and the
               // field reads back pattern 0 on behalf of the three.
               SetInFirstThree(TOWER, v, &PatternFields::currentSpeed);
             }));
  // The label says time, but the value is a rotation speed, stored with the sign it was entered
  // with.
  AddSetting(
      "firstTowerRotationTime",
      ShowPatternValue(TOWER, 0, [](const PatternFields& f) { return f.shootingRotationSpeed; }),
      ApplyPatternValue(TOWER, 0, [](PatternFields& f, float v) { f.shootingRotationSpeed = v; }));
  AddSetting(
      "firstTowerShotsCount",
      ShowPatternCount(TOWER, 0, [](const PatternFields& f) { return f.multipleShotsCount; }),
      ApplyPatternCount(TOWER, 0, [](PatternFields& f, int32_t v) { f.multipleShotsCount = v; }));
  AddSetting("firstTowerDelay",
             ShowPatternValue(TOWER, 0, [](const PatternFields& f) { return f.shotTimeDelay; }),
             ApplyPatternValue(TOWER, 0, [](PatternFields& f, float v) { f.shotTimeDelay = v; }));
  // The second pattern turns against the first: a designer enters how fast, the sign is its own.
  AddSetting(
      "secondTowerRotationTime",
      ShowPatternValue(TOWER, 1, [](const PatternFields& f) { return f.shootingRotationSpeed; }),
      ApplyPatternValue(TOWER, 1, [](PatternFields& f, float v) { f.shootingRotationSpeed = -v; }));
  // Only the rotation of the second pattern is negated; its count and delay are stored as entered.
  AddSetting(
      "secondTowerShotsCount",
      ShowPatternCount(TOWER, 1, [](const PatternFields& f) { return f.multipleShotsCount; }),
      ApplyPatternCount(TOWER, 1, [](PatternFields& f, int32_t v) { f.multipleShotsCount = v; }));
  AddSetting("secondTowerDelay",
             ShowPatternValue(TOWER, 1, [](const PatternFields& f) { return f.shotTimeDelay; }),
             ApplyPatternValue(TOWER, 1, [](PatternFields& f, float v) { f.shotTimeDelay = v; }));
  AddSetting(
      "thirdTowerRotation",
      ShowPatternValue(TOWER, 2, [](const PatternFields& f) { return f.shootingRotationSpeed; }),
      ApplyPatternValue(TOWER, 2, [](PatternFields& f, float v) { f.shootingRotationSpeed = v; }));
  AddSetting(
      "thirdTowerShotsCount",
      ShowPatternCount(TOWER, 2, [](const PatternFields& f) { return f.multipleShotsCount; }),
      ApplyPatternCount(TOWER, 2, [](PatternFields& f, int32_t v) { f.multipleShotsCount = v; }));
  // The third pattern takes its delay as two bounds, each written alone. To move a range of 1 to 2
  // up to 3 to 4, enter the maximum first, so that the range stays ordered between the two edits.
  AddSetting("thirdTowerMinTime",
             ShowPatternValue(TOWER, 2, [](const PatternFields& f) { return f.minDelay; }),
             ApplyPatternValue(TOWER, 2, [](PatternFields& f, float v) { f.minDelay = v; }));
  AddSetting("thirdTowerMaxTime",
             ShowPatternValue(TOWER, 2, [](const PatternFields& f) { return f.maxDelay; }),
             ApplyPatternValue(TOWER, 2, [](PatternFields& f, float v) { f.maxDelay = v; }));
}

}  // namespace game
