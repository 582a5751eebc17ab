#pragma once
// The start-up of the analytics, placed in the first scene and kept across scene loads: when it
// is made the producers subscribe (their reports are queued from then on), and 1 s of game time
// after the ad module is ready (which waits for the player's consent) the collector starts
// sending. If the ad module never becomes ready, nothing is ever sent.

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class AnalyticsInitialization : public engine::Component {
 public:
  // Game seconds from the ad module's readiness to the collector's start.
  static constexpr float START_DELAY = 1.0f;

 protected:
  void Awake() override;

 private:
  engine::Subscription _onModuleInitialization;
};

}  // namespace game
