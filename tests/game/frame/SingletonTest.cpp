#include "game/frame/Singleton.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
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

// A service whose content says what it is, and a reader that asks for it in its own Awake.
class PlacedService : public Singleton<PlacedService> {
 public:
  struct Fields {
    std::string _label = "code default";
    template <class V>
    void VisitFields(V& visit) {
      visit("_label", _label);
    }
  };
  void LoadFields(engine::FieldReader& reader) override {
    Singleton::LoadFields(reader);
    reader.Read(_fields);
  }
  const std::string& label() const { return _fields._label; }
  static inline int initialized = 0;

 protected:
  void InitializationSingleton() override { ++initialized; }

 private:
  Fields _fields;
};

class SetUpReader : public engine::Component {
 public:
  static inline std::string seen;

 protected:
  void Awake() override { seen = PlacedService::Instance()->label(); }
};

class SceneSingletonTest : public ::testing::Test {
 protected:
  SceneSingletonTest() {
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "settings.json") << R"({"scenes": ["SetUp"]})";
    PlacedService::initialized = 0;
    SetUpReader::seen.clear();
  }
  // The content folder with `objects` as its scene, read afresh (content keeps what it read).
  std::unique_ptr<engine::Content> WithScene(const std::string& objects) {
    std::ofstream(folder / "scenes/SetUp.json") << R"({"objects": [)" + objects + "]}";
    auto content = std::make_unique<engine::Content>(folder.path());
    content->components().Register<PlacedService, SetUpReader>();
    return content;
  }

  testing_support::TempFolder folder;
  testing_support::TempDataFolder data;
};

// The reader comes first in the scene, so it asks before the service has woken; wherever the
// service stands (a root, or deep under an object), the scene's own serves, with its content,
// set up once and made persistent as its field says.
TEST_F(SceneSingletonTest, AReaderInTheSetUpFindsTheScenesOwnInstance) {
  const std::string service =
      R"({"type": "PlacedService", "fields": {"_label": "the scene's"}})";
  const struct {
    const char* name;
    std::string objects;
  } cases[] = {
      {"a root", R"({"name": "Reader", "components": [{"type": "SetUpReader"}]},
                    {"name": "Service", "components": [)" + service + "]}"},
      {"a child", R"({"name": "Reader", "components": [{"type": "SetUpReader"}]},
                     {"name": "Holder", "children": [{"name": "Service", "components": [)" +
                      service + "]}, {\"name\": \"Sibling\"}]}"},
      {"a child of the reader", R"({"name": "Reader", "components": [{"type": "SetUpReader"}],
                                   "children": [{"name": "Service", "components": [)" +
                                    service + "]}]}"},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<engine::Content> content = WithScene(c.objects);
    testing_support::LogCapture log;
    engine::World world(content.get());
    PlacedService::initialized = 0;
    ASSERT_TRUE(world.scenes().LoadScene(0)) << c.name;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(SetUpReader::seen, "the scene's") << c.name;
    PlacedService* registered = PlacedService::Instance();
    EXPECT_EQ(registered->gameObject().name(), "Service") << c.name;
    EXPECT_EQ(registered->label(), "the scene's") << c.name;
    EXPECT_EQ(PlacedService::initialized, 1) << c.name;
    EXPECT_EQ(registered->gameObject().scene(), engine::PERSISTENT_SCENE) << c.name;
    EXPECT_EQ(registered->transform().parent(), nullptr) << c.name;
    EXPECT_TRUE(registered->gameObject().activeInHierarchy()) << c.name;
    // Leaving its parent while the parent wakes skips none of the objects after it.
    if (engine::GameObject* sibling = world.Find("Holder/Sibling")) {

      EXPECT_TRUE(sibling->activeInHierarchy()) << c.name;
    }
    EXPECT_TRUE(log.Errors().empty()) << c.name << ": " << log.Errors().front();
  }
}

// A default made before the scene came is a fault of whoever asked so early: it is logged once,
// naming the type, and the default keeps serving.
TEST_F(SceneSingletonTest, ASceneInstanceAfterADefaultIsLogged) {
  const std::unique_ptr<engine::Content> content =
      WithScene(R"({"name": "Service", "components": [
                     {"type": "PlacedService", "fields": {"_label": "the scene's"}}]})");
  testing_support::LogCapture log;
  engine::World world(content.get());
  PlacedService* early = PlacedService::Instance();
  ASSERT_TRUE(world.scenes().LoadScene(0));
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(PlacedService::Instance(), early);
  EXPECT_EQ(early->label(), "code default");
  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("game::(anonymous namespace)::PlacedService"), std::string::npos)
      << errors[0];
}

}  // namespace
}  // namespace game
