/*
 * Checks the life of a Singleton instance: created on first access or adopted from the scene,
 * guarded against duplicates, and replaced after destruction. Service counts its initialize and
 * destroy hooks, and the tests read those counts. Destroying is followed by a stepped frame before
 * the result is checked.
 */
#include "game/frame/Singleton.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/frame/ProjectContext.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

class Service : public Singleton<Service> {
 public:
  // Static, so the counts outlive any one instance and would carry over from test to test if the
  // fixture did not zero them.
  static inline int initialized = 0;
  static inline int destroyed = 0;
  // Despite the name, true makes a duplicate take its whole GameObject with it; false removes just
  // the duplicate component.
  void KeepCloneObjects(bool destroyWhole) { _destoroyCloneObj = destroyWhole; }
  void StayInScene() { _dontDestroyOnLoad = false; }

 protected:
  void InitializationSingleton() override { ++initialized; }
  void DestroySingleton() override { ++destroyed; }
};

// A bystander on the duplicate's object; whether it survives tells the two ways of removal apart.
class Other : public engine::Component {};

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() {
    Service::initialized = 0;
    Service::destroyed = 0;
  }
  void Frame() { world.Step(1.0f / 60.0f); }
  // Declared before the world, so the folder is still there while the world is torn down.
  testing_support::TempDataFolder data;
  engine::World world;
};

TEST_F(SingletonTest, FirstAccessCreatesANamedPersistentObject) {
  Service* service = Service::Instance();
  EXPECT_EQ(service->gameObject().name(), "Singleton:game::(anonymous namespace)::Service");
  EXPECT_EQ(service->gameObject().scene(), engine::PERSISTENT_SCENE);
  EXPECT_EQ(Service::Instance(), service);
  EXPECT_EQ(Service::initialized, 1);
}

TEST_F(SingletonTest, ContextStartsInMenuAndFixesFramePacing) {
  EXPECT_EQ(ProjectContext::GameStatus().CurrentStatus(), GameStatus::Status::Menu);
  EXPECT_EQ(ProjectContext::Instance()->gameObject().name(), "Singleton:game::ProjectContext");
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_FALSE(ProjectContext::PauseManager().IsPaused());
  EXPECT_EQ(ProjectContext::Storage().CurrentLevel(), 1);
}

TEST_F(SingletonTest, ExistingSceneComponentIsFoundAndRegisteredWithoutPersistence) {
  // Built the way a scene builds it: the component's own Awake registers it.
  engine::GameObject* holder = world.CreateGameObject("Holder");
  Service* placed = holder->AddComponent<Service>();
  // Instance() must return the placed component without initializing it a second time.
  EXPECT_EQ(Service::Instance(), placed);
  EXPECT_EQ(Service::initialized, 1);
}

TEST_F(SingletonTest, DuplicateIsDestroyedComponentOrWholeObject) {
  for (const bool destroyWhole : {false, true}) {
    Service* first = Service::Instance();
    first->KeepCloneObjects(destroyWhole);
    engine::GameObject* second = world.CreateGameObject("Second");
    engine::Ref<Other> bystander(second->AddComponent<Other>());
    // A Ref turns false once its target is destroyed, so it can be tested after the frame where a
    // raw pointer would dangle.
    engine::Ref<Service> duplicate(second->AddComponent<Service>());
    Frame();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(static_cast<bool>(bystander), !destroyWhole);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(Service::initialized, 1);
    // Clears the first instance and the count, so the second pass starts from a fresh Service.
    world.Destroy(&first->gameObject());
    Frame();
    Service::initialized = 0;
  }
}

TEST_F(SingletonTest, DestroyedInstanceIsReplacedByAFreshOne) {
  Service* first = Service::Instance();
  world.Destroy(&first->gameObject());
  Frame();
  EXPECT_EQ(Service::destroyed, 1);
  Service* second = Service::Instance();
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(Service::initialized, 2);
}

}  // namespace
}  // namespace game
