/*
 * Feeds a level-dependent bonus into the player's shot power through one term, attached again at
 * each start and level change.
 */
#include "game/abilities/AbilityPowerUp.h"

#include "engine/content/Fields.h"
#include "game/combat/PlayerCharacteristic.h"

namespace game {

AbilityPowerUp::AbilityPowerUp()
    : _term([this] {
        // With multiplier 1, _powerUp 10 and level 2 this gives 10 * 3 / 100 = 0.3; at level -1 it
        // is 0.
        return Multiplier() * static_cast<double>(_fields._powerUp) * (Level() + 1) / 100.0;
      }) {}

void AbilityPowerUp::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
  if (FamilyOf(_fields._type) != PerkFamily::Power) {
    reader.context().Fail("_type", "a power perk is PowerUpS, PowerUpM or PowerUpL");
  }
}

void AbilityPowerUp::StartGame() {
  Attach();
}

void AbilityPowerUp::LevelChange() {
  Attach();
}

void AbilityPowerUp::Attach() {
  if (PlayerCharacteristic* characteristic = PlayerCharacteristic::GetInstance()) {
    _term.AttachTo(characteristic->ShootingPower());
  }
}

}  // namespace game
