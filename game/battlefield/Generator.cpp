/*
 * Runs a level as a state machine: each playing frame the current status tries a spawn or waits,
 * then the figures on the field are checked. Formations and encounters both come from the figure
 * pools and end up in the list of active figures, whose emptiness lets a boss be prepared. A
 * living boss holds formations back through isBossLife, and its crash event returns the status to
 * the ordinary run. Set-up has to build the hit-point rule and the pools before the game events
 * start a level, and the rule has to read its level before figures get their hit points.
 */
#include "game/battlefield/Generator.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/content/Fields.h"
#include "game/battlefield/Block.h"
#include "game/battlefield/BossEvents.h"
#include "game/battlefield/GamePlace.h"
#include "game/battlefield/GenerationBlockHPLevels.h"
#include "game/battlefield/GeneratorDecoration.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

// Boss figures are placed above the field; the boss comes down by itself.
constexpr float BOSS_HEIGHT = 10.0f;

// Needs a non-empty list, since an empty one has no element to index; both spawn paths check for
// that before they call.
const engine::Prefab& Draw(const std::vector<engine::Prefab>& templates) {
  return templates[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int>(templates.size())))];
}

}  // namespace

void Generator::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

void Generator::InitializationSingleton() {
  figuresQue.clear();
  _figuresActive.clear();
  _generationBlockHP = std::make_unique<GenerationBlockHPLevels>();
  _lastPosSpawnZ = NO_LAST_SPAWN;
  // The value is the divisor of the complexity step in TrySpawn, so zero must not get through.
  if (_fields._complexityUp < 1) {
    engine::Debug::LogWarning("Generator, _complexityUp must be at least 1: 1 is used!");
    _fields._complexityUp = 1;
  }
  if (!_fields.isBossOnly) {
    WarnIfEmpty(_fields._startFigure.Figures, "_startFigure.Figures");
    WarnIfEmpty(_fields._baseFigure.Figures, "_baseFigure.Figures");
  }
  WarnIfEmpty(_fields._boss, "_boss");
  WarnIfEmpty(_fields._miniBoss, "_miniBoss");
  _onStartNewGame = GameStatus::StartNewGameE.Subscribe([this] { StartLevel(); });
  _onMenu = GameStatus::MenuE.Subscribe([this] { ClearField(); });
  _onNextLevel = GameStatus::NextLevelE.Subscribe([this] { StartLevel(); });
  _onBossCrash = BossEvents::OnCrashEvent.Subscribe([this](BossBase&) { OnBossCrash(); });
  FillFigurePools();
}

void Generator::FillFigurePools() {
  if (!_fields.isBossOnly) {
    _figurePools.Fill(_fields._startFigure.Figures, _fields._figureCopies);
    _figurePools.Fill(_fields._baseFigure.Figures, _fields._figureCopies);
  }
  _figurePools.Fill(_fields._bossFigure.Figures, _fields._figureCopies);
  _figurePools.Fill(_fields._miniBossFigure.Figures, _fields._figureCopies);
  // One boss or mini-boss is on the field at a time.
  _figurePools.Fill(_fields._boss, 1);
  _figurePools.Fill(_fields._miniBoss, 1);
  // Room for every copy on the field at once, so that spawning never grows the lists.
  _figuresActive.reserve(_figurePools.CopyCount());
  figuresQue.reserve(_figurePools.CopyCount());
}

void Generator::DestroySingleton() {
  _figurePools.Clear();
  _onStartNewGame.Reset();
  _onMenu.Reset();
  _onNextLevel.Reset();
  _onBossCrash.Reset();
}

void Generator::WarnIfEmpty(const std::vector<engine::Prefab>& templates, std::string_view field) {
  if (templates.empty()) {
    engine::Debug::LogWarning("Generator, " + std::string(field) +
                              " is empty: nothing is spawned from it!");
  }
}

// The switch runs before CheckFigures, so a status that waits for an empty field sees the list as
// the previous frame left it and moves on one frame after the last figure is gone.
void Generator::Update() {
  if (!ProjectContext::IsPlaying()) return;
  switch (_status) {
    case Status::StartFigure:
      TrySpawn(_fields._startFigure);
      // Tested right after the spawn, so the status changes in the same frame as the last opening
      // formation; that formation is still announced as StartFigure.
      if (_fields._startFigure.CountSpawn >= _fields._countStartFigure) {
        // The ordinary run's complexity goes on from the opening run's count.
        _fields._baseFigure.CountSpawn = _fields._startFigure.CountSpawn;
        SetNewStatus(Status::BaseFigure);
      }
      break;
    case Status::BufferToBase:
      if (_figuresActive.empty()) SetNewStatus(Status::BaseFigure);
      break;
    case Status::BaseFigure:
      // TrySpawn raises this count in the opening run too: with the defaults, 4 opening formations
      // leave 6 to place here before the field has to empty.
      if (_countSpawnBase < _fields._countFigureToBoss) {
        TrySpawn(_fields._baseFigure);
      } else if (_figuresActive.empty()) {
        PrepareBoss();
      }
      break;
    case Status::BufferToBoss:
      WaitInBuffer(Status::Boss);
      break;
    case Status::BufferToMiniBoss:
      WaitInBuffer(Status::MiniBoss);
      break;
    case Status::Boss:
      TrySpawn(_fields._bossFigure);
      break;
    case Status::MiniBoss:
      TrySpawn(_fields._miniBossFigure);
      break;
  }
  CheckFigures();
}

// Picks a mini-boss unless enough of them have been met. With the default of 2, the counter reads
// 0, then 1, then 2 at successive calls, so the third encounter is the boss and the counter starts
// again. The field takes the encounter's width here, at the start of the pause, not when the boss
// appears.
void Generator::PrepareBoss() {
  FigureData* data = &_fields._miniBossFigure;
  Status next = Status::BufferToMiniBoss;
  if (_countSpawnBoss == _fields._countMiniBossToBoss) {
    _countSpawnBoss = 0;
    data = &_fields._bossFigure;
    next = Status::BufferToBoss;
  }
  OnBossPrepare.Raise();
  SetNewStatus(next);
  SetPlace(*data);
}

// Adds up frame time until it exceeds the delay, then clears it for the next pause. The status
// changes before the spawn, so listeners hear of the new status first and of the boss afterwards.
void Generator::WaitInBuffer(Status next) {
  bossDelay += engine::Time::deltaTime();
  if (bossDelay <= BOSS_DELAY) return;
  bossDelay = 0.0f;
  SetNewStatus(next);
  if (next == Status::Boss) {
    SpawnBoss();
  } else {
    SpawnMiniBoss();
  }
}

// Places one formation if the gap is wide enough. The gap runs from the last row of the previous
// formation to the spawn line: with an Offset of 10 and a last row at z 50, the next one comes
// once the line reaches 60.
void Generator::TrySpawn(FigureData& data) {
  if (isBossLife) return;
  const float spawnLine = GamePlace::GetDistanceStart();
  if (!(data.Offset <= spawnLine - _lastPosSpawnZ)) return;
  if (_fields.isBossOnly || data.Figures.empty()) return;
  SetPlace(data);
  FigureBase* figure = PlaceFigure(Draw(data.Figures), {0.0f, 0.0f, spawnLine + Block::SIZE});
  if (!figure) {
    // A broken template keeps its slot, so the next try comes one offset later, not next frame.
    _lastPosSpawnZ = spawnLine + Block::SIZE;
    return;
  }
  // With the default of 150, counts 0 to 149 give step 0, 150 to 299 give 1, and from 300 on it
  // stays at 2. The clamp keeps the cast within the three steps.
  const int step = std::clamp(data.CountSpawn / _fields._complexityUp, 0, 2);
  figure->Initialization(_generationBlockHP->CalcHP(1.0), static_cast<FigureComplexity>(step));
  // The first row stands one block beyond the spawn line and each further row adds a block, so a
  // formation of three rows ends three blocks beyond it.
  _lastPosSpawnZ = spawnLine + Block::SIZE + static_cast<float>(figure->SizeY() - 1) * Block::SIZE;
  _figuresActive.emplace_back(figure);
  ++data.CountSpawn;
  ++_countSpawnBase;
  OnSpawnFigureEvent.Raise(_status);
  // Replaces the loaded offset, which therefore matters at most until the first formation is
  // placed.
  _fields._startFigure.Offset = START_FIGURE_OFFSET;
  figuresQue.emplace_back(figure);
}

void Generator::SpawnBoss() {
  SpawnEncounter(_fields._bossFigure, _fields._boss, Status::Boss, "Spawn  BOSS!");
}

void Generator::SpawnMiniBoss() {
  SpawnEncounter(_fields._miniBossFigure, _fields._miniBoss, Status::MiniBoss, "Spawn mini boss!");
}

void Generator::TempPause() {
  if (GeneratorDecoration* decoration = GeneratorDecoration::Registered()) decoration->TempPause();
  engine::Debug::Log("Decor pause!");
}

// Shared by both kinds of encounter. It sets the width itself because it can also be reached
// without the buffer state; after a buffer the width normally matches already and SetPlace does
// nothing.
void Generator::SpawnEncounter(FigureData& data, const std::vector<engine::Prefab>& templates,
                               Status spawned, std::string_view message) {
  SetPlace(data);
  if (templates.empty()) return;  // warned about at set-up
  const float spawnLine = GamePlace::GetDistanceStart();
  FigureBase* figure = PlaceFigure(Draw(templates), {0.0f, BOSS_HEIGHT, spawnLine + Block::SIZE});
  if (!figure) return;
  // With the default multiplier, a formation value of 300 becomes 198 for the boss.
  figure->Initialization(_generationBlockHP->CalcHP(1.0) * _fields._bossHPMultiplier,
                         FigureComplexity::Easy);
  // The boss joins the active list but not the queue, so driving past it does not count as a
  // formation reached.
  _figuresActive.emplace_back(figure);
  _lastPosSpawnZ = spawnLine + Block::SIZE;
  isBossLife = true;
  // The next segment is counted from the boss's arrival, not from its death. The counters and the
  // flag are set before the event, so listeners read the new values.
  _countSpawnBase = 0;
  if (spawned == Status::MiniBoss) ++_countSpawnBoss;
  OnSpawnFigureEvent.Raise(spawned);
  engine::Debug::Log(message);
}

FigureBase* Generator::PlaceFigure(const engine::Prefab& prefab, const glm::vec3& position) {
  return _figurePools.Take(prefab, position);
}

void Generator::RemoveFigure(FigureBase& figure) {
  figure.Destroy();
  // As a destroyed figure would, it reads as absent to the queue from now on.
  for (engine::Ref<FigureBase>& queued : figuresQue) {
    if (queued == &figure) queued.Reset();
  }
  // The copy lives on for reuse, so a queue entry left pointing at it would later follow it to its
  // next place on the field.
  _figurePools.Return(figure);
}

// Only the front of the queue is looked at, so at most one formation is counted as reached per
// frame.
void Generator::CheckFigures() {
  if (!figuresQue.empty()) {
    const FigureBase* oldest = figuresQue.front().Get();
    const engine::GameObject* tank = _fields.player.Get();
    if (oldest && tank && tank->transform().position().z > oldest->TopPosition().z) {
      ++reachedFigures;
      figuresQue.erase(figuresQue.begin());
      OnPlayerReachFigure.Raise(reachedFigures);
    }
  }
  const float bottom = GamePlace::GetBottomBorder();
  for (size_t i = 0; i < _figuresActive.size();) {
    FigureBase* figure = _figuresActive[i].Get();
    // A figure destroyed by something else no longer holds the field.
    const bool gone = figure == nullptr;
    // A figure must be a full block below the screen and at rest; one that is still moving stays,
    // wherever it is.
    const bool passed =
        !gone && bottom > figure->TopPosition().z + Block::SIZE && !figure->IsMoving();
    if (!gone && !passed) {
      ++i;
      continue;
    }
    if (passed) RemoveFigure(*figure);
    // The next figure slides into this index, so i must not advance.
    _figuresActive.erase(_figuresActive.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Generator::SetPlace(const FigureData& data) {
  if (data.CountBlock != GamePlace::CountBlock()) GamePlace::SetPlace(data.CountBlock);
}

// The field is written before the event, so a listener asking for the current status gets the new
// one. Setting the same status again raises nothing.
void Generator::SetNewStatus(Status status) {
  if (status == _status) return;
  _status = status;
  OnChangeStatusEvent.Raise(status);
}

void Generator::StartLevel() {
  // Comes before the boss-only return because bosses take their hit points from the same rule,
  // which gives 0 until its level has been read.
  _generationBlockHP->StartLevel();
  if (_fields.isBossOnly) return;
  figuresQue.clear();
  reachedFigures = 0;
  _lastPosSpawnZ = NO_LAST_SPAWN;
  _countSpawnBoss = 0;
  _countSpawnBase = 0;
  isBossLife = false;
  // A level left during a buffer state must not shorten the next level's first pause.
  bossDelay = 0.0f;
  _fields._startFigure.CountSpawn = 0;
  _fields._baseFigure.CountSpawn = 0;
  _fields._bossFigure.CountSpawn = 0;
  _status = Status::StartFigure;  // directly: no OnChangeStatusEvent
}

// RemoveFigure does not touch the active list, so the loop can walk it and empty it afterwards.
void Generator::ClearField() {
  for (const engine::Ref<FigureBase>& held : _figuresActive) {
    if (FigureBase* figure = held.Get()) RemoveFigure(*figure);
  }
  _figuresActive.clear();
  SetPlace(_fields._startFigure);
}

void Generator::OnBossCrash() {
  reachedFigures = 0;
  // Forgets the last position, so the next formation does not wait for a gap behind the boss.
  _lastPosSpawnZ = NO_LAST_SPAWN;
  isBossLife = false;
  SetNewStatus(Status::BaseFigure);
  SetPlace(_fields._baseFigure);
}

}  // namespace game
