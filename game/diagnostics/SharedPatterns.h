#pragma once
// The pattern panels' fields: one field of a shared gun pattern, found through the gun manager
// each time it is read or written (the first, second or third pattern of a gun kind's list), so
// a panel outlives scene loads.

#include <functional>
#include <string>

#include "game/bosses/GunPattern.h"
#include "game/bosses/GunType.h"
#include "game/diagnostics/TuningPanel.h"

namespace game {

// The index-th shared pattern of the kind (0 first), or nullptr.
GunPattern* SharedPattern(GunType kind, size_t index);

// Writes one value into the first three shared patterns of the kind.
void SetInFirstThree(GunType kind, float value, float GunPattern::Fields::*field);

// What a field shows: `read` of the pattern, "-" while there is none.
TuningPanel::Show ShowPatternValue(GunType kind, size_t index,
                                   std::function<float(const GunPattern::Fields&)> read);
TuningPanel::Show ShowPatternCount(GunType kind, size_t index,
                                   std::function<int32_t(const GunPattern::Fields&)> read);
// Parses the text and writes it with `write`; a text that does not parse, or a pattern that is
// missing, changes nothing.
TuningPanel::Apply ApplyPatternValue(GunType kind, size_t index,
                                     std::function<void(GunPattern::Fields&, float)> write);
TuningPanel::Apply ApplyPatternCount(GunType kind, size_t index,
                                     std::function<void(GunPattern::Fields&, int32_t)> write);

}  // namespace game
