#pragma once
// The start-up of the social SDK (services/social), placed in the first scene: it starts the
// SDK as soon as it is made, independent of consent (the SDK is asked for nothing else).

#include "engine/Component.h"

namespace game {

class FacebookInit : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace game
