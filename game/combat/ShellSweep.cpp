#include "game/combat/ShellSweep.h"

#include "engine/WorldLocal.h"
#include "game/combat/ShellsInFlight.h"

namespace game {
namespace {

constinit engine::WorldLocal<ShellSweep> theShellSweep;

}  // namespace

ShellSweep& ShellSweep::SetUp(size_t room) {
  ShellSweep& sweep = *theShellSweep;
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
  frame_ = clock.frameCount;
  fixedTime_ = clock.fixedTime;
  size_t n = 0;
  for (const engine::Ref<Bullet>& ref : ShellsInFlight<Bullet>::List()) {
    if (n == shells_.size()) break;
    Bullet* shell = ref.Get();
    // One that hit last step goes back to its pool instead of sweeping.
    if (!shell || shell->_dead) continue;
    const ShellCast cast =
        CastOf(*shell, shell->gameObject().transform().position(), clock.fixedDeltaTime);
    shells_[n] = shell;
    casts_[n] = cast;
    origins_[n] = cast.origin;
    radii_[n] = cast.radius;
    directions_[n] = cast.direction;
    distances_[n] = cast.distance;
    layerMasks_[n] = cast.layerMask;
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
  stamp_ = world.physics().SphereCasts(batch);
}

}  // namespace game
