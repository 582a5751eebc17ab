/*
 * Tests how JSON content becomes live objects: prefabs and scenes are written to a temporary
 * folder, loaded through a Content and built in a World. Tuned has fields of many kinds,
 * references among them, and Target is something for those references to find. Component types
 * have to be registered with a Content before objects that use them are built. A fault shows
 * either as a ContentError thrown while loading or as a logged error with a null or false result,
 * and the tests look for both. Tests that rewrite a file load it through a new Content, so they do
 * not depend on what an earlier one has read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "tests/support/TestSupport.h"

namespace engine {

enum class Mood { Calm, Angry };
template <>
struct EnumNames<Mood> {
  // Pairs a member with the word content uses for it; a word not listed here, such as "Sad", is an
  // error. A specialization must stand in a namespace that encloses its template, so this and Mood
  // are kept out of the unnamed namespace below.
  static constexpr std::array VALUES{std::pair{Mood::Calm, "Calm"}, std::pair{Mood::Angry, "Angry"}};
};

namespace {

// Has no fields, so any field that content gives it is unknown.
class Target : public Component {};

class Tuned : public Component {
 public:
  // A struct within the fields, visited in the same way as they are. Its members are named by
  // their path in errors, as in "Tuned._limits.mid", and its anchor puts a reference one level
  // down.
  struct Limits {
    int low = 1;
    int high = 9;
    Ref<GameObject> anchor;
    template <class V>
    void VisitFields(V& visit) {
      // The text is the key looked for in content, and the member beside it receives the value.
      visit("low", low);
      visit("high", high);
      visit("anchor", anchor);
    }
  };
  // The initial values are the defaults that remain when content leaves a key out.
  struct Fields {
    float _speed = 30.0f;
    int _count = 3;
    std::string _label = "none";
    Mood _mood = Mood::Calm;
    glm::vec3 _offset{0.0f};
    std::vector<int> _steps;
    Limits _limits;
    Ref<GameObject> _other;
    Ref<Target> _target;
    // References in a list, whose number is known only from the content, unlike the single
    // references above.
    std::vector<Ref<GameObject>> _others;
    Prefab _spawn;
    template <class V>
    void VisitFields(V& visit) {
      visit("_speed", _speed);
      visit("_count", _count);
      visit("_label", _label);
      visit("_mood", _mood);
      visit("_offset", _offset);
      visit("_steps", _steps);
      visit("_limits", _limits);
      visit("_other", _other);
      visit("_target", _target);
      visit("_others", _others);
      visit("_spawn", _spawn);
    }
  };
  Fields fields;
  // Shared by all Tuned objects, so the fixture has to set it back to zero before a test counts
  // with it.
  static inline int awakeWithTarget = 0;

  void LoadFields(FieldReader& reader) override { reader.Read(fields); }

 protected:
  // References are resolved before any Awake runs.
  void Awake() override { awakeWithTarget += fields._target ? 1 : 0; }
};

class ContentTest : public ::testing::Test {
 protected:
  // The order of the scene names gives their build indices: First is 0, Second is 1 and Broken is
  // 2. The scene files themselves are written by the tests that need them.
  ContentTest() {
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::create_directories(folder / "prefabs");
    Write("settings.json", R"({"scenes": ["First", "Second", "Broken"]})");
    content.components().Register<Tuned>("Tuned");
    content.components().Register<Target>("Target");
    Tuned::awakeWithTarget = 0;
  }

  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the caller loads it. Text already in the file is replaced.
    std::ofstream(folder / name) << text;
  }

  // Returns the first fault found in a prefab, whichever way it shows: thrown while loading, or
  // logged while the object is built. An empty result means the object was built, and "no error"
  // that it failed without a word. Neither contains a text the callers expect, so both make their
  // tests fail.
  std::string Error(const std::string& prefabText) {
    Write("prefabs/Probe.json", prefabText);
    // The callers rewrite the same Probe.json for one case after another, so the file is read
    // through a new Content.
    Content fresh(folder.path());
    fresh.components().Register<Tuned>("Tuned");
    fresh.components().Register<Target>("Target");
    try {
      World world(&fresh);
      testing_support::LogCapture log;
      if (world.Instantiate(fresh.LoadPrefab("Probe"))) return "";
      return log.Errors().empty() ? "no error" : log.Errors().front();
    } catch (const ContentError& error) {
      return error.what();
    }
  }

  testing_support::TempFolder folder;
  // Declared after folder, because members are built in order and this one needs the folder's
  // path. It therefore exists before the constructor writes settings.json.
  Content content{folder.path()};
};

TEST_F(ContentTest, PrefabFieldsAndReferencesAreReadBeforeAwake) {
  // Written because the tank's _spawn names it: a prefab field whose prefab cannot be loaded is an
  // error.
  Write("prefabs/Bullet.json", R"({"name": "Bullet"})");
  Write("prefabs/Tank.json", R"({
    "name": "Tank", "tag": "Player", "position": [1, 2, 3],
    "components": [{"type": "Tuned", "fields": {
      "_speed": 12.5, "_count": 4, "_label": "hi", "_mood": "Angry", "_offset": [1, 0, -1],
      "_steps": [3, 2, 1], "_limits": {"high": 5}, "_other": "Turret/Muzzle",
      "_target": "Turret", "_spawn": "Bullet"}}],
    "children": [{"name": "Turret", "components": [{"type": "Target"}],
                  "children": [{"name": "Muzzle"}]}]
  })");
  World world(&content);
  GameObject* tank = world.Instantiate(content.LoadPrefab("Tank"));
  ASSERT_NE(tank, nullptr);
  const Tuned::Fields& fields = tank->GetComponent<Tuned>()->fields;
  EXPECT_EQ(fields._speed, 12.5f);
  EXPECT_EQ(fields._count, 4);
  EXPECT_EQ(fields._label, "hi");
  EXPECT_EQ(fields._mood, Mood::Angry);
  EXPECT_EQ(fields._offset, glm::vec3(1, 0, -1));
  EXPECT_EQ(fields._steps, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(fields._limits.low, 1) << "a missing field keeps its default";
  EXPECT_EQ(fields._limits.high, 5);
  // The path in a reference starts at the object that holds the component, so "Turret/Muzzle" is
  // looked up below the tank.
  EXPECT_EQ(fields._other.Get(), &tank->transform().Find("Turret/Muzzle")->gameObject());
  // A reference to a component is written as the path of its object; the component is then found
  // there by type.
  EXPECT_EQ(fields._target.Get(), tank->transform().Find("Turret")->gameObject().GetComponent<Target>());
  EXPECT_EQ(fields._spawn.name(), "Bullet");
  // Awake adds one only if the target is already set, so 1 shows both that it ran and that the
  // reference was ready by then.
  EXPECT_EQ(Tuned::awakeWithTarget, 1);
  EXPECT_EQ(tank->tag(), "Player");
  EXPECT_EQ(tank->transform().position(), glm::vec3(1, 2, 3));

  // Each copy refers to its own children.
  GameObject* second = world.Instantiate(content.LoadPrefab("Tank"));
  EXPECT_EQ(second->GetComponent<Tuned>()->fields._other.Get(),
            &second->transform().Find("Turret/Muzzle")->gameObject());
}

// Copies after the first take the fields the first decoded; each must still be its own.
TEST_F(ContentTest, EveryCopyOfAPrefabHasTheSameFieldsAndItsOwnReferences) {
  Write("prefabs/Bullet.json", R"({"name": "Bullet"})");
  // The two kinds differ in where the references lie, and inList tells the checks below which
  // fields to look at.
  const struct {
    const char* fields;
    bool inList;
  } kinds[] = {
      // References in the fields' struct, nested ones among them.
      {R"({"_speed": 7, "_label": "pooled", "_steps": [4, 5], "_limits": {"anchor": "Turret"},
           "_other": "Turret/Muzzle", "_target": "Turret", "_spawn": "Bullet"})",
       false},
      // References in a list, which every copy reads again.
      {R"({"_count": 8, "_others": ["Turret", "Turret/Muzzle"], "_target": "Turret"})", true},
  };
  for (const auto& [fieldsText, inList] : kinds) {
    SCOPED_TRACE(fieldsText);
    Write("prefabs/Tank.json", std::string(R"({"name": "Tank", "components": [{"type": "Tuned",
      "fields": )") + fieldsText + R"(}], "children": [{"name": "Turret",
      "components": [{"type": "Target"}], "children": [{"name": "Muzzle"}]}]})");
    // Tank.json differs between the two kinds, so the second must not meet the first one's prefab.
    Content fresh(folder.path());
    fresh.components().Register<Tuned>("Tuned");
    fresh.components().Register<Target>("Target");
    World world(&fresh);
    const Prefab tank = fresh.LoadPrefab("Tank");
    std::vector<GameObject*> copies;
    // Three copies from one prefab: the first decodes the fields, and two later ones show that
    // reusing them gives the same result more than once.
    for (int i = 0; i < 3; ++i) copies.push_back(world.Instantiate(tank));
    const Tuned::Fields& first = copies[0]->GetComponent<Tuned>()->fields;
    for (GameObject* copy : copies) {
      ASSERT_NE(copy, nullptr);
      const Tuned::Fields& fields = copy->GetComponent<Tuned>()->fields;
      EXPECT_EQ(fields._speed, first._speed);
      EXPECT_EQ(fields._count, first._count);
      EXPECT_EQ(fields._label, first._label);
      EXPECT_EQ(fields._steps, first._steps);
      EXPECT_EQ(fields._spawn, first._spawn);
      // Looked up from this copy's own root, so a reference left over from the first copy would
      // point to a different turret.
      GameObject* turret = &copy->transform().Find("Turret")->gameObject();
      GameObject* muzzle = &copy->transform().Find("Turret/Muzzle")->gameObject();
      EXPECT_EQ(fields._target.Get(), turret->GetComponent<Target>());
      if (inList) {
        ASSERT_EQ(fields._others.size(), 2u);
        EXPECT_EQ(fields._others[0].Get(), turret);
        EXPECT_EQ(fields._others[1].Get(), muzzle);
      } else {
        EXPECT_EQ(fields._limits.anchor.Get(), turret);
        EXPECT_EQ(fields._other.Get(), muzzle);
      }
    }
    // Compares two copies directly, so the test does not rest on the path lookup alone.
    EXPECT_NE(copies[0]->GetComponent<Tuned>()->fields._target.Get(),
              copies[1]->GetComponent<Tuned>()->fields._target.Get());
  }
}

// A prefab whose fields are wrong fails the same way for every copy, not only the first.
TEST_F(ContentTest, AWrongPrefabFailsForEveryCopy) {
  // The faults lie in a field's name, in references at two levels, and in a reference to an object
  // without the component asked for.
  const struct {
    const char* fields;
    const char* expected;
  } cases[] = {
      {R"({"_speed": 1, "_sped": 1})", "Tuned._sped is not a field of this component"},
      {R"({"_other": "Nowhere"})", "Tuned._other refers to \"Nowhere\", which does not exist"},
      {R"({"_limits": {"anchor": "Nowhere"}})",
       "Tuned._limits.anchor refers to \"Nowhere\", which does not exist"},
      {R"({"_target": ""})", "Tuned._target object \"\" has no such component"},
  };
  for (const auto& wrong : cases) {
    SCOPED_TRACE(wrong.fields);
    Write("prefabs/Probe.json", std::string(R"({"name": "P", "components": [{"type": "Tuned",
      "fields": )") + wrong.fields + "}]}");
    Content fresh(folder.path());
    fresh.components().Register<Tuned>("Tuned");
    World world(&fresh);
    // Loading succeeds with these faults in the file; they come out when a copy is built.
    const Prefab probe = fresh.LoadPrefab("Probe");
    for (int copy = 0; copy < 2; ++copy) {
      // A new capture for each copy, so the second has to log its own error and cannot pass on the
      // first one's.
      testing_support::LogCapture log;
      EXPECT_EQ(world.Instantiate(probe), nullptr) << "copy " << copy;
      ASSERT_EQ(log.Errors().size(), 1u) << "copy " << copy;
      EXPECT_NE(log.Errors().front().find(wrong.expected), std::string::npos) << log.Errors().front();
    }
    // Two failed copies leave no half-built objects in the world.
    EXPECT_EQ(world.ObjectCount(), 0u);
  }
}

TEST_F(ContentTest, WrongContentNamesFileObjectAndField) {
  // Values of the wrong kind are refused, not converted: 1.5 is not cut to 1 for _count, and two
  // numbers do not fill the three of _offset. The expected texts are parts of the message, so a
  // case can leave out the object where it is not the point.
  const struct {
    const char* prefab;
    const char* expected;
  } cases[] = {
      {R"({"name": "P", "components": [{"type": "Tuned", "fields": {"_sped": 1}}]})",
       "object \"P\": Tuned._sped is not a field of this component"},
      {R"({"name": "P", "components": [{"type": "Tuned", "fields": {"_count": 1.5}}]})",
       "Tuned._count expected a whole number"},
      {R"({"name": "P", "components": [{"type": "Tuned", "fields": {"_speed": "fast"}}]})",
       "Tuned._speed expected a number"},
      {R"({"name": "P", "components": [{"type": "Tuned", "fields": {"_mood": "Sad"}}]})",
       "Tuned._mood has no member named \"Sad\""},
      {R"({"name": "P", "components": [{"type": "Tuned", "fields": {"_limits": {"mid": 2}}}]})",
       "Tuned._limits.mid is not a field of this component"},
      {R"({"name": "P", "components": [{"type": "Tuned", "fields": {"_offset": [1, 2]}}]})",
       "Tuned._offset expected an array of 3 numbers"},
      {R"({"name": "P", "components": [{"type": "Tuned", "fields": {"_other": "Nowhere"}}]})",
       "Tuned._other refers to \"Nowhere\", which does not exist"},
      {R"({"name": "P", "components": [{"type": "Tuned", "fields": {"_target": ""}}]})",
       "Tuned._target object \"\" has no such component"},
      {R"({"name": "P", "components": [{"type": "Tuned", "fields": {"_spawn": "Missing"}}]})",
       "Tuned._spawn names a prefab that cannot be loaded"},
      {R"({"name": "P", "components": [{"type": "Target", "fields": {"x": 1}}]})",
       "Target.x is not a field of this component"},
      {R"({"name": "P", "components": [{"type": "Nothing"}]})", "unknown component type \"Nothing\""},
      // Below the root, the fields and the components name the object by its path.
      {R"({"name": "P", "children": [{"name": "C", "children": [{"name": "G", "components":
           [{"type": "Tuned", "fields": {"_sped": 1}}]}]}]})",
       "object \"P/C/G\": Tuned._sped is not a field of this component"},
      {R"({"name": "P", "children": [{"name": "C", "components": [{"type": "Tuned", "fields":
           {"_other": "Nowhere"}}]}]})",
       "object \"P/C\": Tuned._other refers to \"Nowhere\", which does not exist"},
      {R"({"name": "P", "children": [{"name": "C", "components": [{"type": "Nothing"}]}]})",
       "object \"P/C\": unknown component type \"Nothing\""},
      {R"({"name": "P", "colour": "red"})", "object \"P\": unknown key \"colour\""},
      {R"({"name": "P", "layer": "Sky"})", "unknown layer \"Sky\""},
      {R"({"name": "P", "children": [{"name": "C", "position": [0, 0]}]})",
       "object \"P/C\": \"position\" must be an array of 3 numbers"},
      {R"({"name": "P", )", "not valid JSON"},
  };
  for (const auto& wrong : cases) {
    const std::string error = Error(wrong.prefab);
    EXPECT_NE(error.find(wrong.expected), std::string::npos) << error;
    // The file is tested apart from the rest, so that a message with the right fault but no file
    // fails.
    EXPECT_NE(error.find("Probe.json"), std::string::npos) << error;
  }
}

TEST_F(ContentTest, AHostilePrefabFileIsRefusedWithoutHangingOrBeingReadWhole) {
  namespace fs = std::filesystem;
  const std::string path = folder / "prefabs/Probe.json";
  // The device has no end and the pipe has no writer, so the kind of file must be known before
  // anything is read from it.
  const struct {
    const char* name;
    std::function<void()> make;
    const char* expected;
  } cases[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "it is not a plain file"},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", path); },
       "it is not a plain file"},
      {"a folder", [&] { fs::create_directory(path); }, "it is not a plain file"},
      {"one byte over the cap",
       [&] {
         // Writes two bytes and then stretches the file to one byte past the cap, which spares the
         // test from writing the 16 MiB itself: 16 * 1024 * 1024 is 16777216.
         std::ofstream(path) << "{}";
         fs::resize_file(path, CONTENT_FILE_CAP + 1);
       },
       "it holds 16777217 bytes, more than the 16777216 a file of its kind may hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left at the path, since a pipe, link or folder cannot be made
    // where something exists. A link is removed itself, not the device it leads to.
    fs::remove_all(path);
    c.make();
    Content fresh(folder.path());
    try {
      fresh.LoadPrefab("Probe");
      // Reached only if nothing was thrown. It records a failure without ending the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& error) {
      // Compares the whole message, so the path and the reason are both fixed.
      EXPECT_EQ(std::string(error.what()), path + ": cannot be read: " + c.expected);
    }
  }
  fs::remove_all(path);
}

TEST_F(ContentTest, FailedInstantiateLeavesNothingBehind) {
  // "Fine" is sound and "Bad" is not, so the failure comes from one child of an object whose other
  // child has no fault.
  Write("prefabs/Half.json", R"({"name": "Half", "children": [
    {"name": "Fine", "components": [{"type": "Target"}]},
    {"name": "Bad", "components": [{"type": "Tuned", "fields": {"_other": "Missing"}}]}]})");
  World world(&content);
  testing_support::LogCapture log;
  EXPECT_EQ(world.Instantiate(content.LoadPrefab("Half")), nullptr);
  // The root and the sound child must be gone too, and at once: no Step runs between the failure
  // and this count.
  EXPECT_EQ(world.ObjectCount(), 0u);
  // One fault gives one error, with no further ones from the clearing up.
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(ContentTest, AsyncSceneLoadBuildsOverFramesAndKeepsPersistentObjects) {
  std::string objects;
  // Puts a comma before every block but the first, to make Block0 to Block19 a valid JSON list.
  // With "Aim" added below, the scene has 21 objects, enough that building it takes more than one
  // frame.
  for (int i = 0; i < 20; ++i) {
    objects += std::string(i ? "," : "") + R"({"name": "Block)" + std::to_string(i) + R"("})";
  }
  Write("scenes/First.json", R"({"objects": [{"name": "Old"}]})");
  // "Aim" refers to Block3, another object at the root of the same scene, so the reference can be
  // resolved only among the objects being built with it.
  Write("scenes/Second.json", R"({"objects": [)" + objects +
                                  R"(, {"name": "Aim", "components": [{"type": "Tuned",
                                  "fields": {"_other": "Block3"}}]}]})");
  World world(&content);
  ASSERT_TRUE(world.scenes().LoadScene(0));
  GameObject* keeper = world.CreateGameObject("Keeper");
  // Marks the object to outlive the scene change, in contrast to "Old", which must go.
  world.DontDestroyOnLoad(keeper);

  auto operation = world.scenes().LoadSceneAsync(1);
  // Holds the finished scene back, so the test can look at the state between building and
  // activation.
  operation->allowSceneActivation = false;
  std::vector<float> progress;
  // Eight frames have to be enough to finish building, as the progress is expected to stand at its
  // held value by the last one.
  for (int frame = 0; frame < 8; ++frame) {
    world.Step(1.0f / 60.0f);
    progress.push_back(operation->progress());
    EXPECT_NE(world.Find("Old"), nullptr) << "the old scene stays until activation";
    EXPECT_EQ(world.Find("Block0"), nullptr) << "objects being built are not found yet";
  }
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << testing::PrintToString(progress);
  EXPECT_GT(progress[1], progress[0]) << "building takes several frames";
  // While activation is held back, progress stops at 0.9, and the operation is not done although
  // nothing is left to build.
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(operation->isDone());

  operation->allowSceneActivation = true;
  // A single step after the release is enough to swap the scenes.
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(operation->isDone());
  EXPECT_TRUE(operation->succeeded());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(world.Find("Old"), nullptr);
  // The same pointer as before, so the object was kept and not built again.
  EXPECT_EQ(world.Find("Keeper"), keeper);
  // The reference leads to the block found in the live scene, which shows that it survived
  // activation.
  EXPECT_EQ(world.FindObjectOfType<Tuned>()->fields._other.Get(), world.Find("Block3"));
  EXPECT_EQ(world.scenes().activeSceneName(), "Second");
}

TEST_F(ContentTest, PrefabCopiesAtASceneRootBelongToTheNewScene) {
  Write("prefabs/Wall.json", R"({"name": "Wall", "children": [{"name": "Brick",
    "components": [{"type": "Target"}]}]})");
  Write("prefabs/Cannon.json", R"({"name": "Cannon", "components": [{"type": "Tuned",
    "fields": {"_target": "Barrel"}}], "children": [{"name": "Barrel",
    "components": [{"type": "Target"}]}]})");
  Write("scenes/First.json", R"({"objects": [{"name": "Old"}]})");
  // The first entry gives no name and keeps the prefab's "Wall", while the second replaces
  // "Cannon" with its own. The position likewise comes from the scene.
  Write("scenes/Second.json", R"({"objects": [{"prefab": "Wall", "position": [3, 0, 0]},
    {"prefab": "Cannon", "name": "LeftCannon"}]})");
  World world(&content);
  ASSERT_TRUE(world.scenes().LoadScene(0));
  // The returned operation is not kept: the load goes on without a holder, and activation is
  // allowed unless someone forbids it.
  world.scenes().LoadSceneAsync(1);
  // Four frames are enough to build these two prefab copies and activate the scene.
  for (int frame = 0; frame < 4; ++frame) world.Step(1.0f / 60.0f);
  GameObject* wall = world.Find("Wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->transform().position(), glm::vec3(3, 0, 0));
  // The path from the root shows that the prefab's children came along with the copy.
  EXPECT_NE(world.Find("Wall/Brick"), nullptr);
  GameObject* cannon = world.Find("LeftCannon");
  ASSERT_NE(cannon, nullptr);
  // The reference inside the prefab still finds its barrel although the scene renamed the root,
  // because its path starts below the root.
  EXPECT_EQ(cannon->GetComponent<Tuned>()->fields._target.Get(),
            world.Find("LeftCannon/Barrel")->GetComponent<Target>());
  // The cannon awoke once and already had its target, so the build over several frames keeps the
  // same order as a direct copy.
  EXPECT_EQ(Tuned::awakeWithTarget, 1);
  EXPECT_EQ(world.Find("Old"), nullptr);
}

TEST_F(ContentTest, BrokenSceneIsReportedAndTheOldSceneStays) {
  Write("scenes/First.json", R"({"objects": [{"name": "Old"}]})");
  Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  World world(&content);
  ASSERT_TRUE(world.scenes().LoadScene(0));
  testing_support::LogCapture log;
  // Index 2 is a scene whose component type is unknown; index 7 is past the three scenes in the
  // settings. Both return false instead of throwing.
  EXPECT_FALSE(world.scenes().LoadScene(2));
  EXPECT_FALSE(world.scenes().LoadScene(7));
  // One error for each failed load, which makes the second entry the one about index 7.
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[1].find("no scene with build index 7"), std::string::npos);
  EXPECT_NE(world.Find("Old"), nullptr);
  // A failed load leaves the name of the active scene alone as well as its objects.
  EXPECT_EQ(world.scenes().activeSceneName(), "First");
}

TEST_F(ContentTest, ASceneOnABaseHoldsTheBasesObjectsAndThenItsOwn) {
  Write("scenes/First.json", R"({"objects": [{"name": "Field"}, {"name": "Tank"}]})");
  Write("scenes/Second.json", R"({"base": "First", "objects": [{"name": "Extra"}]})");
  // Loaded as a description, without a World: the base is joined on before any object is built.
  const std::shared_ptr<const SceneDescription> second = content.LoadScene("Second");
  std::vector<std::string> names;
  for (const ObjectDescription& object : second->objects) names.push_back(object.name);
  // The base's objects come first and in their own order.
  EXPECT_EQ(names, (std::vector<std::string>{"Field", "Tank", "Extra"}));
  EXPECT_EQ(content.LoadScene("First")->objects.size(), 2u) << "the base is left as it was";

  // Bases that come round to themselves, and a base that is not a name.
  const std::vector<std::pair<std::string, std::string>> faults{
      {R"({"base": "Broken", "objects": []})", "its own base"},
      {R"({"base": 3, "objects": []})", "must be the name of a scene"},
  };
  // In the first fault the scene names itself as its base, the shortest possible circle; loading
  // must end with an error and not follow it round.
  for (const auto& [text, fault] : faults) {
    Write("scenes/Broken.json", text);
    // Broken.json holds a different text for each fault, so it is read anew.
    Content fresh(folder.path());
    try {
      fresh.LoadScene("Broken");
      ADD_FAILURE() << text << " loaded";
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(fault), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
