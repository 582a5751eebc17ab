/*
 * Passes a percentage from content to the tank at each level change, and does nothing when
 * FindPerkPlayer returns no tank.
 */
#include "game/abilities/AbilityIncreaseMaxHP.h"

#include "engine/content/Fields.h"
#include "game/abilities/AbilityHeal.h"
#include "game/combat/Player.h"

namespace game {

void AbilityIncreaseMaxHP::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
}

void AbilityIncreaseMaxHP::LevelChange() {
  if (Player* tank = FindPerkPlayer(_fields.player)) tank->IncreaseMaxHP(_fields._percentAddMaxHP);
}

}  // namespace game
