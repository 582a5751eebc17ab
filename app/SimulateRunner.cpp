/*
 * Expands the options into a flat list of games, plays them on several threads and turns the
 * records into a printed table, a CSV and a chart. The list's index ties it together: game i has
 * the data folder game-i and fills records[i], and the report is built by that index once the
 * threads are joined. The output and scratch folders come first, so a failure there ends the run
 * before a game is played.
 */
#include "app/SimulateRunner.h"

#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/BalanceChart.h"
#include "app/BalanceReport.h"
#include "app/SimulateProgress.h"
#include "engine/Files.h"

namespace app {
namespace {

// Every game's data folder lives under one scratch folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brickfire-simulate-XXXXXX").string();
    // mkdtemp swaps the X's for a unique suffix in the string itself. On failure path_ stays
    // empty, which RunSimulate checks and the destructor takes as nothing to remove.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = path + ": cannot be written";
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first in the test so the file is closed even after a short write. It also
  // flushes the buffer, so a full disk may show only here.
  if (std::fclose(file) != 0 || !written) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace

std::vector<BalanceGameSettings> BalanceGames(const SimulateOptions& options) {
  std::vector<BalanceGameSettings> games;
  for (int32_t level = options.firstLevel; level <= options.lastLevel; ++level) {
    // Power changes faster than health: powers {1, 2} with healths {3, 4} give the power/health
    // starts 1/3, 2/3, 1/4, 2/4.
    for (const int32_t health : options.health) {
      for (const int32_t power : options.power) {
        for (int64_t i = 0; i < options.seeds; ++i) {
          BalanceGameSettings game;
          game.level = level;
          game.start = {power, health};
          game.coins = options.coins;
          game.shop = options.shop;
          game.seed = options.firstSeed + static_cast<uint64_t>(i);
          game.seconds = options.seconds;
          game.ads = options.ads;
          games.push_back(game);
        }
      }
    }
  }
  return games;
}

int RunSimulate(const SimulateOptions& options) {
  std::string error;
  std::error_code made;
  std::filesystem::create_directories(options.out, made);
  if (made) {
    std::fprintf(stderr, "brickfire simulate: %s: %s\n", options.out.c_str(), made.message().c_str());
    return 1;
  }
  ScratchFolder scratch;
  if (scratch.path().empty()) {
    std::fprintf(stderr, "brickfire simulate: no scratch folder for the games' data\n");
    return 1;
  }
  std::vector<BalanceGameSettings> games = BalanceGames(options);
  for (size_t i = 0; i < games.size(); ++i) {
    games[i].dataDir = scratch.path() + "/game-" + std::to_string(i);
    engine::CreateDirectories(games[i].dataDir);
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // No more threads than games: 8 cores and 3 games make 3 threads. An empty list still gets one,
  // which finds nothing to do.
  const size_t jobs = std::min<size_t>(options.jobs > 0 ? static_cast<size_t>(options.jobs) : cores,
                                       std::max<size_t>(games.size(), 1));

  // Each thread takes the next game; records go to the game's own place, so the report reads
  // them in the games' order whatever the order they ended in.
  std::vector<GameRecord> records(games.size());
  std::atomic<size_t> next{0};
  std::atomic<int64_t> done{0};
  SimulateProgress progress(static_cast<int64_t>(games.size()));
  std::mutex progressLock;
  const auto work = [&] {
    // next++ gives an index to one thread only, so records needs no lock. A thread stops at its
    // first index past the end.
    for (size_t i = next++; i < games.size(); i = next++) {
      records[i] = PlayBalanceGame(games[i]);
      const int64_t finished = ++done;
      const std::lock_guard<std::mutex> lock(progressLock);
      progress.Update(finished);
    }
  };
  std::vector<std::thread> threads;
  for (size_t i = 0; i < jobs; ++i) threads.emplace_back(work);
  for (std::thread& thread : threads) thread.join();
  progress.Finish();

  BalanceReport report;
  for (size_t i = 0; i < games.size(); ++i) report.Add(games[i].level, games[i].start, records[i]);
  std::printf("%s", report.Table().c_str());
  std::fflush(stdout);
  const std::string base = options.out + "/balance";
  // A failed CSV skips the chart, so error holds the first problem; the table is already printed
  // by then.
  if (!WriteText(base + ".csv", report.Csv(), error) ||
      !WriteBalanceChart(report, base + ".svg", base + ".png", error)) {
    std::fprintf(stderr, "brickfire simulate: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
