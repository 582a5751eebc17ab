/*
 * Registers the text fields that tune gatling patterns 0, 1 and 2, labelled first to third. Most
 * fields write one member of one pattern, but power and speed go to several patterns through
 * SetInFirstThree, a spread sets both ends of a range, and the third speed is worked out from the
 * first pattern. As the constructor only stores callbacks, the patterns are looked up when a field
 * is shown or edited, not when the panel is made.
 */
#include "game/diagnostics/WeaponAdminPanel.h"

#include "game/diagnostics/SharedPatterns.h"

namespace game {
namespace {

using PatternFields = GunPattern::Fields;
constexpr GunType GATLING = GunType::GATLING;

}  // namespace

WeaponAdminPanel::WeaponAdminPanel() {
  AddSetting("gatlingPowerMultipler",
             ShowPatternValue(GATLING, 0, [](const PatternFields& f) { return f.powerMultiplier; }),
             ApplyPatternValue(GATLING, 0, [](PatternFields&, float v) {
               // The fields argument is unused because the write goes by gun type and member
               // pointer. The field reads back pattern 0 on behalf of the three.
               SetInFirstThree(GATLING, v, &PatternFields::powerMultiplier);
             }));
  AddSetting("gatlingSpeedMultipler",
             ShowPatternValue(GATLING, 0, [](const PatternFields& f) { return f.currentSpeed; }),
             ApplyPatternValue(GATLING, 0, [](PatternFields&, float v) {
               // This also replaces a speed entered through thirdSpeed, so set the common speed
               // first and the third pattern's factor after it.
               SetInFirstThree(GATLING, v, &PatternFields::currentSpeed);
             }));
  AddSetting(
      "firstGatlingShotsCount",
      ShowPatternCount(GATLING, 0, [](const PatternFields& f) { return f.multipleShotsCount; }),
      ApplyPatternCount(GATLING, 0, [](PatternFields& f, int32_t v) { f.multipleShotsCount = v; }));
  AddSetting("firstGatlingDelay",
             ShowPatternValue(GATLING, 0, [](const PatternFields& f) { return f.shotTimeDelay; }),
             ApplyPatternValue(GATLING, 0, [](PatternFields& f, float v) { f.shotTimeDelay = v; }));
  // The pack count is the same member that the first pattern uses for its shots count, here in
  // pattern 1.
  AddSetting(
      "secondGatlingCountPack",
      ShowPatternCount(GATLING, 1, [](const PatternFields& f) { return f.multipleShotsCount; }),
      ApplyPatternCount(GATLING, 1, [](PatternFields& f, int32_t v) { f.multipleShotsCount = v; }));
  AddSetting("secondGatlingShotsDelay",
             ShowPatternValue(GATLING, 1, [](const PatternFields& f) { return f.shotTimeDelay; }),
             ApplyPatternValue(GATLING, 1, [](PatternFields& f, float v) { f.shotTimeDelay = v; }));
  // A spread is entered as its half-width: the pattern fans from -v to v.
  AddSetting("secondGatlingSpread",
             ShowPatternValue(GATLING, 1, [](const PatternFields& f) { return f.spreadV.y; }),
             ApplyPatternValue(GATLING, 1, [](PatternFields& f, float v) {
               // Entering 15 stores -15 and 15, and the field reads back the upper end, 15.
               // Writing both ends together keeps the fan centred on zero.
               f.spreadV = {-v, v};
             }));
  // Stored apart from shotTimeDelay, which the field before this one sets, so the two delays can
  // be tuned independently.
  AddSetting("secondGatlingPAcksDelay",
             ShowPatternValue(GATLING, 1, [](const PatternFields& f) { return f.packsDelay; }),
             ApplyPatternValue(GATLING, 1, [](PatternFields& f, float v) { f.packsDelay = v; }));
  AddSetting("thirdRotationTime",
             ShowPatternValue(GATLING, 2, [](const PatternFields& f) { return f.rotationTime; }),
             ApplyPatternValue(GATLING, 2, [](PatternFields& f, float v) { f.rotationTime = v; }));
  // Entered as a factor of the first pattern's speed.
  AddSetting("thirdSpeed",
             ShowPatternValue(GATLING, 2, [](const PatternFields& f) { return f.forcedSpeed; }),
             ApplyPatternValue(GATLING, 2, [](PatternFields& f, float v) {
               // The first pattern's speed is read when the edit ends and only the product is
               // stored: with a first speed of 8, entering 1.5 stores 12. A later change of the
               // first speed does not recompute it. Without a first pattern the factor is 1, so
               // the entered number is stored as the speed itself.
               const GunPattern* first = SharedPattern(GATLING, 0);
               f.currentSpeed = v * (first ? first->fields().currentSpeed : 1.0f);
             }));
  AddSetting(
      "thirdShotsCount",
      ShowPatternCount(GATLING, 2, [](const PatternFields& f) { return f.multipleShotsCount; }),
      ApplyPatternCount(GATLING, 2, [](PatternFields& f, int32_t v) { f.multipleShotsCount = v; }));
  AddSetting("thirdDelay",
             ShowPatternValue(GATLING, 2, [](const PatternFields& f) { return f.shotTimeDelay; }),
             ApplyPatternValue(GATLING, 2, [](PatternFields& f, float v) { f.shotTimeDelay = v; }));
  AddSetting("thirdSpread",
             ShowPatternValue(GATLING, 2, [](const PatternFields& f) { return f.spreadV.y; }),
             ApplyPatternValue(GATLING, 2, [](PatternFields& f, float v) {
               // Same half-width rule as the second pattern's spread: one number sets both ends.
               f.spreadV = {-v, v};
             }));
}

}  // namespace game
