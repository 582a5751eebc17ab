#include "app/GameSession.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/content/ContentError.h"
#include "engine/content/EngineComponents.h"
#include "game/GameComponents.h"
#include "game/frame/ProjectContext.h"

namespace app {
namespace {
constexpr int STARTUP_SCENE = 0;
constexpr int GAME_SCENE = 1;
}  // namespace

std::string DefaultDataFolder(const std::string& productName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + productName;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/" + productName;
  }
  return "./" + productName;
}

GameSession::GameSession(const SessionSettings& settings)
    : settings_(settings), content_(std::make_unique<engine::Content>(engine::Content::DefaultRoot())) {
  engine::RegisterEngineComponents(content_->components());
  game::RegisterGameComponents(content_->components());
}

GameSession::~GameSession() = default;

bool GameSession::Start() {
  try {
    const nlohmann::json& settings = content_->settings();
    engine::Application::SetProductInfo(settings.value("productName", "Brickfire"),
                                        settings.value("identifier", "com.brickfire.game"));
    if (const auto layers = settings.find("layers"); layers != settings.end()) {
      engine::LayerMask::SetNames(layers->get<std::vector<std::string>>());
    }
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("Settings: ") + error.what());
    return false;
  }
  const std::string dataDir = settings_.dataDir.empty()
                                  ? DefaultDataFolder(engine::Application::productName())
                                  : settings_.dataDir;
  if (!engine::CreateDirectories(dataDir)) {
    engine::Debug::LogError("Data folder: cannot create " + dataDir);
    return false;
  }
  engine::Application::SetPersistentDataPath(dataDir);

  world_ = std::make_unique<engine::World>(content_.get(), settings_.seed);
  onRunStarted_ = game::GameStatus::PreStartNewGameE.Subscribe([this] { ++runs_; });
  onWin_ = game::GameStatus::WinE.Subscribe([this] { ++levelsWon_; });
  if (!world_->scenes().LoadScene(STARTUP_SCENE)) return false;
  // The first service access: the context fixes the frame pacing and loads the saved progress.
  game::ProjectContext::Instance();
  gameScene_ = world_->scenes().LoadSceneAsync(GAME_SCENE);
  onGameSceneLoaded_ = gameScene_->completed.Subscribe([this] {
    healthy_ = gameScene_->succeeded();
    playRequested_ = healthy_ && settings_.play;
  });
  return true;
}

void GameSession::Step(float deltaSeconds, const std::function<void()>& draw) {
  world_->Step(deltaSeconds, draw);
  if (playRequested_) {
    playRequested_ = false;
    game::ProjectContext::GameStatus().SetStatus(game::GameStatus::Status::Play);
  }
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
  summary["events"] = 0;
  summary["errors"] = engine::Debug::ErrorCount();
  return summary.dump();
}

}  // namespace app
