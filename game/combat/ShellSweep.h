#pragma once
// The sphere casts of every shell in flight, made as one batch a physics step
// (engine::SphereCastBatch) instead of one query per shell. The first shell to sweep in a pass of
// FixedUpdate casts for all the shells in flight; each shell then takes its own hits at its turn.
// Those are exactly what its own SphereCast would find at that moment: a shell whose cast no
// longer holds (an earlier shell's hit took out what it met, something was added or moved, or
// the shell changed course since) casts alone, so hits and their order stay as shell by shell.
// Included by the shells' own source only: it reads the physics world inline.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Bullet.h"

namespace game {

// The sweep a shell makes in one physics step.
struct ShellCast {
  glm::vec3 origin{0.0f};
  float radius = 0.0f;
  glm::vec3 direction{0.0f};
  float distance = 0.0f;
  uint32_t layerMask = 0;

  // Bit for bit: the same bits make the same cast (and -0 is not 0 here, which only costs a
  // cast made alone).
  bool Same(const ShellCast& other) const {
    return std::memcmp(this, &other, sizeof(ShellCast)) == 0;
  }
};
static_assert(sizeof(ShellCast) == 36, "ShellCast::Same compares its bytes: no padding");

class ShellSweep {
 public:
  // The current world's; the first call in a world makes room for `room` shells (shells beyond
  // the room cast alone).
  static ShellSweep& SetUp(size_t room);

  // The sweep of `shell` over a physics step of `step` seconds from `position`: a sphere of its
  // radius from one radius behind it to one radius past where the step takes it.
  static ShellCast CastOf(const Bullet& shell, const glm::vec3& position, float step) {
    const float radius = shell._fields._radius;
    return {position - shell._direction * radius, radius, shell._direction,
            shell._speed * step + 2.0f * radius, shell._currentCollisionMask};
  }

  // Writes the hits of `cast`, the sweep `shell` makes now, into `hits`, nearest first, as
  // engine::Physics::SphereCast does, and returns how many. Every shell asks every step: the
  // common answer is found inline.
  int Hits(Bullet& shell, const ShellCast& cast, std::span<engine::RaycastHit> hits) {
    engine::World& world = engine::World::Current();
    const engine::Clock& clock = world.clock();
    if (frame_ != clock.frameCount || fixedTime_ != clock.fixedTime) CastAll(world);
    const size_t slot = shell._sweepSlot;
    if (slot < made_ && shells_[slot] == &shell && casts_[slot].Same(cast) &&
        hits.size() == HITS_PER_SHELL) {
      const std::span<const engine::RaycastHit> found(hits_.data() + slot * HITS_PER_SHELL,
                                                      HITS_PER_SHELL);
      const int count = counts_[slot];
      if (world.physics().StillFinds(stamp_, found, count)) {
        std::copy_n(found.begin(), count, hits.begin());
        return count;
      }
    }
    return world.physics().SphereCast(cast.origin, cast.radius, cast.direction, cast.distance,
                                      cast.layerMask, hits,
                                      engine::QueryTriggerInteraction::Collide);
  }

 private:
  static constexpr size_t HITS_PER_SHELL = Bullet::MAX_HITS;

  // Casts for every shell in flight that is still flying.
  void CastAll(engine::World& world);

  std::vector<const Bullet*> shells_;  // cast i is shells_[i]'s
  std::vector<ShellCast> casts_;
  // The batch's arrays.
  std::vector<glm::vec3> origins_;
  std::vector<float> radii_;
  std::vector<glm::vec3> directions_;
  std::vector<float> distances_;
  std::vector<uint32_t> layerMasks_;
  std::vector<engine::RaycastHit> hits_;
  std::vector<int> counts_;
  size_t made_ = 0;  // casts in the batch
  engine::QueryStamp stamp_;
  // The pass of FixedUpdate the batch was made in.
  uint64_t frame_ = UINT64_MAX;
  double fixedTime_ = -1.0;
};

}  // namespace game
