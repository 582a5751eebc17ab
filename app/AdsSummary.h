#pragma once
// The ad counters of the summary line: full-screen ads shown to their close, rewards earned,
// shows that failed (nothing loaded, or the display failed). Banners are not counted.

#include <cstdint>

#include "engine/Event.h"
#include <nlohmann/json.hpp>

namespace app {

class AdsSummary {
 public:
  AdsSummary();
  void AddTo(nlohmann::ordered_json& summary) const;

 private:
  int64_t shown_ = 0;
  int64_t rewarded_ = 0;
  int64_t failed_ = 0;
  engine::Subscription onClose_;
  engine::Subscription onFailShow_;
  engine::Subscription onNotReady_;
};

}  // namespace app
