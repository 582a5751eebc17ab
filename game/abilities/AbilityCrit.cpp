/*
 * Applies crit picks directly to the player's shared crit chance and crit power, keeping nothing
 * here but the loaded fields.
 */
#include "game/abilities/AbilityCrit.h"

#include "engine/content/Fields.h"
#include "game/combat/PlayerCharacteristic.h"

namespace game {

void AbilityCrit::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
  if (FamilyOf(_fields._type) != PerkFamily::Crit) {
    reader.context().Fail("_type", "a crit perk is CritS, CritM or CritL");
  }
}

void AbilityCrit::LevelChange() {
  PlayerCharacteristic* characteristic = PlayerCharacteristic::GetInstance();
  // The level only tells a reset from a pick and does not scale the amounts: three picks with
  // chanceIncrease 5 add 5 three times.
  if (Level() < 0) {
    characteristic->ResetCrits();
    return;
  }
  characteristic->CritChance()->AddAdditive(ParameterImproved::TypeAdditive::First,
                                            _fields.chanceIncrease);
  characteristic->CritPower()->AddMultiplier(static_cast<double>(_fields.powerIncrease));
}

}  // namespace game
