/*
 * Feeds the fire-rate value through a term whose callback works from the perk's level, so
 * LevelChange only has to attach it.
 */
#include "game/abilities/AbilitySpeedPower.h"

#include "engine/content/Fields.h"
#include "game/combat/PlayerCharacteristic.h"

namespace game {

AbilitySpeedPower::AbilitySpeedPower()
    : _term([this] {
        // Level -1 gives 0; level 1 at 50 per cent gives 50 * 2 / 100 = 1.0 times Multiplier().
        return Multiplier() * static_cast<double>(_fields._powerUpSpeed) * (Level() + 1) / 100.0;
      }) {}

void AbilitySpeedPower::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
  if (FamilyOf(_fields._type) != PerkFamily::Speed) {
    reader.context().Fail("_type", "a fire-rate perk is SpeedPowerS, SpeedPowerM or SpeedPowerL");
  }
}

void AbilitySpeedPower::LevelChange() {
  if (PlayerCharacteristic* characteristic = PlayerCharacteristic::GetInstance()) {
    _term.AttachTo(characteristic->ShootingSpeed());
  }
}

}  // namespace game
