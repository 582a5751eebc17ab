#pragma once
// A floating damage number: whenever the effect player on the same object plays, the text shows
// its value at the played position, rises and drifts sideways along `direction`, and vanishes
// after `_lifetime`. A new play restarts it, so one object shows the latest hit. It is drawn
// `_clearance` up the field from where it plays, clear of the unit's own number, and a play
// while the last number still shows goes one `_stackStep` higher (up to MAX_STACK), so quick
// hits stack instead of printing over each other. Both move only the drawn text (its offset),
// never the object, so where numbers show changes nothing of the game's state.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/render/WorldText.h"

namespace game {

class FloatingText : public engine::Component {
 public:
  // Floating numbers start this far above the anchor of the unit that was hit, world units.
  static constexpr float NUMBER_RISE = 2.0f;
  static constexpr int MAX_STACK = 2;
  struct Fields {
    engine::Ref<engine::WorldText> _text;
    float _lifetime = 0.7f;    // seconds
    float _riseSpeed = 3.0f;   // units per second upwards
    float _driftSpeed = 1.5f;  // units per second along the direction
    float _clearance = 0.9f;   // world units up the field: about a line of a unit's number
    float _stackStep = 0.7f;   // world units up the field per number still showing
    template <class V>
    void VisitFields(V& visit) {
      visit("_text", _text);
      visit("_lifetime", _lifetime);
      visit("_riseSpeed", _riseSpeed);
      visit("_driftSpeed", _driftSpeed);
      visit("_clearance", _clearance);
      visit("_stackStep", _stackStep);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // The number the next play shows.
  void SetValue(std::string value) { _value = std::move(value); }
  // The same for a number, shortened (NumberFormatter::ToKMB) into the value's own room.
  void SetNumber(double number);
  const std::string& Value() const { return _value; }
  // Numbers stacked under the one showing now (0: it stands alone).
  int Stack() const { return _stack; }
  glm::vec3 direction{0.0f, 0.0f, 0.0f};

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Play(const glm::vec3& position);
  engine::Routine Float();

  Fields _fields;
  std::string _value;
  glm::vec3 _baseOffset{0.0f};  // the text's own offset, from content
  int _stack = 0;
  bool _showing = false;
  // The last play: where it floats from, how fast, for how long so far (seconds), in which frame.
  glm::vec3 _origin{0.0f};
  glm::vec3 _velocity{0.0f};
  float _elapsed = 0.0f;
  uint64_t _playedFrame = 0;
  engine::Subscription _onPlay;
  engine::RoutineHandle _float;
};

}  // namespace game
