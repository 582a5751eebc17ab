/*
 * Sets up a combat world from nothing but temporary files and lets tests step it by hand. The
 * constructor registers the component types, writes the templates as JSON, then adds the
 * characteristics and the pools that name those templates. From then on each Bullet::OnShotE event
 * is copied into shots, which ShotsOf and VolleyTimes filter. Tests add their own objects with
 * Add, Load and Point, switch the status with Play or Pause, and move time with Frames.
 */
#pragma once
// A small play field for guns and shells: the context, the characteristics, pools of player,
// drone and enemy shells (which may bounce) and of laser beams made from bare templates, a pool of
// player shells whose template carries the perks' handlers as the game's do, and a record of every
// shot fired.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/LayerMask.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/render/WorldText.h"
#include "game/abilities/CollisionBallExplosion.h"
#include "game/abilities/CollisionBallRicochet.h"
#include "game/abilities/LaserBullet.h"
#include "game/combat/Bullet.h"
#include "game/combat/FloatingText.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/combat/PoolManager.h"
#include "game/frame/ProjectContext.h"
#include "tests/support/TestSupport.h"

namespace game {

// A copy of the shell's state at the moment it was fired. The shell itself flies on, loses power
// with age and is reused by the pool, so reading it later would give other numbers.
struct FiredShot {
  double time;
  AbilityType parent;
  glm::vec3 position;
  glm::vec3 direction;
  double power;
  float scale;
};

class CombatFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;
  // The pool of the shells with handlers, under a tag no other pool of the field uses.
  static constexpr PoolTag HANDLED_SHELL_POOL = PoolTag::Fence;

  // The order matters: layer names and component types come first, then the templates, and the
  // pools last, since they refer to the templates by name. The content object is made before the
  // templates are written, so they have to be on disk before something asks for them.
  CombatFixture() : content(contentFolder.path()) {
    engine::LayerMask::SetNames({"Default", "Bullet", "Block", "Player", "Ground", "Border"});
    content.components().Register<Bullet>("Bullet");
    content.components().Register<FeedbackPlayer>("FeedbackPlayer");
    content.components().Register<FloatingText>("FloatingText");
    content.components().Register<engine::WorldText>("WorldText");
    content.components().Register<LaserBullet>("LaserBullet");
    content.components().Register<CollisionBallExplosion>("CollisionBallExplosion");
    content.components().Register<CollisionBallRicochet>("CollisionBallRicochet");
    WriteShell("Shell", "Bullet", {"Block"});
    WriteShell("HandledShell", PoolTagName(HANDLED_SHELL_POOL), {"Block"},
               {{{"type", "CollisionBallRicochet"}}, {{"type", "CollisionBallExplosion"}}});
    WriteShell("DroneShell", "DroneBullet", {"Block"});
    WriteShell("EnemyShell", "EnemyBullet", {"Player"});
    WritePrefab("Beam", {{"name", "Beam"}, {"components", {{{"type", "LaserBullet"}}}}});
    ProjectContext::Instance();
    // A crit chance of 0 keeps damage predictable: a shot of 10 takes exactly 10 until a test
    // raises the chance.
    characteristic = Add<PlayerCharacteristic>("Characteristic", {{"_dontDestroyOnLoad", false},
                                                                  {"_baseShootingSpeed", 5.0},
                                                                  {"_baseShootingPower", 10.0},
                                                                  {"_baseCritChance", 0.0},
                                                                  {"_baseCritPower", 2.0},
                                                                  {"_baseEnemyPower", 10.0},
                                                                  {"_basePlayerHealth", 100.0}});
    Add<PoolManager>("Pools",
                     {{"_dontDestroyOnLoad", false},
                      {"_pools",
                       {{{"Tag", "Bullet"}, {"Prefab", "Shell"}, {"MaxSize", 500}},
                        {{"Tag", "DroneBullet"}, {"Prefab", "DroneShell"}},
                        {{"Tag", "EnemyBullet"}, {"Prefab", "EnemyShell"}},
                        {{"Tag", PoolTagName(HANDLED_SHELL_POOL)}, {"Prefab", "HandledShell"}},
                        {{"Tag", "LaserBullet"}, {"Prefab", "Beam"}, {"MaxSize", 50}}}}});
    onShot = Bullet::OnShotE.Subscribe([this](Bullet& bullet) {
      shots.push_back({engine::Time::timeAsDouble(), bullet.AbilityParent(),
                       bullet.transform().position(), bullet.Direction(), bullet.Power(),
                       bullet.transform().localScale().x});
    });
  }

  // A shell template of the pool `tag` that hits `layers`, with a floating number for crits and
  // any `more` components.
  void WriteShell(const std::string& name, const std::string& tag,
                  const std::vector<std::string>& layers,
                  const nlohmann::json& more = nlohmann::json::array()) {
    // References in a template are paths from its root, so "Number" means this child both in its
    // own FloatingText and in the shell's feedbackObject.
    const nlohmann::json number = {
        {"name", "Number"},
        {"components",
         {{{"type", "FeedbackPlayer"}},
          {{"type", "WorldText"}},
          {{"type", "FloatingText"}, {"fields", {{"_text", "Number"}}}}}}};
    // The outer braces make an array holding one object, which lets the extra components be
    // appended after Bullet in the order given.
    nlohmann::json components = {{{"type", "Bullet"},
                                  {"fields",
                                   {{"_tag", tag},
                                    {"_collisionMask", layers},
                                    {"_ricochetMask", layers},
                                    {"canRicochet", true},
                                    {"canCrit", true},
                                    {"feedbackObject", "Number"}}}}};
    for (const nlohmann::json& component : more) components.push_back(component);
    // The object's tag differs from the pool tag: "EnemyBullet" gives "Bullet_enemy", and any
    // other pool, such as the drones', gives "Bullet".
    WritePrefab(name, {{"name", name},
                       {"tag", tag == "EnemyBullet" ? "Bullet_enemy" : "Bullet"},
                       {"components", components},
                       {"children", {number}}});
  }

  void WritePrefab(const std::string& name, const nlohmann::json& json) {
    std::filesystem::create_directories(contentFolder / "prefabs");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // next call can read it.
    std::ofstream(contentFolder / ("prefabs/" + name + ".json")) << json.dump();
  }

  // A new object holding T, with editor fields read (references by path resolved against the
  // test's objects) before its Awake.
  template <class T>
  T* Add(const std::string& name, const nlohmann::json& fields,
         engine::Transform* parent = nullptr) {
    engine::GameObject* object = world.CreateGameObject(name, parent);
    object->SetActive(false);
    T* component = object->template AddComponent<T>();
    Load(*component, fields);
    object->SetActive(true);
    return component;
  }

  // LoadFields reads plain values and collects object references in pending, which are then looked
  // up in the world and assigned. Objects named by a path must therefore exist before the call.
  // CheckAllUsed comes after the reading, so that a misspelt field name does not go unnoticed.
  void Load(engine::Component& component, const nlohmann::json& fields) {
    std::vector<engine::PendingReference> pending;
    const engine::FieldContext context("test", component.gameObject().name(), "component", &content,
                                       &pending);
    engine::FieldReader reader(fields, context);
    component.LoadFields(reader);
    reader.CheckAllUsed();
    for (engine::PendingReference& reference : pending) {
      reference.Assign(world.Find(reference.path));
    }
  }

  engine::GameObject* Point(const std::string& name, const glm::vec3& position) {
    engine::GameObject* object = world.CreateGameObject(name);
    object->transform().SetPosition(position);
    return object;
  }

  // With the default step, 60 calls make one second of game time.
  void Frames(int count, float dt = FRAME) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }
  static void Play() { ProjectContext::GameStatus().SetStatus(GameStatus::Status::Play); }
  static void Pause(bool paused) { ProjectContext::PauseManager().SetPaused(paused); }

  // The shots of one perk, by the frame's game time.
  std::vector<FiredShot> ShotsOf(AbilityType parent) const {
    std::vector<FiredShot> result;
    for (const FiredShot& shot : shots) {
      if (shot.parent == parent) result.push_back(shot);
    }
    return result;
  }
  std::vector<double> VolleyTimes(AbilityType parent) const {
    std::vector<double> times;
    for (const FiredShot& shot : ShotsOf(parent)) {
      // Shots of one frame carry the same clock value, so exact comparison with the last entry is
      // enough: times 0.5, 0.5, 0.75 become 0.5, 0.75.
      if (times.empty() || times.back() != shot.time) times.push_back(shot.time);
    }
    return times;
  }

  // Members are built in this order and destroyed in reverse. The data folder precedes the world
  // because the characteristics save a file as they start, and content needs its folder, as the
  // world needs content.
  testing_support::TempDataFolder data;
  testing_support::TempFolder contentFolder;
  testing_support::LogCapture log;
  engine::Content content;
  engine::World world{&content};
  PlayerCharacteristic* characteristic = nullptr;
  std::vector<FiredShot> shots;
  // Declared after shots and so destroyed before it, because the handler writes into shots through
  // the captured this.
  engine::Subscription onShot;
};

}  // namespace game
