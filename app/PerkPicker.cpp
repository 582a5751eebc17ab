/*
 * Answers the perk or gun choice by sending a pointer tap to the centre of a button. Pick finds
 * the button, from the gun counter or by distance round the ring, and Tap presses it. Both
 * positions are kept between calls, so each choice depends on the ones before.
 */
#include "app/PerkPicker.h"

#include <array>

#include "engine/ui/EventSystem.h"
#include "game/abilities/UISelectAbility.h"

namespace app {
namespace {

using game::AbilityType;

// The ring of kinds; the three sizes of a stat family stand together.
constexpr std::array RING{
    AbilityType::ForwardShoot, AbilityType::Laser,        AbilityType::CritS,
    AbilityType::CritM,        AbilityType::CritL,        AbilityType::Drone,
    AbilityType::Heal,         AbilityType::SidewaysShot, AbilityType::ExplosionBall,
    AbilityType::PowerUpS,     AbilityType::PowerUpM,     AbilityType::PowerUpL,
    AbilityType::Shield,       AbilityType::SidewaysCannon, AbilityType::Ricochet,
    AbilityType::SpeedPowerS,  AbilityType::SpeedPowerM,  AbilityType::SpeedPowerL,
    AbilityType::IncreaseMaxHP,
};

// An unlisted kind gives the ring's size, one past the last index, which Pick tests for.
int RingIndex(AbilityType type) {
  for (size_t i = 0; i < RING.size(); ++i) {
    if (RING[i] == type) return static_cast<int>(i);
  }
  return static_cast<int>(RING.size());
}

}  // namespace

// 7 shares no factor with the ring's 19 kinds, so neighbouring seeds start far apart: seed 1 at 7,
// seed 2 at 14, seed 3 at 2.
PerkPicker::PerkPicker(uint64_t seed)
    : _ringStart(static_cast<int>(seed * 7 % RING.size())), _gunTurn(seed) {}

bool PerkPicker::Pick(engine::World& world) {
  game::UISelectAbility* choice = game::UISelectAbility::Registered();
  if (!choice || !choice->isActiveAndEnabled() || !choice->IsShown()) return false;
  if (choice->IsGunShow()) {
    // Guns in turn from the seed's one, so that the boss-only mode meets every gun.
    const size_t gun = (_gunTurn++) % game::UISelectAbility::COUNT_BUTTONS;
    return gun < choice->Buttons().size() && Tap(world, choice->Buttons()[gun]);
  }
  if (choice->Offered().empty()) return false;
  const int ring = static_cast<int>(RING.size());
  size_t best = 0;
  int bestDistance = ring + 1;
  for (size_t i = 0; i < choice->Offered().size(); ++i) {
    const game::Ability* perk = choice->Offered()[i].Get();
    if (!perk) continue;
    const int index = RingIndex(perk->Type());
    // Steps forward round the ring, wrapping at its end: from start 17, index 2 is (2 - 17 + 19) %
    // 19 = 4 steps away. An unlisted kind ranks behind every listed one, yet is still below the
    // initial ring + 1 and can be taken when nothing better is offered.
    const int distance = index >= ring ? ring : (index - _ringStart + ring) % ring;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  if (best >= choice->Buttons().size()) return false;
  const game::Ability* taken = choice->Offered()[best].Get();
  if (!Tap(world, choice->Buttons()[best])) return false;
  if (taken) _ringStart = (RingIndex(taken->Type()) + 1) % ring;
  return true;
}

// True means that the press and release were sent, not that the button acted on them.
bool PerkPicker::Tap(engine::World& world, const game::ButtonData& choice) {
  const engine::UIButton* button = choice.Button.Get();
  const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  const glm::vec2 centre = rect->CanvasRect().center();
  engine::EventSystem::PointerDown(world, centre);
  engine::EventSystem::PointerUp(world, centre);
  return true;
}

}  // namespace app
