#pragma once
// The autopilot's choice of column from the blocks ahead of the tank. The field is cut into lanes
// LANE_STEP apart; each lane weighs the hit points of the blocks that lie in it (a block the tank
// would graze without its gun reaching it costs a hit for certain), and the weakest lane wins,
// of equal ones the nearest to the tank.
//
// The caller lists what lies ahead each frame, in the same order each time. The lanes are weighed
// again only when that list or the field changed since they were last weighed, and then each
// block touches only the lanes near it; each lane's sum is added up in the list's order, so a
// choice is the one weighing every lane against every block would give, to the bit.

#include <vector>

namespace app {

class AutopilotLanes {
 public:
  // Half the width of the path the tank sweeps, world units: a block this close to a lane is in
  // the tank's way.
  static constexpr float LANE_HALF_WIDTH = 2.0f;
  // Lanes are tried this far apart across the field, world units.
  static constexpr float LANE_STEP = 0.55f;
  // The main gun's shells hit a block this close across to the lane; a block further off but
  // still within the lane's half width only grazes the tank.
  static constexpr float GUN_REACH = 1.3f;
  static constexpr double GRAZE_COST = 1e12;

  AutopilotLanes();

  // Starts this frame's list of the blocks ahead, on a field whose lanes run from `left` to
  // `right` (world x).
  void Begin(float left, float right);
  // A live block ahead at world x `x` with `hp` hit points, of which `weight` count where its
  // lane is weighed.
  void Add(float x, double weight, double hp) { ahead_.push_back({x, weight, hp}); }
  // The world x of the weakest lane for a tank at world x `tankX`.
  float Choose(float tankX);

 private:
  struct Ahead {
    float x;
    double weight;
    double hp;
    bool operator==(const Ahead&) const = default;
  };

  void Weigh();
  // The first and last lane that can lie within the half width of `x`.
  void LanesNear(float x, int& first, int& last) const;

  float left_ = 0.0f;
  int lanes_ = 0;
  std::vector<float> laneX_;    // the world x of each lane, for left_ and lanes_
  std::vector<Ahead> ahead_;    // this frame's list
  std::vector<Ahead> weighed_;  // the list laneHP_ was weighed from
  std::vector<double> laneHP_;
  bool weighedValid_ = false;  // laneHP_ holds the weights of weighed_ on this field
  bool chosenValid_ = false;   // best_ is the choice of laneHP_ for chosenFor_
  float chosenFor_ = 0.0f;
  int best_ = 0;
};

}  // namespace app
