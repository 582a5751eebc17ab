#pragma once
// The options of `brickfire simulate`: from which start many autopilot games are played, and
// where the balance report goes.

#include <cstdint>
#include <string>
#include <vector>

#include "services/mediation/MediationBehaviour.h"

namespace app {

struct SimulateOptions {
  bool help = false;
  int32_t firstLevel = 1;  // --levels A-B: each level in turn
  int32_t lastLevel = 1;
  std::vector<int32_t> power{0};   // bought power levels; each a start of its own
  std::vector<int32_t> health{0};  // bought health levels; each with every power level
  double coins = 0.0;              // the balance each game starts with
  bool shop = true;                // the bot buys upgrades (auto) or never
  int64_t seeds = 10;              // games per level and start
  uint64_t firstSeed = 1;
  double seconds = 600.0;          // a game ends at its level's win or after this much game time
  services::mediation::MediationFaults ads;
  int jobs = 0;                    // games at once, one thread each; 0: the number of cores
  std::string out = "balance";     // the CSV and the chart go here
};

// Reads one option's value into `options`: empty when it is good, else what is wrong.
std::string ReadSimulateValue(const std::string& option, const std::string& text,
                              SimulateOptions& options);
// The options that take a value, and the help text.
const std::vector<std::string>& SimulateValueOptions();
std::string SimulateUsageText();

}  // namespace app
