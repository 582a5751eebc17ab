#pragma once
// A small battlefield for the tests: a top-down camera over a ground collider, the play field
// measuring it, the block, tank, boss and decoration pools, and prefabs written into a temporary
// content folder. Moving the camera (Advance) moves the screen, and with it the spawn line, as the
// player's driving does in the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/GameComponents.h"
#include "game/battlefield/Block.h"
#include "game/battlefield/FigureBase.h"
#include "game/battlefield/GamePlace.h"
#include "game/bosses/BossBase.h"
#include "game/combat/PoolManager.h"
#include "game/frame/ProjectContext.h"
#include "tests/support/TestSupport.h"

namespace game::testing {

// A pooled boss whose death is all the generator needs to know of it.
class TestBoss : public BossBase {
 public:
  struct Fields {
    PoolTag _tag = PoolTag::Boss;
    template <class V>
    void VisitFields(V& visit) {
      visit("_tag", _tag);
    }
  };
  void LoadFields(engine::FieldReader& reader) override { reader.Read(_fields); }

  void Begin(double hp) { Spawn(hp); }
  void Initialization(double hp, ColorBlockType, game::TankType, float) override { Spawn(hp); }

  PoolTag Tag() const override { return _fields._tag; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  void OnTakeFromPool() override {}
  void OnReturnedToPool() override {}

 protected:
  void OnLanded() override {}
  void AttackPhase() override {}
  void Dead() override {
    OnCrashEvent.Raise(*this);
    OnThisCrashEvent.Raise(*this);
  }

 private:
  Fields _fields;
};

// A boss or mini-boss figure: takes its boss from the pool and stays while the boss lives.
class TestBossFigure : public FigureBase {
 public:
  struct BossFields {
    bool _mini = false;
    template <class V>
    void VisitFields(V& visit) {
      visit("_mini", _mini);
    }
  };
  void LoadFields(engine::FieldReader& reader) override {
    FigureBase::LoadFields(reader);
    reader.Read(_bossFields);
  }

  bool IsMoving() override { return Boss() && Boss()->isLife(); }
  void Initialization(double maxHp, FigureComplexity complexity) override {
    givenHp = maxHp;
    givenComplexity = complexity;
    IPoolObj* spawned = _bossFields._mini ? SpawnMiniBoss(glm::vec3(0.0f, 0.0f, 1.0f))
                                          : SpawnBoss(glm::vec3(0.0f, 0.0f, 1.0f));
    _boss = engine::Ref<TestBoss>(dynamic_cast<TestBoss*>(spawned));
    if (TestBoss* boss = Boss()) boss->Begin(maxHp);
  }
  TestBoss* Boss() const { return _boss.Get(); }

  double givenHp = 0.0;
  FigureComplexity givenComplexity = FigureComplexity::Hard;

 private:
  BossFields _bossFields;
  engine::Ref<TestBoss> _boss;
};

// A figure that spawns nothing and remembers what it was given.
class RecordingFigure : public FigureBase {
 public:
  bool IsMoving() override { return false; }
  void Initialization(double maxHp, FigureComplexity complexity) override {
    givenHp = maxHp;
    givenComplexity = complexity;
  }

  double givenHp = 0.0;
  FigureComplexity givenComplexity = FigureComplexity::Hard;
};

// A layout as rows of cells from the figure's front row (z = 0) up the field: R, O and G are
// plain blocks of that colour, T a green TANK_BLOCK cell, '.' no cell. Columns are centred on x =
// 0.
struct Layout {
  std::string complexity = "Easy";
  std::vector<std::string> rows;
};

// The prefab of a figure of `type` with these layouts; its cells are children "V<i>/c<j>".
inline nlohmann::json FigurePrefab(const std::string& name, const std::string& type, int sizeY,
                                   const std::vector<Layout>& layouts,
                                   nlohmann::json extraFields = nlohmann::json::object()) {
  nlohmann::json variants = nlohmann::json::array();
  nlohmann::json groups = nlohmann::json::array();
  for (size_t v = 0; v < layouts.size(); ++v) {
    const std::string group = "V" + std::to_string(v);
    nlohmann::json cells = nlohmann::json::array();
    nlohmann::json data = nlohmann::json::array();
    for (size_t z = 0; z < layouts[v].rows.size(); ++z) {
      const std::string& row = layouts[v].rows[z];
      for (size_t x = 0; x < row.size(); ++x) {
        if (row[x] == '.') continue;
        nlohmann::json fields = nlohmann::json::object();
        switch (row[x]) {
          case 'R':
            fields["_color"] = "RED";
            break;
          case 'O':
            fields["_color"] = "ORANGE";
            break;
          case 'T':
            fields["_variant"] = "TANK_BLOCK";
            break;
          default:
            break;
        }
        const std::string cell = "c" + std::to_string(cells.size());
        const float column = static_cast<float>(x) - static_cast<float>(row.size() - 1) / 2.0f;
        cells.push_back({{"name", cell},
                         {"position", {column, 0.0f, static_cast<float>(z)}},
                         {"components", {{{"type", "FigureBlockData"}, {"fields", fields}}}}});
        data.push_back(group + "/" + cell);
      }
    }
    groups.push_back({{"name", group}, {"children", cells}});
    variants.push_back({{"Complexity", layouts[v].complexity}, {"Data", data}});
  }
  nlohmann::json fields = extraFields;
  fields["_sizeY"] = sizeY;
  fields["_variants"] = variants;
  return {
      {"name", name}, {"components", {{{"type", type}, {"fields", fields}}}}, {"children", groups}};
}

class BattlefieldFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 1.0f / 60.0f;
  static constexpr float CAMERA_SIZE = 10.0f;  // the screen shows z within ±10 of the camera

  BattlefieldFixture() : content(contentFolder.path()) {
    engine::LayerMask::SetNames({"Default", "Bullet", "Block", "Player", "Ground"});
    game::RegisterGameComponents(content.components());
    content.components().Register<engine::WorldText>("WorldText");
    content.components().Register<engine::MeshRenderer>("MeshRenderer");
    content.components().Register<engine::BoxCollider>("BoxCollider");
    content.components().Register<TestBoss>("TestBoss");
    content.components().Register<TestBossFigure>("TestBossFigure");
    content.components().Register<RecordingFigure>("RecordingFigure");

    WritePrefab("TestBlock", BlockPrefab("TestBlock", "Block"));
    WritePrefab("TestTank", BlockPrefab("TestTank", "Tank"));
    WritePrefab("BossBody", {{"name", "BossBody"}, {"components", {{{"type", "TestBoss"}}}}});
    WritePrefab("MiniBossBody",
                {{"name", "MiniBossBody"},
                 {"components", {{{"type", "TestBoss"}, {"fields", {{"_tag", "MiniBoss"}}}}}}});
    for (const char* tag : DECORATION_TAGS) WritePrefab(tag, DecorationPrefab(tag));

    engine::GameObject* cameraObject = world.CreateGameObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 50.0f, 0.0f});
    cameraObject->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down, +z up
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(CAMERA_SIZE);

    engine::GameObject* ground = world.CreateGameObject("Ground");
    ground->SetLayer(engine::LayerMask::NameToLayer("Ground"));
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({2000.0f, 1.0f, 100000.0f});

    player = world.CreateGameObject("Player");
    // The zoom is kept still, so the screen's edges only move with the camera.
    place = Add<GamePlace>("Field", {{"_dontDestroyOnLoad", false}, {"_delta", 1000.0}});
    Add<PoolManager>("Pools", {{"_dontDestroyOnLoad", false},
                               {"_pools",
                                {{{"Tag", "Block"}, {"Prefab", "TestBlock"}, {"MaxSize", 200}},
                                 {{"Tag", "Tank"}, {"Prefab", "TestTank"}, {"MaxSize", 200}},
                                 {{"Tag", "Boss"}, {"Prefab", "BossBody"}},
                                 {{"Tag", "MiniBoss"}, {"Prefab", "MiniBossBody"}},
                                 {{"Tag", "Fence"}, {"Prefab", "Fence"}},
                                 {{"Tag", "Rocke"}, {"Prefab", "Rocke"}},
                                 {{"Tag", "Grass"}, {"Prefab", "Grass"}}}}});
    ProjectContext::Instance();
  }

  // A block as content builds one: the hit collider on the root, the intact model, the wreck,
  // the number, the hit blink and the floating damage number. Plain blocks and tanks differ
  // only by their pool.
  static nlohmann::json BlockPrefab(const std::string& name, const std::string& tag) {
    return {{"name", name},
            {"tag", "Block"},
            {"components",
             {{{"type", "BoxCollider"}, {"fields", {{"size", {2.0, 2.0, 2.0}}}}},
              {{"type", "Block"},
               {"fields",
                {{"_tag", tag},
                 {"_textBlock", "Text"},
                 {"_renderer", "Live"},
                 {"_blockLive", "Live"},
                 {"_deadObj", "Wreck"},
                 {"_collider", ""},
                 {"blink", "Hit"},
                 {"_feedbacksTakeDamage", "Hit"},
                 {"_feedbacksTextDamage", "Number"},
                 {"_feedbacksTextDamageMain", "Number"},
                 {"deadFeedback", "Burst"},
                 {"FeedbackPoition", "Top"}}}}}},
            {"children",
             {{{"name", "Live"}, {"components", {{{"type", "MeshRenderer"}}}}},
              {{"name", "Wreck"}, {"active", false}},
              {{"name", "Text"}, {"components", {{{"type", "WorldText"}}}}},
              {{"name", "Top"}, {"position", {0.0, 1.0, 0.0}}},
              {{"name", "Burst"}, {"components", {{{"type", "FeedbackPlayer"}}}}},
              {{"name", "Hit"},
               {"components",
                {{{"type", "FeedbackPlayer"}},
                 {{"type", "Blink"}, {"fields", {{"_renderer", "Live"}}}}}}},
              {{"name", "Number"},
               {"components",
                {{{"type", "FeedbackPlayer"}},
                 {{"type", "FloatingText"}, {"fields", {{"_text", "Number/Label"}}}}}},
               {"children", {{{"name", "Label"}, {"components", {{{"type", "WorldText"}}}}}}}}}}};
  }

  // The pools of ground decoration, each of its own prefab, named after the tag.
  static constexpr const char* DECORATION_TAGS[] = {"Fence", "Rocke", "Grass"};
  static constexpr float DECORATION_RADIUS = 0.4f;
  // A piece of decoration with three looks, "A", "B" and "C".
  static nlohmann::json DecorationPrefab(const std::string& tag) {
    nlohmann::json looks = nlohmann::json::array();
    for (const char* look : {"A", "B", "C"}) looks.push_back({{"name", look}, {"active", false}});
    return {{"name", tag},
            {"components",
             {{{"type", "Decoration"},
               {"fields",
                {{"_tag", tag}, {"_variants", {"A", "B", "C"}}, {"_radius", DECORATION_RADIUS}}}}}},
            {"children", looks}};
  }

  void WritePrefab(const std::string& name, const nlohmann::json& json) {
    std::filesystem::create_directories(contentFolder / "prefabs");
    std::ofstream(contentFolder / ("prefabs/" + name + ".json")) << json.dump(1);
  }

  // A new active object holding T, its fields read (object paths resolved) before its Awake.
  template <class T>
  T* Add(const std::string& name, const nlohmann::json& fields) {
    engine::GameObject* object = world.CreateGameObject(name);
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    std::vector<engine::PendingReference> pending;
    const engine::FieldContext context("test", name, "component", &content, &pending);
    engine::FieldReader reader(fields, context);
    component->LoadFields(reader);
    reader.CheckAllUsed();
    for (engine::PendingReference& reference : pending) {
      engine::GameObject* target = world.Find(reference.path);
      EXPECT_NE(target, nullptr) << reference.path;
      if (target) reference.Assign(target);
    }
    object->SetActive(true);
    return component;
  }

  // A copy of a prefab of the temporary content folder, placed at `position`.
  template <class T>
  T* Place(const std::string& prefab, const glm::vec3& position = glm::vec3(0.0f)) {
    engine::GameObject* object =
        world.Instantiate(content.LoadPrefab(prefab), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return object ? object->GetComponent<T>() : nullptr;
  }

  // The screen and the player move `dz` up the field.
  void Advance(float dz) {
    camera->transform().Translate({0.0f, 0.0f, dz});
    player->transform().Translate({0.0f, 0.0f, dz});
  }
  void Frame() { world.Step(DT); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // Errors logged, but for the fresh start's missing saved progress.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors = log.Errors();
    std::erase_if(errors, [](const std::string& error) {
      return error.starts_with("SaverData, Load, not find file");
    });
    return errors;
  }

  static GameStatus& Status() { return ProjectContext::GameStatus(); }
  static void SetPaused(bool paused) { ProjectContext::PauseManager().SetPaused(paused); }

  testing_support::TempDataFolder data;
  testing_support::TempFolder contentFolder;
  testing_support::LogCapture log;
  engine::Content content;
  engine::World world{&content};
  engine::Camera* camera = nullptr;
  engine::GameObject* player = nullptr;
  GamePlace* place = nullptr;
};

}  // namespace game::testing
