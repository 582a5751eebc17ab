#include "app/GameSession.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "app/GameContentCheck.h"
#include "app/ProgramIdentity.h"
#include "engine/Application.h"
#include "engine/FileLayer.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentCheckRecord.h"
#include "engine/content/ContentError.h"
#include "engine/content/EngineComponents.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameComponents.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/battlefield/Block.h"
#include "game/battlefield/Generator.h"
#include "game/combat/Player.h"
#include "game/diagnostics/LoggerFile.h"
#include "game/diagnostics/TuningOverlay.h"
#include "game/frame/DebugTools.h"
#include "game/frame/LoadingScene.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/BufferSceneLoading.h"
#include "platform/null/NullNetwork.h"

namespace app {
namespace {
constexpr int STARTUP_SCENE = 0;
constexpr const char* BOSS_ONLY_SCENE_NAME = "BossOnly";
constexpr const char* TUNING_PANELS_PREFAB = "TuningPanels";

// FNV-1a over the bytes of plain values.
class StateHasher {
 public:
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// Whether a unit is the player's tank, as dynamic_cast decides it. The answer depends on the
// unit's most derived type alone, so the answer for the last type asked is kept: hits come in
// long runs on units of one kind, and the cast walks the type's bases.
class PlayerTypeTest {
 public:
  bool IsPlayer(game::Unit& unit) {
    const std::type_info* type = &typeid(unit);
    if (type != lastType_) {
      lastType_ = type;
      lastIsPlayer_ = dynamic_cast<game::Player*>(&unit) != nullptr;
    }
    return lastIsPlayer_;
  }

 private:
  const std::type_info* lastType_ = nullptr;
  bool lastIsPlayer_ = false;
};

// The analytics service's timings and file limits from the settings; a bad value is logged and
// keeps its default, as nothing of the game depends on it.
services::metrics::MetricsBehaviour MetricsSettings(engine::Content& content) {
  services::metrics::MetricsBehaviour behaviour;
  const nlohmann::json& settings = content.settings();
  if (const auto metrics = settings.find("metrics"); metrics != settings.end()) {
    std::string error;
    behaviour.ReadSettings(*metrics, error);
    if (!error.empty()) engine::Debug::LogError(error);
  }
  return behaviour;
}

}  // namespace

SessionSettings SessionSettingsFor(const Options& options, bool window,
                                   const DesktopServices* desktop) {
  SessionSettings settings{options.seed, options.dataDir, options.play, options.autoplay,
                           options.ads,  options.offline, window,       desktop};
  settings.debug = options.debug;
  settings.logFile = options.logFile;
  settings.bossOnly = options.scene == "boss-only";
  settings.openPanels = options.panels;
  settings.analytics = options.analytics;
  return settings;
}

GameSession::GameSession(const SessionSettings& settings)
    : settings_(settings), content_(std::make_unique<engine::Content>(engine::Content::DefaultRoot())) {
  engine::RegisterEngineComponents(content_->components());
  game::RegisterGameComponents(content_->components());
}

GameSession::~GameSession() {
  world_.reset();
  engine::Network::SetPinger(nullptr);
  engine::Application::SetUrlOpener(nullptr);
}

bool GameSession::Start() {
  services::mediation::MediationBehaviour behaviour;
  try {
    const GameSettings settings = ReadGameSettings(*content_);
    engine::Application::SetProductInfo(settings.productName, settings.identifier);
    content_->ApplyLayerNames();
    behaviour = settings.mediation;
  } catch (const engine::ContentError& error) {
    engine::Debug::LogError(std::string("Settings: ") + error.what());
    return false;
  }
  const std::string dataDir =
      !settings_.dataDir.empty() || !settings_.desktop
          ? settings_.dataDir
          : settings_.desktop->PrefPath(engine::Application::productName());
  if (dataDir.empty()) {
    engine::Debug::LogError("Data folder: none given, and the platform gives none");
    return false;
  }
  if (!engine::CreateDirectories(dataDir)) {
    engine::Debug::LogError("Data folder: cannot create " + dataDir);
    return false;
  }
  // One game per data folder, or the last to save would undo the other's progress.
  std::string lockError;
  lock_ = engine::DataFolderLock::Acquire(dataDir, lockError);
  if (!lock_) {
    engine::Debug::LogError("Data folder: " + lockError);
    return false;
  }
  if (const int removed = engine::RemoveLeftoverTemporaries(dataDir); removed > 0) {
    engine::Debug::Log("Data folder: removed " + std::to_string(removed) +
                       " temporary file(s) left by a game that was stopped while saving");
  }
  engine::Application::SetPersistentDataPath(dataDir);

  if (settings_.window && settings_.desktop) {
    pinger_ = settings_.desktop->MakePinger(settings_.offline);
    urlOpener_ = settings_.desktop->MakeUrlOpener();
  } else {
    pinger_ = std::make_unique<platform::null::NullPinger>(settings_.offline);
  }
  engine::Network::SetPinger(pinger_.get());
  engine::Application::SetUrlOpener(urlOpener_.get());
  behaviour.faults = settings_.ads;
  behaviour.seed = settings_.seed;
  // The autopilot cannot press an ad's close button: its ads close by themselves.
  behaviour.interactive = settings_.window && !settings_.autoplay;
  mediation_ = std::make_unique<services::mediation::LocalMediationService>(behaviour);

  world_ = std::make_unique<engine::World>(content_.get(), settings_.seed);
  game::DebugTools::SetEnabled(settings_.debug);
  // Before the content check, so that a fault it finds is in the file too.
  if (settings_.logFile) game::LoggerFile::Logger::Initialization();
  if (!CheckContentOnce(dataDir)) return false;
  mediation_->Attach(*world_);
  if (settings_.analytics != services::metrics::MetricsMode::Off) {
    services::metrics::MetricsBehaviour metrics = MetricsSettings(*content_);
    metrics.refuse = settings_.analytics == services::metrics::MetricsMode::Fail;
    metrics_ = std::make_unique<services::metrics::LocalMetricsService>(dataDir, metrics);
    services::metrics::InstallClient(metrics_.get());
  }
  adsSummary_ = std::make_unique<AdsSummary>();
  onRunStarted_ = game::GameStatus::PreStartNewGameE.Subscribe([this] { ++runs_; });
  onWin_ = game::GameStatus::WinE.Subscribe([this] { ++levelsWon_; });
  // Formations only: the generator reports bosses and mini-bosses with their own status.
  onFormationSpawned_ =
      game::Generator::OnSpawnFigureEvent.Subscribe([this](game::Generator::Status status) {
        using Status = game::Generator::Status;
        if (status != Status::Boss && status != Status::MiniBoss) ++formationsSpawned_;
      });
  onFormationPassed_ =
      game::Generator::OnPlayerReachFigure.Subscribe([this](int) { ++formationsPassed_; });
  onBlockDead_ = game::Block::OnDeadEvent.Subscribe([this](game::Block& block) {
    ++blocksDestroyed_;
    if (block.Tag() == game::PoolTag::Tank) ++tanksDestroyed_;
  });
  onUnitDamage_ = game::Unit::UnitTakeDamageEvent.Subscribe(
      [this, test = PlayerTypeTest{}](game::Unit& unit, double dmg) mutable {
        if (!test.IsPlayer(unit)) damageDealt_ += dmg;
      });
  screenCounters_ = std::make_unique<ScreenCounters>();
  perkSummary_ = std::make_unique<PerkSummary>();
  lossSummary_ = std::make_unique<LossSummary>();
  if (settings_.autoplay) {
    autopilot_ = std::make_unique<Autopilot>(*world_, settings_.seed, settings_.autopilotShops);
  }
  if (!world_->scenes().LoadScene(STARTUP_SCENE)) return false;
  // The first service access: the context fixes the frame pacing and loads the saved progress.
  game::ProjectContext::Instance();
  // The tuning panels only come with the development tools, and stay over every scene.
  if (settings_.debug) world_->Instantiate(content_->LoadPrefab(TUNING_PANELS_PREFAB));
  // The start-up scene's own loader (BufferSceneLoading) asks for the game scene, or for the
  // boss-only scene in its place.
  if (settings_.bossOnly && !LoadBossOnlySceneInstead()) return false;
  return true;
}

bool GameSession::LoadBossOnlySceneInstead() {
  const std::vector<std::string> scenes = content_->BuildScenes();
  const auto found = std::find(scenes.begin(), scenes.end(), BOSS_ONLY_SCENE_NAME);
  game::BufferSceneLoading* loader = world_->FindObjectOfType<game::BufferSceneLoading>();
  if (found == scenes.end() || !loader) {
    engine::Debug::LogError(std::string("Scenes: no ") + BOSS_ONLY_SCENE_NAME +
                            " scene in settings.json, or no loader in the start-up scene");
    return false;
  }
  game::BufferSceneLoading::Fields fields = loader->fields();
  fields._idMainScene = static_cast<int>(found - scenes.begin());
  loader->SetFields(std::move(fields));
  return true;
}

bool GameSession::CheckContentOnce(const std::string& dataDir) {
  const std::optional<uint64_t> version =
      engine::ContentVersion(content_->root(), ProgramIdentity());
  const engine::ContentCheckRecord record(dataDir);
  if (version && record.Remembers(*version)) return true;
  // Content faults stop the program before its first frame, each reported once. The check's
  // scratch world comes after the game's, so it takes none of the game's per-world settings.
  const engine::ContentCheckResult check = CheckGameContent(*content_);
  for (const std::string& error : check.errors) engine::Debug::LogError(error);
  if (!check.errors.empty()) return false;
  // A record that cannot be written costs the next start a full check, nothing more.
  if (version) record.Remember(*version);
  return true;
}

void GameSession::Step(float deltaSeconds, const std::function<void()>& draw) {
  if (autopilot_ && !autopilot_->AcceptConsent() && gameSceneLoaded()) autopilot_->BeforeFrame();
  // Presses reach the widgets the same way in the window and headless: through this frame's
  // input, on the canvas fitted to the screen.
  engine::EventSystem::Process(
      *world_, engine::CanvasSpace({static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height())}));
  world_->Step(deltaSeconds, draw);
  if (metrics_) metrics_->Tick(world_->clock().unscaledTime);
  if (!gameSceneDone_) {
    const game::LoadingScene* loading = game::LoadingScene::Registered();
    const engine::AsyncOperation* load = loading ? loading->Operation() : nullptr;
    if (load && load->isDone()) {
      gameSceneDone_ = true;
      healthy_ = load->succeeded();
      playRequested_ = healthy_ && settings_.play;
      panelsRequested_ = healthy_ && settings_.debug && settings_.openPanels;
    }
  }
  if (panelsRequested_) {
    panelsRequested_ = false;
    game::TuningOverlay::Instance()->SetOpen(true);
  }
  // A run starts as the start button would: never under the consent panel.
  if (playRequested_ && !game::PrivacyPolicy::IsShow()) {
    playRequested_ = false;
    StartRun();
  }
  if (panelsRequested_) {
    panelsRequested_ = false;
    game::TuningOverlay::Instance()->SetOpen(true);
  }
}

void GameSession::StartRun() {
  game::ProjectContext::GameStatus().SetStatus(game::GameStatus::Status::Play);
}

std::string GameSession::SummaryJson() const {
  nlohmann::ordered_json summary;
  const engine::Clock& clock = world_->clock();
  summary["frames"] = clock.frameCount;
  summary["time"] = clock.time;
  summary["status"] = game::GameStatus::StatusName(game::ProjectContext::GameStatus().CurrentStatus());
  summary["level"] = game::ProjectContext::Storage().CurrentLevel();
  summary["levels_won"] = levelsWon_;
  summary["runs"] = runs_;
  summary["coins"] = game::ProjectContext::Storage().Coins();
  summary["events"] = metrics_ ? metrics_->ReportedCount() : 0;
  summary["errors"] = engine::Debug::ErrorCount();
  summary["formations_spawned"] = formationsSpawned_;
  summary["formations_passed"] = formationsPassed_;
  summary["blocks_destroyed"] = blocksDestroyed_;
  summary["tanks_destroyed"] = tanksDestroyed_;
  summary["damage_dealt"] = damageDealt_;
  const game::Player* player = world_->FindObjectOfType<game::Player>(true);
  summary["hp"] = player ? player->HP() : 0.0;
  screenCounters_->AddTo(summary);
  bossSummary_.AddTo(summary);
  if (perkSummary_) perkSummary_->Write(*world_, summary);
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(StateHash()));
  summary["hash"] = hash;
  adsSummary_->AddTo(summary);
  lossSummary_->AddTo(summary);
  return summary.dump();
}

uint64_t GameSession::StateHash() const {
  StateHasher hasher;
  const engine::Clock& clock = world_->clock();
  hasher.Add(clock.frameCount);
  hasher.Add(clock.time);
  hasher.Add(world_->random().state());
  hasher.Add(game::ProjectContext::GameStatus().CurrentStatus());
  hasher.Add(runs_);
  hasher.Add(levelsWon_);
  hasher.Add(blocksDestroyed_);
  hasher.Add(tanksDestroyed_);
  hasher.Add(damageDealt_);
  std::vector<engine::Component*> components;
  world_->FindObjectsOfType<engine::Component>(components);
  const engine::GameObject* last = nullptr;
  bool widget = false;
  for (const engine::Component* component : components) {
    const engine::GameObject& object = component->gameObject();
    if (&object != last) {
      last = &object;
      // The interface's widgets are how the state looks, not the state: a HUD piece added or
      // moved must leave the hash of a run as it was.
      widget = object.GetComponent<engine::RectTransform>() != nullptr;
      if (!widget) hasher.Add(object.transform().position());
    }
    if (widget) continue;
    if (const auto* unit = dynamic_cast<const game::Unit*>(component)) {
      hasher.Add(unit->HP());
      hasher.Add(unit->MaxHP());
    }
  }
  return hasher.value();
}

}  // namespace app
