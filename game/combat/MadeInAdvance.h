#pragma once
// The objects of one template copy that a pool made before play: every object the copy made, root
// first. When the copy comes into play they are renewed, so that they take their places in the
// world's scans, frame hooks and type lists after everything made so far, exactly as a copy made
// at that moment would (see World::Renew). So making copies early changes no order of play.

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
  // Takes in every object made since `made` (World::objectsMade() before the copy was made).
  void Keep(const engine::World& world, uint64_t made);
  // Into play, as if made now.
  void Renew(engine::World& world);

 private:
  std::vector<engine::Ref<engine::GameObject>> _made;
  std::vector<engine::GameObject*> _alive;  // reused, so that coming into play allocates nothing
};

}  // namespace game
