#pragma once
// An effect player: a named moment of feedback (a hit flash, a shot sound, a burst) that game code
// plays at a position with an intensity. What it looks and sounds like belongs to the components
// that listen to OnPlay on the same object; the game only says when and where.

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class FeedbackPlayer : public engine::Component {
 public:
  // Called once by the owner before the first play.
  void Initialization() { _isInitialized = true; }
  void PlayFeedbacks(const glm::vec3& position, float intensity = 1.0f);

  bool IsInitialized() const { return _isInitialized; }
  int PlayCount() const { return _playCount; }
  const glm::vec3& LastPosition() const { return _lastPosition; }
  float LastIntensity() const { return _lastIntensity; }

  engine::Event<const glm::vec3&, float> OnPlay;

 private:
  bool _isInitialized = false;
  int _playCount = 0;
  glm::vec3 _lastPosition{0.0f};
  float _lastIntensity = 0.0f;
};

}  // namespace game
