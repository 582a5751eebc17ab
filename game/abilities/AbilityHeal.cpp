/*
 * Restores a share of the tank's hit points at each level change, looking the tank up when the
 * reference is unset and keeping what it finds.
 */
#include "game/abilities/AbilityHeal.h"

#include "engine/content/Fields.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerCharacteristic.h"

namespace game {

Player* FindPerkPlayer(engine::Ref<Player>& player) {
  if (!player) {
    if (PlayerCharacteristic* characteristic = PlayerCharacteristic::GetInstance()) {
      player = engine::Ref<Player>(characteristic->gameObject().GetComponent<Player>());
    }
  }
  return player.Get();
}

void AbilityHeal::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
}

bool AbilityHeal::HasSomethingToGive() const {
  // A copy, because this method is const and FindPerkPlayer writes the player it finds into its
  // argument.
  engine::Ref<Player> player = _fields.player;
  const Player* tank = FindPerkPlayer(player);
  return !tank || tank->HP() < tank->MaxHP();
}

void AbilityHeal::LevelChange() {
  if (Player* tank = FindPerkPlayer(_fields.player)) tank->Heal(_fields._percentHeal);
}

}  // namespace game
