#pragma once
// Decides what the player meets and when. During a level it places formations just above the top
// edge of the screen, one after another along the field; after a set number of them it clears
// the way for a mini-boss or a boss, waits for its death and starts the next run. It counts the
// formations the player passes and removes the ones that have fallen below the screen. The world
// does not scroll: the player driving up the field moves the screen, and the spawn line with it.
//
// A level with the defaults: 4 opening formations and 6 ordinary ones, a mini-boss; 10 ordinary,
// a mini-boss; 10 ordinary, a boss; and so on until the level is won.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/WorldLocal.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/content/Prefab.h"
#include "game/battlefield/FigureBase.h"
#include "game/battlefield/FigurePools.h"
#include "game/battlefield/IGenerationBlockHP.h"
#include "game/frame/Singleton.h"

namespace game {

class BossBase;

class Generator : public Singleton<Generator> {
 public:
  enum class Status : int32_t {
    StartFigure = 0,   // the opening run of a level
    BufferToBase = 1,  // entered by no transition; would wait for an empty field
    BaseFigure = 2,    // the ordinary run
    BufferToBoss = 3,  // the pause before a boss
    Boss = 4,
    BufferToMiniBoss = 5,  // the pause before a mini-boss
    MiniBoss = 6,
  };

  // One kind of formation.
  struct FigureData {
    int CountBlock = 5;  // width of the field, in blocks, while this kind is spawned
    std::vector<engine::Prefab> Figures;  // one drawn at random for each spawn
    float Offset = 10.0f;  // gap along the field after the previous formation, world units
    int CountSpawn = 0;    // how many have been spawned; drives the complexity
    template <class V>
    void VisitFields(V& visit) {
      visit("CountBlock", CountBlock);
      visit("Figures", Figures);
      visit("Offset", Offset);
    }
  };

  struct Fields {
    bool isBossOnly = false;                 // no ordinary formations at all
    engine::Ref<engine::GameObject> player;  // its position counts the formations passed
    int _countStartFigure = 4;
    int _countFigureToBoss = 10;  // the opening run counts towards the first segment
    int _countMiniBossToBoss = 2;
    FigureData _startFigure;
    FigureData _baseFigure;
    FigureData _bossFigure;
    FigureData _miniBossFigure;
    std::vector<engine::Prefab> _boss;
    std::vector<engine::Prefab> _miniBoss;
    float _bossHPMultiplier = 0.66f;  // share of the block hit points a boss figure gets
    int _complexityUp = 150;          // spawns of one kind per complexity step
    // Copies of each formation template made at set-up: as many of one kind as the field holds
    // at once (more are made when needed).
    int _figureCopies = 3;
    template <class V>
    void VisitFields(V& visit) {
      visit("isBossOnly", isBossOnly);
      visit("player", player);
      visit("_countStartFigure", _countStartFigure);
      visit("_countFigureToBoss", _countFigureToBoss);
      visit("_countMiniBossToBoss", _countMiniBossToBoss);
      visit("_startFigure", _startFigure);
      visit("_baseFigure", _baseFigure);
      visit("_bossFigure", _bossFigure);
      visit("_miniBossFigure", _miniBossFigure);
      visit("_boss", _boss);
      visit("_miniBoss", _miniBoss);
      visit("_bossHPMultiplier", _bossHPMultiplier);
      visit("_complexityUp", _complexityUp);
      visit("_figureCopies", _figureCopies);
    }
  };

  // The opening formations stand this far apart from the first spawn on.
  static constexpr float START_FIGURE_OFFSET = 12.0f;
  // The pause of the buffer states before a boss or mini-boss, seconds of unpaused play.
  static constexpr float BOSS_DELAY = 0.75f;
  // Far enough behind any spawn line that the next spawn comes at once.
  static constexpr float NO_LAST_SPAWN = -9999.0f;

  void LoadFields(engine::FieldReader& reader) override;

  int CountFiguresToSpawnBoss() const { return _fields._countFigureToBoss; }
  int CountMiniBossesToBoss() const { return _fields._countMiniBossToBoss; }
  Status CurrentStateStatus() const { return _status; }
  int ReachedFigures() const { return reachedFigures; }
  bool IsBossLife() const { return isBossLife; }
  bool IsBossOnly() const { return _fields.isBossOnly; }
  // No formations from now on: only bosses spawned by whoever switched it (BossOnlyController).
  void SetBossOnly() { _fields.isBossOnly = true; }
  // Live figures in spawn order.
  const std::vector<engine::Ref<FigureBase>>& FiguresActive() const { return _figuresActive; }
  IGenerationBlockHP& GenerationBlockHP() const { return *_generationBlockHP; }

  // Called by the state machine, and directly by the boss-only mode.
  void SpawnBoss();
  void SpawnMiniBoss();
  // For content to call: the decoration spawned in the next 2 s of play stays hidden.
  void TempPause();

  // After each spawn: the current status for a formation, Boss or MiniBoss for those.
  static inline engine::WorldEvent<Status> OnSpawnFigureEvent;
  // The way is clear for a boss or mini-boss, before the buffer state starts.
  static inline engine::WorldEvent<> OnBossPrepare;
  static inline engine::WorldEvent<Status> OnChangeStatusEvent;
  // The player passed the oldest queued formation; the count since the level start or the last
  // boss death.
  static inline engine::WorldEvent<int> OnPlayerReachFigure;

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;
  void Update() override;

 private:
  void TrySpawn(FigureData& data);
  void SpawnEncounter(FigureData& data, const std::vector<engine::Prefab>& templates,
                      Status spawned, std::string_view message);
  // A copy of `prefab` at `position`, or nullptr (logged) when it is no figure.
  FigureBase* PlaceFigure(const engine::Prefab& prefab, const glm::vec3& position);
  // Off the field: its blocks back to their pools, itself back to its template's copies.
  void RemoveFigure(FigureBase& figure);
  void FillFigurePools();
  void PrepareBoss();
  void WaitInBuffer(Status next);
  void CheckFigures();
  void SetPlace(const FigureData& data);
  void SetNewStatus(Status status);
  void StartLevel();
  void ClearField();
  void OnBossCrash();
  void WarnIfEmpty(const std::vector<engine::Prefab>& templates, std::string_view field);

  Fields _fields;
  Status _status = Status::StartFigure;
  int reachedFigures = 0;
  bool isBossLife = false;
  int _countSpawnBoss = 0;  // mini-bosses since the last boss
  int _countSpawnBase = 0;  // formations since the level start or the last boss spawn
  std::vector<engine::Ref<FigureBase>> _figuresActive;
  float _lastPosSpawnZ = NO_LAST_SPAWN;  // z of the last row of the last formation
  std::unique_ptr<IGenerationBlockHP> _generationBlockHP;
  float bossDelay = 0.0f;                          // seconds in the current buffer state
  // Spawned, not yet passed by the player, oldest first; an entry reads empty once its figure
  // has left the field.
  std::vector<engine::Ref<FigureBase>> figuresQue;
  FigurePools _figurePools;
  engine::Subscription _onStartNewGame;
  engine::Subscription _onNextLevel;
  engine::Subscription _onMenu;
  engine::Subscription _onBossCrash;
};

}  // namespace game
