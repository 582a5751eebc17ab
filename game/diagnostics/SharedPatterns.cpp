/*
 * Gives tuning panels access to the gun manager's shared patterns by kind and index. SharedPattern
 * does the lookup, and the Show and Apply builders return closures that repeat it at each call
 * instead of keeping a pointer. An edit therefore changes the pattern object itself, for whatever
 * else refers to it.
 */
#include "game/diagnostics/SharedPatterns.h"

#include "game/bosses/BossGunsManager.h"

namespace game {

GunPattern* SharedPattern(GunType kind, size_t index) {
  BossGunsManager* guns = BossGunsManager::Registered();
  if (!guns) return nullptr;
  const BossGunsManager::Fields& fields = guns->fields();
  const std::vector<engine::Ref<GunPattern>>* list = nullptr;
  if (kind == GunType::TOWER) list = &fields.towerPatterns;
  if (kind == GunType::GATLING) list = &fields.gatlingPatterns;
  if (kind == GunType::ROCKETLAUNCHER) list = &fields.rocketPatterns;
  // A kind without a list and an index past the end both give nullptr, so callers need no range
  // check.
  return list && index < list->size() ? (*list)[index].Get() : nullptr;
}

void SetInFirstThree(GunType kind, float value, float GunPattern::Fields::*field) {
  for (size_t i = 0; i < 3; ++i) {
    // Missing entries are skipped, so a list of two gets two writes.
    if (GunPattern* pattern = SharedPattern(kind, i)) pattern->fields().*field = value;
  }
}

TuningPanel::Show ShowPatternValue(GunType kind, size_t index,
                                   std::function<float(const GunPattern::Fields&)> read) {
  // Captures by value, because the closure outlives this call and its parameters.
  return [=] {
    const GunPattern* pattern = SharedPattern(kind, index);
    return pattern ? TuningPanel::ShownValue(read(pattern->fields())) : std::string("-");
  };
}

TuningPanel::Show ShowPatternCount(GunType kind, size_t index,
                                   std::function<int32_t(const GunPattern::Fields&)> read) {
  return [=] {
    const GunPattern* pattern = SharedPattern(kind, index);
    return pattern ? TuningPanel::ShownValue(read(pattern->fields())) : std::string("-");
  };
}

TuningPanel::Apply ApplyPatternValue(GunType kind, size_t index,
                                     std::function<void(GunPattern::Fields&, float)> write) {
  const TuningPanel::Apply parse = TuningPanel::FloatInto([=](float value) {
    if (GunPattern* pattern = SharedPattern(kind, index)) write(pattern->fields(), value);
  });
  // The pattern is checked before parsing because the write callback returns nothing and could not
  // report a missing one; the edit then counts as failed.
  return [=](std::string_view text) { return SharedPattern(kind, index) && parse(text); };
}

TuningPanel::Apply ApplyPatternCount(GunType kind, size_t index,
                                     std::function<void(GunPattern::Fields&, int32_t)> write) {
  const TuningPanel::Apply parse = TuningPanel::IntInto([=](int32_t value) {
    if (GunPattern* pattern = SharedPattern(kind, index)) write(pattern->fields(), value);
  });
  return [=](std::string_view text) { return SharedPattern(kind, index) && parse(text); };
}

}  // namespace game
