#pragma once
// A test button's target: shows an interstitial on demand and logs whether it earned anything.

#include "engine/Component.h"

namespace game {

class TestShowAd : public engine::Component {
 public:
  void Show();
};

}  // namespace game
