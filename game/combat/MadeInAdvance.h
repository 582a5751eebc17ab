#pragma once
// The objects of one template copy that a pool made before play: every object the copy made, root
// first. When the copy comes into play they are renewed, so that they take their places in the
// world's scans, frame hooks and type lists after everything made so far, exactly as a copy made
// at that moment would (see World::Renew). So making copies early changes no order of play.
// Until then the copy stands wholly inactive, even the pieces its template put apart from its
// root (a shell's numbers, which outlive its flight): a copy made early adds nothing to the world
// that a copy not yet made would not.

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class World;
}

namespace game {

class MadeInAdvance {
 public:
  // Takes in every object made since `made` (World::objectsMade() before the copy was made), once
  // the caller has deactivated the copy's root; the pieces still active are put to sleep.
  void Keep(const engine::World& world, uint64_t made);
  // Into play, as if made now; the pieces put to sleep wake at the first renewal.
  void Renew(engine::World& world);

 private:
  std::vector<engine::Ref<engine::GameObject>> _made;
  std::vector<engine::Ref<engine::GameObject>> _asleep;
  std::vector<engine::GameObject*> _alive;  // reused, so that coming into play allocates nothing
};

}  // namespace game
