#pragma once
// One game of the balance report: the autopilot plays one level from a chosen start (the level,
// the bought power and health levels, the coins) in a data folder of its own, until the level is
// won or its time is up, and what a designer asks of the balance is recorded.

#include <array>
#include <cstdint>
#include <string>

#include "app/LossSummary.h"
#include "services/mediation/MediationBehaviour.h"

namespace app {

// Where a game starts; each start has a row of its own in the report, per level.
struct BalanceStart {
  int32_t power = 0;
  int32_t health = 0;
  bool operator==(const BalanceStart&) const = default;
};

struct BalanceGameSettings {
  int32_t level = 1;
  BalanceStart start;
  double coins = 0.0;
  bool shop = true;
  uint64_t seed = 1;
  double seconds = 600.0;
  services::mediation::MediationFaults ads;
  std::string dataDir;  // made for this game alone
};

struct GameRecord {
  bool started = false;    // the session came up and the level was played
  bool won = false;
  double timeToWin = 0.0;  // game seconds from the first run's start to the win
  int64_t losses = 0;
  int64_t continues = 0;
  std::array<int64_t, DEATH_CAUSES.size()> deaths{};  // by cause, in DEATH_CAUSES order
  int64_t bossesKilled = 0;  // bosses and mini-bosses
  double bossKillSeconds = 0.0;  // summed from each one's spawn to its death
  double bossDamage = 0.0;       // dealt to bosses and mini-bosses
  double bossFightSeconds = 0.0;  // bosses and mini-bosses on the field, killed or not
  double coinsCredited = 0.0;
  int64_t perksHeld = 0;    // perk levels the tank held at the win, or at the end
  double longestStill = 0.0;  // the longest time without a change of status, game seconds
  int64_t emptyPurchases = 0;  // purchases after which no level had gone up
};

// Plays the game on the calling thread (one world, its own log kept quiet).
GameRecord PlayBalanceGame(const BalanceGameSettings& settings);

}  // namespace app
