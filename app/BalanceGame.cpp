/*
 * Writes a start into the save files of a data folder, plays one autopilot session over it in
 * fixed steps and fills a GameRecord from the game's events. The saves must be written before the
 * session is started, as they carry the level, coins and upgrades it is to begin with. While the
 * loop runs, event handlers do the recording through references to locals of PlayBalanceGame. What
 * is still open when the loop ends, such as bosses left alive, is settled after it.
 */
#include "app/BalanceGame.h"

#include <algorithm>

#include "app/GameSession.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/bosses/BossBase.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/BinarySaverData.h"
#include "game/frame/GameStatus.h"
#include "game/frame/GameStorage.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

// A fixed step, whatever the speed of the machine: 600 game seconds take about 36000 steps.
constexpr float BALANCE_FRAME = 1.0f / 60.0f;
// After the win the bot goes back to the menu, which credits the level's coins; this is time
// enough for its tap.
constexpr double BALANCE_CREDIT_WAIT = 5.0;

// The saved progress a player at this start would have: the level, the coins, the upgrades.
void WriteStart(const BalanceGameSettings& settings) {
  // The savers below get a name and no folder, so the path has to be set first.
  engine::Application::SetPersistentDataPath(settings.dataDir);
  game::GameStorage::Stat storage;
  storage.Level = settings.level;
  storage.Coins = settings.coins;
  // The shop shows once a level has been started.
  storage.CountGamePlay = settings.level > 1 || settings.coins > 0.0 ? settings.level : 0;
  game::BinarySaverData<game::GameStorage::Stat>("Storage").Save(storage);
  game::PlayerCharacteristic::Stat stat;
  stat.PowerLevel = settings.start.power;
  stat.HealthLevel = settings.start.health;
  game::BinarySaverData<game::PlayerCharacteristic::Stat>("PlayerCharacteristic").Save(stat);
}

// Power and health levels together, so a purchase of either raises the sum by what it gained; 0
// while no characteristic is registered.
int32_t LevelsBought() {
  const game::PlayerCharacteristic* characteristic = game::PlayerCharacteristic::Registered();
  return characteristic ? characteristic->PowerLevel() + characteristic->HealthLevel() : 0;
}

int64_t PerksHeld(engine::World& world) {
  const game::Player* player = world.FindObjectOfType<game::Player>(true);
  return player ? player->CountAbilityActive() : 0;
}

}  // namespace

GameRecord PlayBalanceGame(const BalanceGameSettings& settings) {
  const engine::Subscription quiet = engine::Debug::MuteEcho();
  WriteStart(settings);
  GameRecord record;
  SessionSettings session;
  session.seed = settings.seed;
  session.dataDir = settings.dataDir;
  session.autoplay = true;
  session.autopilotShops = settings.shop;
  session.ads = settings.ads;
  // A balance game is no player's session: nothing of it is recorded.
  session.analytics = services::metrics::MetricsMode::Off;
  GameSession game(session);
  // A session that fails to start gives the default record, with started false.
  if (!game.Start()) return record;
  engine::World& world = game.world();

  double firstRun = -1.0;
  double winAt = -1.0;
  double lastChange = 0.0;
  double bossDamage = 0.0;
  // -1 means not yet read; the loop takes the first value once the game scene is loaded.
  int32_t boughtBefore = -1;
  std::vector<std::pair<const game::BossBase*, double>> bossesAlive;
  // Declared after the locals its handlers refer to, so it is destroyed before them.
  std::vector<engine::Subscription> listening;
  listening.push_back(game::GameStatus::PreStartNewGameE.Subscribe([&] {
    if (firstRun < 0.0) firstRun = engine::Time::timeAsDouble();
  }));
  listening.push_back(game::GameStatus::ContinueLevelE.Subscribe([&] { ++record.continues; }));
  listening.push_back(game::GameStatus::WinE.Subscribe([&] {
    // Only the first win counts; a later one would move the time and the perks.
    if (winAt >= 0.0) return;
    winAt = engine::Time::timeAsDouble();
    record.perksHeld = PerksHeld(world);
  }));
  listening.push_back(game::GameStatus::ChangeStatusE.Subscribe(
      [&](game::GameStatus::Status, game::GameStatus::Status) {
        const double now = engine::Time::timeAsDouble();
        record.longestStill = std::max(record.longestStill, now - lastChange);
        lastChange = now;
      }));
  listening.push_back(game::UIManager::OnCoinsCredited.Subscribe(
      [&](double coins) { record.coinsCredited += coins; }));
  listening.push_back(game::UIManager::OnUpgradeBought.Subscribe([&] {
    const int32_t bought = LevelsBought();
    // From P2 H1 the sum is 3: a purchase that makes it 4 is a gain, one that leaves it at 3 is
    // counted as empty.
    if (bought <= boughtBefore) ++record.emptyPurchases;
    boughtBefore = bought;
  }));
  listening.push_back(game::BossBase::OnBossSpawn.Subscribe([&](game::BossBase& boss) {
    bossesAlive.emplace_back(&boss, engine::Time::timeAsDouble());
  }));
  listening.push_back(game::BossBase::OnBossTakeDamage.Subscribe(
      [&](double damage) { bossDamage += damage; }));
  listening.push_back(game::BossBase::OnCrashEvent.Subscribe([&](game::BossBase& boss) {
    const auto alive = std::find_if(bossesAlive.begin(), bossesAlive.end(),
                                    [&](const auto& entry) { return entry.first == &boss; });
    // A death without a recorded spawn has no start time, so it counts neither as a kill nor in
    // the kill time.
    if (alive == bossesAlive.end()) return;
    ++record.bossesKilled;
    record.bossKillSeconds += engine::Time::timeAsDouble() - alive->second;
    // Erased so that the boss is not counted again below as still on the field.
    bossesAlive.erase(alive);
  }));

  while (game.healthy() && world.clock().time < settings.seconds) {
    if (boughtBefore < 0 && game.gameSceneLoaded()) boughtBefore = LevelsBought();
    game.Step(BALANCE_FRAME);
    engine::Input::EndFrame();
    if (winAt >= 0.0 && (game::ProjectContext::GameStatus().CurrentStatus() ==
                             game::GameStatus::Status::Menu ||
                         world.clock().time > winAt + BALANCE_CREDIT_WAIT)) {
      break;
    }
  }
  const double end = world.clock().time;
  record.started = firstRun >= 0.0;
  record.won = winAt >= 0.0;
  record.timeToWin = record.won ? winAt - firstRun : 0.0;
  if (!record.won) {
    // A game that was not won may have hung in its last status, so the stretch up to the end
    // counts too.
    record.longestStill = std::max(record.longestStill, end - lastChange);
    record.perksHeld = PerksHeld(world);
  }
  record.bossDamage = bossDamage;
  record.bossFightSeconds = record.bossKillSeconds;
  // A boss killed after 30 s and another alive for the last 50 s give 80 s of fight but 30 s of
  // kill time.
  for (const auto& [boss, since] : bossesAlive) record.bossFightSeconds += end - since;
  if (const LossSummary* losses = game.losses()) {
    record.losses = losses->losses();
    for (size_t i = 0; i < DEATH_CAUSES.size(); ++i) record.deaths[i] = losses->deaths(DEATH_CAUSES[i]);
  }
  return record;
}

}  // namespace app
