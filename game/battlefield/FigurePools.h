#pragma once
// The generator's copies of its formation templates. They are made when the generator is set up,
// so that placing a formation in play builds nothing, and come back here when the generator
// removes a formation. A copy taken comes into play as a copy made at that moment would: renewed
// in the world's order, placed before it wakes, and with nothing left of its last time in play.
// A template with more formations on the field than it has copies gets a new one.

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Ref.h"
#include "engine/content/Prefab.h"
#include "game/battlefield/FigureBase.h"
#include "game/combat/MadeInAdvance.h"

namespace game {

class FigurePools {
 public:
  // Makes copies of each template until it has `copies` (a template listed twice is one pool).
  // A template that makes no figure is left for Take to report.
  void Fill(const std::vector<engine::Prefab>& templates, int copies);
  // An active copy of `prefab` at `position`; nullptr (logged) when the template is no figure.
  FigureBase* Take(const engine::Prefab& prefab, const glm::vec3& position);
  // Deactivates the figure and keeps it for the next Take of its template; a figure that did not
  // come from Take is destroyed. The figure must have handed back its blocks.
  void Return(FigureBase& figure);
  // Destroys every copy.
  void Clear();
  // Copies made so far, in play or waiting.
  size_t CopyCount() const { return _copies.size(); }

 private:
  struct Copy {
    engine::Prefab prefab;
    engine::Ref<FigureBase> figure;
    MadeInAdvance made;
    bool inPlay = false;
  };

  // A new copy, inactive and off the frame hooks; nullptr when the template is no figure (logged
  // when `report`).
  Copy* Make(const engine::Prefab& prefab, bool report);
  int CountOf(const engine::Prefab& prefab) const;

  std::vector<Copy> _copies;
};

}  // namespace game
