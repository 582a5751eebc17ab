/*
 * Combines a running count, raised by each OnPowerUp event while this object lives, with the perk
 * levels read from the player when the summary is written.
 */
#include "app/PerkSummary.h"

#include "game/abilities/UISelectAbility.h"
#include "game/combat/Player.h"

namespace app {

PerkSummary::PerkSummary()
    : _onPowerUp(game::UISelectAbility::OnPowerUp.Subscribe([this] { ++_taken; })) {}

void PerkSummary::Write(const engine::World& world, nlohmann::ordered_json& summary) const {
  summary["perks_taken"] = _taken;
  // Starts as an object so that "perks" is written as {} rather than null when there is no player
  // or no held perk.
  nlohmann::ordered_json held = nlohmann::ordered_json::object();
  if (const game::Player* player = world.FindObjectOfType<game::Player>(true)) {
    for (const engine::Ref<game::Ability>& ref : player->Abilities()) {
      const game::Ability* perk = ref.Get();
      // A negative level means not held; levels count from 0, so a perk at 0 is listed.
      if (!perk || perk->Level() < 0) continue;
      for (const auto& [type, name] : engine::EnumNames<game::AbilityType>::VALUES) {
        if (type == perk->Type()) held[name] = perk->Level();
      }
    }
  }
  summary["perks"] = held;
}

}  // namespace app
