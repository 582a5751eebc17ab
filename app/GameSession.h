#pragma once
// One run of the program's game: the content, the world, the start-up and game scenes, and the
// counters the summary reports. The window and the headless runner both drive one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/AdsSummary.h"
#include "app/Autopilot.h"
#include "app/BossSummary.h"
#include "app/CommandLine.h"
#include "app/LossSummary.h"
#include "app/DesktopServices.h"
#include "app/PerkSummary.h"
#include "app/ScreenCounters.h"
#include "engine/Application.h"
#include "engine/DataFolderLock.h"
#include "engine/Event.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/Network.h"
#include "engine/content/Content.h"
#include "services/mediation/LocalMediationService.h"
#include "services/metrics/LocalMetricsService.h"

namespace app {

struct SessionSettings {
  uint64_t seed = 1;
  std::string dataDir;  // empty: the platform's data folder for the product
  bool play = false;    // start a run once the game scene is up
  bool autoplay = false;  // the autopilot plays
  services::mediation::MediationFaults ads;  // faults of the local ad service
  bool offline = false;   // every ping fails
  bool window = false;    // a person can see and close the ads; the desktop's network and browser
  // The desktop's data folder, and in a window its network and browser; without it the data
  // folder must be given and the pings are simulated.
  const DesktopServices* desktop = nullptr;
  bool autopilotShops = true;  // the autopilot buys upgrades it can pay for
  services::metrics::MetricsMode analytics = services::metrics::MetricsMode::On;
  bool debug = false;     // the development tools (game::DebugTools)
  bool logFile = false;   // the file logger writes the log into the data folder's Logs/
  bool bossOnly = false;  // the boss-only scene instead of the game scene
  bool openPanels = false;  // the tuning panels open once the game scene is up (with debug)
};

// The settings of the program's own session: the command line's, in a window or headless.
SessionSettings SessionSettingsFor(const Options& options, bool window,
                                   const DesktopServices* desktop);

class GameSession {
 public:
  explicit GameSession(const SessionSettings& settings);
  ~GameSession();

  // False, with the errors logged, when the content has faults, the data folder is in use by
  // another game or the start-up scene could not be loaded.
  bool Start();
  void Step(float deltaSeconds, const std::function<void()>& draw = {});
  // Starts a run as the menu's start button does (status Play).
  void StartRun();

  services::mediation::LocalMediationService& mediation() { return *mediation_; }

  engine::World& world() { return *world_; }
  // False once loading the game scene has failed.
  bool healthy() const { return healthy_; }
  bool gameSceneLoaded() const { return gameSceneDone_ && healthy_; }

  // The summary line: frames, game time, status, level, levels won, runs, coins, analytics
  // events, errors logged; blocks destroyed, damage dealt, the tank's hit points and the hash of
  // the game state.
  // The ad counters follow, then the losses and the deaths by cause.
  std::string SummaryJson() const;
  // The session's counters, for the balance report (null before Start).
  const LossSummary* losses() const { return lossSummary_.get(); }
  // A hash of the game state: every active object's position, the units' hit points, the
  // counters and the random state. Equal for equal seeds and input.
  uint64_t StateHash() const;

 private:
  // The full content check, unless the data folder remembers that this content and program
  // passed it; false, with each fault logged, when the content has faults.
  bool CheckContentOnce(const std::string& dataDir);
  // Points the start-up scene's loader at the boss-only scene; false, logged, without one.
  bool LoadBossOnlySceneInstead();

  SessionSettings settings_;
  std::optional<engine::DataFolderLock> lock_;  // held for the session's life
  std::unique_ptr<engine::Content> content_;
  // The platform's network and the ad service outlive the world whose objects use them.
  std::unique_ptr<engine::Pinger> pinger_;
  std::unique_ptr<engine::UrlOpener> urlOpener_;
  std::unique_ptr<services::mediation::LocalMediationService> mediation_;
  std::unique_ptr<services::metrics::LocalMetricsService> metrics_;  // none with analytics off
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<AdsSummary> adsSummary_;
  bool gameSceneDone_ = false;  // the game scene's load has ended, well or not
  bool healthy_ = true;
  bool playRequested_ = false;
  bool panelsRequested_ = false;
  int64_t runs_ = 0;
  int64_t levelsWon_ = 0;
  engine::Subscription onRunStarted_;
  engine::Subscription onWin_;
  int64_t formationsSpawned_ = 0;
  int64_t formationsPassed_ = 0;
  engine::Subscription onFormationSpawned_;
  engine::Subscription onFormationPassed_;
  std::unique_ptr<Autopilot> autopilot_;
  int64_t blocksDestroyed_ = 0;
  int64_t tanksDestroyed_ = 0;  // blocks of the tank pool among them
  double damageDealt_ = 0.0;
  engine::Subscription onBlockDead_;
  engine::Subscription onUnitDamage_;
  std::unique_ptr<ScreenCounters> screenCounters_;
  BossSummary bossSummary_;
  std::unique_ptr<PerkSummary> perkSummary_;
  std::unique_ptr<LossSummary> lossSummary_;
};


}  // namespace app
