/*
 * Stores each play's position and intensity before raising the event, so listeners already read
 * the current play.
 */
#include "game/combat/FeedbackPlayer.h"

namespace game {

void FeedbackPlayer::PlayFeedbacks(const glm::vec3& position, float intensity) {
  ++_playCount;
  _lastPosition = position;
  _lastIntensity = intensity;
  OnPlay.Raise(position, intensity);
}

}  // namespace game
