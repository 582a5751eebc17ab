#pragma once
// A component that runs an action once, in its Update of the next frame: for what game code does
// inside a frame (hits among the frame's others, before its routines run), where a call between
// two steps of a test would come after one frame's routines and before the next's.

#include <functional>
#include <utility>

#include "engine/Component.h"

namespace testing_support {

class FrameAction : public engine::Component {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    if (action) std::exchange(action, {})();
  }
};

}  // namespace testing_support
