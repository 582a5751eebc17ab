#pragma once
// The rubble a burst block leaves: it sinks into the ground, shrinks and fades out over
// `_duration` seconds of game time, then hides, so that no dark piece stays in a lane where it
// would read as an obstacle. It starts each time the wreck shows and is put back as it was when
// the wreck hides, for the block's next life in its pool.

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"

namespace game {

class WreckFade : public engine::Component {
 public:
  struct Fields {
    float _duration = 0.8f;  // seconds
    float _sink = 0.5f;      // world units it goes down by the end
    template <class V>
    void VisitFields(V& visit) {
      visit("_duration", _duration);
      visit("_sink", _sink);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // 0 when the wreck shows, 1 once it has gone.
  float Progress() const { return _progress; }
  // Gives the renderer the material of its own that the fade changes now, rather than at the
  // first fade: a block calls it when it is made, for its wreck first wakes in play.
  void PrepareMaterial();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Fade();
  void Apply(float progress);

  Fields _fields;
  glm::vec3 _startPosition{0.0f};
  glm::vec3 _startScale{1.0f};
  float _startAlpha = 1.0f;
  float _progress = 0.0f;
};

}  // namespace game
