#include "app/AutopilotLanes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {
namespace {

// Room kept for the lanes of a field as wide as 70 world units, so that a wider view in play
// needs no new room.
constexpr size_t LANES_KEPT = 128;
// Room kept for the blocks ahead, so that a crowded view needs no new room in play.
constexpr size_t BLOCKS_KEPT = 256;

}  // namespace

AutopilotLanes::AutopilotLanes() {
  laneX_.reserve(LANES_KEPT);
  laneHP_.reserve(LANES_KEPT);
  ahead_.reserve(BLOCKS_KEPT);
  weighed_.reserve(BLOCKS_KEPT);
}

void AutopilotLanes::Begin(float left, float right) {
  ahead_.clear();
  const int lanes = std::max(1, static_cast<int>((right - left) / LANE_STEP) + 1);
  if (lanes == lanes_ && left == left_) return;
  left_ = left;
  lanes_ = lanes;
  laneX_.resize(static_cast<size_t>(lanes));
  for (int lane = 0; lane < lanes; ++lane) {
    laneX_[static_cast<size_t>(lane)] = left + LANE_STEP * static_cast<float>(lane);
  }
  weighedValid_ = false;
}

float AutopilotLanes::Choose(float tankX) {
  if (!weighedValid_ || ahead_ != weighed_) {
    std::swap(ahead_, weighed_);
    Weigh();
    weighedValid_ = true;
    chosenValid_ = false;
  }
  // The weakest lane; of equal ones, the nearest to the tank.
  if (!chosenValid_ || tankX != chosenFor_) {
    int best = 0;
    double bestHP = laneHP_[0];
    float bestAway = std::abs(laneX_[0] - tankX);
    for (int lane = 1; lane < lanes_; ++lane) {
      const double hp = laneHP_[static_cast<size_t>(lane)];
      const float away = std::abs(laneX_[static_cast<size_t>(lane)] - tankX);
      if (hp < bestHP || (hp == bestHP && away < bestAway)) {
        best = lane;
        bestHP = hp;
        bestAway = away;
      }
    }
    best_ = best;
    chosenFor_ = tankX;
    chosenValid_ = true;
  }
  return laneX_[static_cast<size_t>(best_)];
}

void AutopilotLanes::Weigh() {
  laneHP_.assign(static_cast<size_t>(lanes_), 0.0);
  for (const Ahead& block : weighed_) {
    int first = 0;
    int last = 0;
    LanesNear(block.x, first, last);
    for (int lane = first; lane <= last; ++lane) {
      const float across = std::abs(block.x - laneX_[static_cast<size_t>(lane)]);
      if (across >= LANE_HALF_WIDTH) continue;
      laneHP_[static_cast<size_t>(lane)] +=
          across < GUN_REACH ? block.weight : GRAZE_COST + block.hp;
    }
  }
}

void AutopilotLanes::LanesNear(float x, int& first, int& last) const {
  if (std::isnan(x)) {
    // No lane test fails on a position that is not a number, so every lane takes it.
    first = 0;
    last = lanes_ - 1;
    return;
  }
  // A lane of slack on each side covers the rounding of the lane positions; the test of each
  // lane then decides. Clamped as floats, so that a block far off the field converts safely, and
  // truncated, which the slack also covers.
  const float from = (x - LANE_HALF_WIDTH - left_) / LANE_STEP - 1.0f;
  const float to = (x + LANE_HALF_WIDTH - left_) / LANE_STEP + 1.0f;
  first = static_cast<int>(std::clamp(from, 0.0f, static_cast<float>(lanes_)));
  last = static_cast<int>(std::clamp(to, -1.0f, static_cast<float>(lanes_ - 1)));
}

}  // namespace app
