#pragma once
// The balance report: the games of one level and start gathered into a row (wins and their
// share, the median and 90th percentile time to win, losses, continues, deaths by cause, boss
// kill time and damage per second, coins credited, perks held), the flags a designer must look
// at, and the same as a table for the terminal and as CSV. Rows come in the order of the levels
// and then the starts, so the report of the same games is the same text, byte for byte.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/BalanceGame.h"

namespace app {

struct BalanceRow {
  int32_t level = 1;
  BalanceStart start;
  int64_t games = 0;
  int64_t wins = 0;
  double medianTimeToWin = 0.0;  // over the games won; 0 when none was
  double p90TimeToWin = 0.0;
  double lossesPerGame = 0.0;
  int64_t continues = 0;
  std::array<int64_t, DEATH_CAUSES.size()> deaths{};
  double bossKillSeconds = 0.0;  // mean over the bosses and mini-bosses killed
  double bossDamagePerSecond = 0.0;
  double coinsPerGame = 0.0;
  double perksPerGame = 0.0;
  // Flags of the row.
  bool stillFor300 = false;    // a game went 300 s without a change of status
  bool emptyPurchase = false;  // a purchase gained nothing
  bool deadlyWins = false;     // 3 or more deaths per win (or deaths and no win)
  int64_t DeathCount() const;
};

// How long a game may go without a change of status before it is flagged, game seconds.
inline constexpr double STILL_FLAG_SECONDS = 300.0;
inline constexpr double DEATHS_PER_WIN_FLAG = 3.0;

class BalanceReport {
 public:
  // Adds a game's record to the row of its level and start (rows are kept in the order first
  // added, which the caller makes the order of the levels and starts).
  void Add(int32_t level, const BalanceStart& start, const GameRecord& record);
  std::vector<BalanceRow> Rows() const;

  // The table with its flags under it, for the terminal.
  std::string Table() const;
  std::string Csv() const;
  // The flags under the table, one a line; "no death at all" when no game over the whole range
  // lost the tank.
  std::vector<std::string> Flags() const;

 private:
  struct Gathered {
    BalanceRow row;
    std::vector<double> winTimes;
    double bossKillSeconds = 0.0;
    int64_t bossesKilled = 0;
    double bossDamage = 0.0;
    double bossFightSeconds = 0.0;
    int64_t losses = 0;
    double coins = 0.0;
    int64_t perks = 0;
  };
  std::vector<Gathered> _rows;
};

}  // namespace app
