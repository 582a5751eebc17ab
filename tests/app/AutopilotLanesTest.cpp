// The autopilot's choice of column: the lanes it weighs near each block and the weights it keeps
// between frames must choose what weighing every lane against every block, afresh each frame,
// chooses.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "app/AutopilotLanes.h"

namespace app {
namespace {

using Lanes = AutopilotLanes;

struct Block {
  float x;
  double weight;
  double hp;
};

// The plain weighing: every lane of the field against every block, then the weakest lane, the
// nearest to the tank of equal ones.
float PlainChoice(float left, float right, const std::vector<Block>& blocks, float tankX) {
  const int lanes = std::max(1, static_cast<int>((right - left) / Lanes::LANE_STEP) + 1);
  std::vector<double> weights(static_cast<size_t>(lanes), 0.0);
  for (const Block& block : blocks) {
    for (int lane = 0; lane < lanes; ++lane) {
      const float across = std::abs(block.x - (left + Lanes::LANE_STEP * static_cast<float>(lane)));
      if (across >= Lanes::LANE_HALF_WIDTH) continue;
      weights[static_cast<size_t>(lane)] +=
          across < Lanes::GUN_REACH ? block.weight : Lanes::GRAZE_COST + block.hp;
    }
  }
  int best = 0;
  for (int lane = 1; lane < lanes; ++lane) {
    const float x = left + Lanes::LANE_STEP * static_cast<float>(lane);
    const float bestX = left + Lanes::LANE_STEP * static_cast<float>(best);
    const double weight = weights[static_cast<size_t>(lane)];
    const double bestWeight = weights[static_cast<size_t>(best)];
    if (weight < bestWeight ||
        (weight == bestWeight && std::abs(x - tankX) < std::abs(bestX - tankX))) {
      best = lane;
    }
  }
  return left + Lanes::LANE_STEP * static_cast<float>(best);
}

float Choose(Lanes& lanes, float left, float right, const std::vector<Block>& blocks, float tankX) {
  lanes.Begin(left, right);
  for (const Block& block : blocks) lanes.Add(block.x, block.weight, block.hp);
  return lanes.Choose(tankX);
}

// Blocks placed exactly where a lane's tests flip: on the edge of its half width and of the gun's
// reach, on either side, off the field, and at positions that are not numbers.
TEST(AutopilotLanesTest, BlocksOnTheEdgesOfLanesWeighAsEveryLaneTestedWould) {
  constexpr float LEFT = -4.0f;
  constexpr float RIGHT = 4.0f;
  const float lane3 = LEFT + Lanes::LANE_STEP * 3.0f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    float tankX;
  };
  const std::vector<Case> cases = {
      {"nothing ahead", {}, 0.3f},
      {"on a lane's half width", {{lane3 + Lanes::LANE_HALF_WIDTH, 50, 50}}, lane3},
      {"just inside the half width",
       {{std::nextafter(lane3 + Lanes::LANE_HALF_WIDTH, 0.0f), 50, 50}},
       lane3},
      {"on the gun's reach", {{lane3 - Lanes::GUN_REACH, 50, 50}, {1.0f, 80, 80}}, lane3},
      {"just inside the reach", {{std::nextafter(lane3 - Lanes::GUN_REACH, 0.0f), 50, 50}}, lane3},
      {"off the left of the field", {{LEFT - 1.9f, 1e6, 1e6}}, LEFT},
      {"off the right of the field", {{RIGHT + 1.9f, 1e6, 1e6}}, RIGHT},
      {"far off the field", {{1e30f, 10, 10}, {-1e30f, 10, 10}, {inf, 10, 10}}, 0.0f},
      {"at no number", {{nan, 30, 30}, {0.5f, 20, 20}}, 0.5f},
      {"a wall but for one lane",
       {{-3.0f, 90, 90}, {-1.0f, 90, 90}, {1.0f, 90, 90}, {3.3f, 40, 160}},
       -3.0f},
  };
  for (const Case& test : cases) {
    Lanes lanes;
    EXPECT_EQ(Choose(lanes, LEFT, RIGHT, test.blocks, test.tankX),
              PlainChoice(LEFT, RIGHT, test.blocks, test.tankX))
        << test.what;
  }
}

// Frames of a moving fight: blocks come and go, take hits, slide across, the tank and the field
// move; some frames repeat the last one exactly, so that kept weights and a kept choice are used.
TEST(AutopilotLanesTest, ChoicesKeptBetweenFramesAreTheChoicesOfEachFrameAfresh) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-6.0f, 6.0f);
  std::uniform_int_distribution<int> tens(1, 40);
  std::uniform_int_distribution<int> dice(0, 9);
  Lanes lanes;
  std::vector<Block> blocks;
  float left = -5.0f;
  float right = 5.0f;
  float tankX = 0.0f;
  for (int frame = 0; frame < 2000; ++frame) {
    switch (dice(random)) {
      case 0:  // a block comes into view
        blocks.push_back({across(random), tens(random) * 10.0, tens(random) * 10.0});
        break;
      case 1:  // one is destroyed or left behind
        if (!blocks.empty()) blocks.erase(blocks.begin() + frame % static_cast<int>(blocks.size()));
        break;
      case 2:  // a hit, by a fraction of its hit points
        if (!blocks.empty()) blocks[frame % blocks.size()].hp *= 0.37;
        break;
      case 3:  // an enemy tank drives across
        if (!blocks.empty()) blocks[frame % blocks.size()].x += 0.01f;
        break;
      case 4:  // the tank moves
        tankX = across(random) * 0.5f;
        break;
      case 5:  // the view widens or narrows
        left = -5.0f - static_cast<float>(dice(random)) * 0.1f;
        right = 5.0f + static_cast<float>(dice(random)) * 0.1f;
        break;
      default:  // nothing changed
        break;
    }
    ASSERT_EQ(Choose(lanes, left, right, blocks, tankX), PlainChoice(left, right, blocks, tankX))
        << "frame " << frame << " with " << blocks.size() << " blocks";
  }
}

// The same blocks listed in another order are another list: each lane's sum is added up in the
// order listed (here the lane under the blocks sums to 0 one way and to 0.1 the other, which
// sends the tank elsewhere), and weights kept from the old order must not stand in for the new.
TEST(AutopilotLanesTest, ReorderedBlocksAreWeighedAgain) {
  Lanes lanes;
  const std::vector<Block> first = {{0.0f, 0.1, 0.0}, {0.0f, 1e17, 0.0}, {0.0f, -1e17, 0.0}};
  const std::vector<Block> second = {{0.0f, 1e17, 0.0}, {0.0f, -1e17, 0.0}, {0.0f, 0.1, 0.0}};
  ASSERT_NE(PlainChoice(-3.0f, 3.0f, first, 0.0f), PlainChoice(-3.0f, 3.0f, second, 0.0f));
  for (const std::vector<Block>* blocks : {&first, &second, &first}) {
    EXPECT_EQ(Choose(lanes, -3.0f, 3.0f, *blocks, 0.0f), PlainChoice(-3.0f, 3.0f, *blocks, 0.0f));
  }
}

}  // namespace
}  // namespace app
