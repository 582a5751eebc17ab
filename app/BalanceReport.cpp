/*
 * Gathers game records into one entry per level and start, and turns these into rows, flags, a
 * text table and CSV. Add keeps only sums, counts, win times and two flags; Rows works out the
 * medians, means and the deaths-per-win flag anew on each call and leaves the gathered data as it
 * was, so records can still be added afterwards. Flags, Table and Csv read their figures through
 * Rows, which keeps the outputs in agreement.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cstdio>

namespace app {
namespace {

// The value at share `q` of the sorted `values`, between neighbours.
double Quantile(std::vector<double> values, double q) {
  // With no wins there is nothing to rank, and the size minus one below would wrap around.
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // A fractional index: for 10, 20 and 40 at q 0.9 it is 1.8, which gives 20 + 20 * 0.8 = 36. The
  // median of 10 and 20 is 15 in the same way.
  const double at = q * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(at);
  // At the last value there is no upper neighbour, so it stands in for its own.
  const size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

// Text beyond 255 characters is cut off, so long pieces are joined from several calls. The values
// go straight to snprintf: each must match its specifier, and strings are passed as c_str().
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string StartName(const BalanceStart& start) {
  return Format("P%d H%d", start.power, start.health);
}

}  // namespace

int64_t BalanceRow::DeathCount() const {
  int64_t count = 0;
  for (const int64_t deathsOfCause : deaths) count += deathsOfCause;
  return count;
}

void BalanceReport::Add(int32_t level, const BalanceStart& start, const GameRecord& record) {
  auto found = std::find_if(_rows.begin(), _rows.end(), [&](const Gathered& gathered) {
    return gathered.row.level == level && gathered.row.start == start;
  });
  if (found == _rows.end()) {
    // The insertion may move the entries, so the search result is replaced by the iterator it
    // returns.
    found = _rows.insert(_rows.end(), Gathered{});
    found->row.level = level;
    found->row.start = start;
  }
  Gathered& gathered = *found;
  BalanceRow& row = gathered.row;
  ++row.games;
  if (record.won) {
    ++row.wins;
    // Lost games leave no time here, so the median and the 90th percentile speak of wins alone.
    gathered.winTimes.push_back(record.timeToWin);
  }
  row.continues += record.continues;
  for (size_t i = 0; i < row.deaths.size(); ++i) row.deaths[i] += record.deaths[i];
  gathered.losses += record.losses;
  gathered.bossesKilled += record.bossesKilled;
  gathered.bossKillSeconds += record.bossKillSeconds;
  gathered.bossDamage += record.bossDamage;
  gathered.bossFightSeconds += record.bossFightSeconds;
  gathered.coins += record.coinsCredited;
  gathered.perks += record.perksHeld;
  // One such game is enough to flag the row, and later games cannot clear it; a stretch of exactly
  // 300 s counts.
  row.stillFor300 = row.stillFor300 || record.longestStill >= STILL_FLAG_SECONDS;
  row.emptyPurchase = row.emptyPurchase || record.emptyPurchases > 0;
}

std::vector<BalanceRow> BalanceReport::Rows() const {
  std::vector<BalanceRow> rows;
  for (const Gathered& gathered : _rows) {
    BalanceRow row = gathered.row;
    // Never 0: an entry is made only by Add, which counts a game at once.
    const double games = static_cast<double>(row.games);
    row.medianTimeToWin = Quantile(gathered.winTimes, 0.5);
    row.p90TimeToWin = Quantile(gathered.winTimes, 0.9);
    row.lossesPerGame = static_cast<double>(gathered.losses) / games;
    // The mean is taken over bosses and not over games: one boss killed in 10 s and three in 90 s
    // together give 100 / 4 = 25 s.
    row.bossKillSeconds = gathered.bossesKilled > 0
                              ? gathered.bossKillSeconds / static_cast<double>(gathered.bossesKilled)
                              : 0.0;
    row.bossDamagePerSecond =
        gathered.bossFightSeconds > 0.0 ? gathered.bossDamage / gathered.bossFightSeconds : 0.0;
    row.coinsPerGame = gathered.coins / games;
    row.perksPerGame = static_cast<double>(gathered.perks) / games;
    const double deaths = static_cast<double>(row.DeathCount());
    // Six deaths over two wins make 3.0 and are flagged, five make 2.5 and are not. Without a win
    // a single death is enough.
    row.deadlyWins = row.wins > 0 ? deaths / static_cast<double>(row.wins) >= DEATHS_PER_WIN_FLAG
                                  : deaths > 0.0;
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> BalanceReport::Flags() const {
  std::vector<std::string> flags;
  int64_t deaths = 0;
  for (const BalanceRow& row : Rows()) {
    const std::string where = Format("level %d, %s: ", row.level, StartName(row.start).c_str());
    if (row.stillFor300) flags.push_back(where + "no status change for 300 s");
    if (row.emptyPurchase) flags.push_back(where + "a purchase that gained nothing");
    if (row.deadlyWins) flags.push_back(where + "3 or more deaths per win");
    deaths += row.DeathCount();
  }
  // Judged over the whole report, so it comes last and names no row; a report without games raises
  // no flag.
  if (deaths == 0 && !_rows.empty()) flags.push_back("no death at all over the whole range");
  return flags;
}

std::string BalanceReport::Table() const {
  // The widths here repeat those of the row formats below and have to change with them. The
  // headings of the death columns are fixed text, while the rows print one column for each entry
  // of DEATH_CAUSES.
  std::string table = Format(
      "%-5s %-9s %5s %12s %8s %8s %7s %5s %6s %6s %6s %6s %6s %8s %9s %10s %6s\n", "level",
      "start", "games", "wins", "med s", "p90 s", "loss/g", "cont", "blocks", "boss", "rocket",
      "enemy", "other", "boss s", "boss dps", "coins/g", "perks");
  for (const BalanceRow& row : Rows()) {
    // Joined into one text first, such as "12 (60%)", so that it can be aligned as a single
    // column.
    const std::string wins = Format("%lld (%.0f%%)", static_cast<long long>(row.wins),
                                    100.0 * static_cast<double>(row.wins) / static_cast<double>(row.games));
    table += Format("%-5d %-9s %5lld %12s %8.1f %8.1f %7.2f %5lld", row.level,
                    StartName(row.start).c_str(), static_cast<long long>(row.games), wins.c_str(),
                    row.medianTimeToWin, row.p90TimeToWin, row.lossesPerGame,
                    static_cast<long long>(row.continues));
    for (const int64_t deaths : row.deaths) table += Format(" %6lld", static_cast<long long>(deaths));
    table += Format(" %8.1f %9.0f %10.0f %6.1f\n", row.bossKillSeconds, row.bossDamagePerSecond,
                    row.coinsPerGame, row.perksPerGame);
  }
  const std::vector<std::string> flags = Flags();
  table += flags.empty() ? "flags: none\n" : "flags:\n";
  for (const std::string& flag : flags) table += "  " + flag + "\n";
  return table;
}

std::string BalanceReport::Csv() const {
  std::string csv =
      "level,power,health,games,wins,win_share,median_time_to_win,p90_time_to_win,"
      "losses_per_game,continues";
  // The headings come from the same list that sizes the deaths array, so names and counts stay in
  // step.
  for (const game::DamageSource cause : DEATH_CAUSES) {
    csv += ",deaths_";
    csv += DeathCauseName(cause);
  }
  csv += ",boss_kill_seconds,boss_damage_per_second,coins_per_game,perks_per_game,"
         "flag_still_300s,flag_empty_purchase,flag_deaths_per_win\n";
  for (const BalanceRow& row : Rows()) {
    // The fields follow the heading's order. The win share is a fraction here, 0.6000 where the
    // table shows 60%.
    csv += Format("%d,%d,%d,%lld,%lld,%.4f,%.2f,%.2f,%.4f,%lld", row.level, row.start.power,
                  row.start.health, static_cast<long long>(row.games), static_cast<long long>(row.wins),
                  static_cast<double>(row.wins) / static_cast<double>(row.games), row.medianTimeToWin,
                  row.p90TimeToWin, row.lossesPerGame, static_cast<long long>(row.continues));
    for (const int64_t deaths : row.deaths) csv += Format(",%lld", static_cast<long long>(deaths));
    csv += Format(",%.2f,%.2f,%.2f,%.2f,%d,%d,%d\n", row.bossKillSeconds, row.bossDamagePerSecond,
                  row.coinsPerGame, row.perksPerGame, row.stillFor300 ? 1 : 0,
                  row.emptyPurchase ? 1 : 0, row.deadlyWins ? 1 : 0);
  }
  return csv;
}

}  // namespace app
