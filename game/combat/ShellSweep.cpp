/*
 * Gathers the sweeps of the live shells into parallel arrays and has the physics world cast them
 * in one call. SetUp sizes the arrays once per world; Hits calls CastAll when the clock shows a
 * new pass, then reads a shell's results through the slot CastAll gave it. One index ties
 * everything together: entry i of each array, and the i-th block of hits_, belong to the same
 * shell.
 */
#include "game/combat/ShellSweep.h"

#include "engine/WorldLocal.h"
#include "game/combat/ShellsInFlight.h"

namespace game {
namespace {

constinit engine::WorldLocal<ShellSweep> theShellSweep;

}  // namespace

ShellSweep& ShellSweep::SetUp(size_t room) {
  ShellSweep& sweep = *theShellSweep;
  // A non-empty array means the sweep is already set up, so a later call with another room changes
  // nothing.
  if (!sweep.shells_.empty()) return sweep;
  sweep.shells_.resize(room);
  sweep.casts_.resize(room);
  sweep.origins_.resize(room);
  sweep.radii_.resize(room);
  sweep.directions_.resize(room);
  sweep.distances_.resize(room);
  sweep.layerMasks_.resize(room);
  sweep.hits_.resize(room * HITS_PER_SHELL);
  sweep.counts_.resize(room);
  return sweep;
}

void ShellSweep::CastAll(engine::World& world) {
  const engine::Clock& clock = world.clock();
  // Both values identify the pass, because one frame can run several fixed steps with the same
  // frameCount.
  frame_ = clock.frameCount;
  fixedTime_ = clock.fixedTime;
  // Read through plain pointers: the stores below cannot move the arrays.
  const Bullet** const shells = shells_.data();
  ShellCast* const casts = casts_.data();
  glm::vec3* const origins = origins_.data();
  float* const radii = radii_.data();
  glm::vec3* const directions = directions_.data();
  float* const distances = distances_.data();
  uint32_t* const layerMasks = layerMasks_.data();
  const size_t room = shells_.size();
  const float step = clock.fixedDeltaTime;
  size_t n = 0;
  for (const engine::Ref<Bullet>& ref : ShellsInFlight<Bullet>::List()) {
    // A shell left out here keeps an old slot. Hits notices, because that slot no longer holds its
    // pointer, and casts for it alone.
    if (n == room) break;
    Bullet* shell = ref.Get();
    // One that hit last step goes back to its pool instead of sweeping.
    if (!shell || shell->_dead) continue;
    const ShellCast cast = CastOf(*shell, shell->gameObject().transform().position(), step);
    shells[n] = shell;
    casts[n] = cast;
    origins[n] = cast.origin;
    radii[n] = cast.radius;
    directions[n] = cast.direction;
    distances[n] = cast.distance;
    layerMasks[n] = cast.layerMask;
    // Slots count only the shells accepted: with a dead shell between two live ones, the live ones
    // get slots 0 and 1.
    shell->_sweepSlot = n;
    ++n;
  }
  made_ = n;
  const engine::SphereCastBatch batch{
      .origins = std::span(origins_).first(n),
      .radii = std::span(radii_).first(n),
      .directions = std::span(directions_).first(n),
      .distances = std::span(distances_).first(n),
      .layerMasks = std::span(layerMasks_).first(n),
      .triggers = engine::QueryTriggerInteraction::Collide,
      .hits = std::span(hits_).first(n * HITS_PER_SHELL),
      .hitsPerCast = HITS_PER_SHELL,
      .counts = std::span(counts_).first(n),
  };
  // The stamp goes with these results; Hits passes it to StillFinds before it uses any of them.
  stamp_ = world.physics().SphereCasts(batch);
}

}  // namespace game
