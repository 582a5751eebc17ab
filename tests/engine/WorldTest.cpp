#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every hook it receives into a shared journal, prefixed with its label.
class Recorder : public Component {
 public:
  static inline Journal* journal = nullptr;
  std::string label = "r";
  std::function<void()> duringUpdate;  // run after noting Update

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (duringUpdate) duringUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal->push_back(label + "." + hook); }
};

class StepRecorder : public FixedStepSystem {
 public:
  void FixedStep(float) override { Recorder::journal->push_back("physics"); }
};

class WorldTest : public ::testing::Test {
 protected:
  // The journal is declared before the world, so it outlives the hooks of the world's teardown.
  WorldTest() { Recorder::journal = &journal; }

  Recorder* AddRecorder(GameObject* object, const std::string& label) {
    auto* recorder = object->AddComponent<Recorder>();
    // Awake ran inside AddComponent under the default label.
    journal.clear();
    recorder->label = label;
    return recorder;
  }

  Journal journal;
  World world;
};

TEST_F(WorldTest, HooksRunInLifecycleAndFrameOrder) {
  StepRecorder physics;
  world.AddFixedStepSystem(&physics);
  GameObject* object = world.CreateGameObject("A");
  object->AddComponent<Recorder>();
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
  journal.clear();

  world.Step(0.02f, [&] { journal.push_back("draw"); });
  EXPECT_EQ(journal, (Journal{"r.Start", "r.FixedUpdate", "physics", "r.Update", "r.LateUpdate",
                              "draw"}));
  journal.clear();

  world.Destroy(object);
  world.Step(0.01f);  // half a fixed step: no FixedUpdate this frame
  EXPECT_EQ(journal, (Journal{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  world.RemoveFixedStepSystem(&physics);
}

TEST_F(WorldTest, FixedStepsFollowGameTimeWithoutDrift) {
  StepRecorder physics;
  world.AddFixedStepSystem(&physics);
  for (int i = 0; i < 600; ++i) world.Step(1.0f / 60.0f);
  // 10 s of 1/60 s frames are exactly 500 steps of 0.02 s.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics"), 500);
  EXPECT_NEAR(world.clock().time, 10.0, 1e-5);
  world.RemoveFixedStepSystem(&physics);
}

TEST_F(WorldTest, DestroyIsDeferredAndRefsReadEmptyAfterwards) {
  GameObject* parent = world.CreateGameObject("Parent");
  GameObject* child = world.CreateGameObject("Child", &parent->transform());
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> childRecorder(AddRecorder(child, "child"));

  world.Destroy(parent);
  EXPECT_TRUE(parentRef) << "an object lives until the end of the frame";
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRecorder) << "children go with their parent";
  EXPECT_EQ(world.Find("Parent"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, ATreeIsTornDownDepthFirstChildrenInOrderAndComponentsAfterTheirChildren) {
  GameObject* root = world.CreateGameObject("Root");
  GameObject* a = world.CreateGameObject("A", &root->transform());
  GameObject* a1 = world.CreateGameObject("A1", &a->transform());
  GameObject* a2 = world.CreateGameObject("A2", &a->transform());
  GameObject* b = world.CreateGameObject("B", &root->transform());
  for (auto [object, label] :
       {std::pair{root, "root"}, {a, "a"}, {a1, "a1"}, {a2, "a2"}, {b, "b"}}) {
    AddRecorder(object, label);
  }
  GameObject* other = world.CreateGameObject("Other");
  Recorder* otherRecorder = AddRecorder(other, "other");
  root->GetComponent<Recorder>()->duringUpdate = [&] { world.Destroy(root); };
  a2->AddComponent<Recorder>();  // a second component, torn down after the first
  journal.clear();
  world.Step(1.0f / 60.0f);
  journal.erase(std::remove_if(journal.begin(), journal.end(),
                               [](const std::string& entry) {
                                 return entry.find("OnDestroy") == std::string::npos;
                               }),
                journal.end());
  EXPECT_EQ(journal, (Journal{"a1.OnDestroy", "a2.OnDestroy", "r.OnDestroy", "a.OnDestroy",
                              "b.OnDestroy", "root.OnDestroy"}));
  EXPECT_EQ(world.ObjectCount(), 1u);
  EXPECT_EQ(world.Find("Other"), other);
  EXPECT_TRUE(otherRecorder->enabled());
}

TEST_F(WorldTest, RaisingAnEventNoOneSubscribedToMakesNothingAndLaterSubscribersHearLaterRaises) {
  static const WorldEvent<int> heard;
  const uint64_t before = testing_support::allocationCount.load();
  heard.Raise(1);
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
  EXPECT_EQ(heard.SubscriberCount(), 0u);
  std::vector<int> values;
  Subscription subscription = heard.Subscribe([&values](int value) { values.push_back(value); });
  heard.Raise(2);
  EXPECT_EQ(values, (std::vector<int>{2}));
  EXPECT_EQ(heard.SubscriberCount(), 1u);
}

TEST_F(WorldTest, ComponentCanBeDestroyedAloneAndObjectLivesOn) {
  GameObject* object = world.CreateGameObject("A");
  Ref<Recorder> recorder(AddRecorder(object, "a"));
  world.Destroy(recorder.Get());
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(recorder);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(world.Find("A"), object);
}

TEST_F(WorldTest, DeactivationReachesChildrenAndStartWaitsForActivation) {
  GameObject* parent = world.CreateGameObject("Parent");
  GameObject* child = world.CreateGameObject("Child", &parent->transform());
  parent->SetActive(false);
  AddRecorder(child, "child");
  EXPECT_FALSE(child->activeInHierarchy());

  // A component added under an inactive parent wakes only when the parent is activated.
  auto* late = child->AddComponent<Recorder>();
  late->label = "late";
  EXPECT_TRUE(journal.empty());
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(journal.empty()) << "inactive objects get no hooks";

  parent->SetActive(true);
  EXPECT_EQ(journal,
            (Journal{"child.Awake", "child.OnEnable", "late.Awake", "late.OnEnable"}));
  journal.clear();
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(journal, (Journal{"child.Start", "late.Start", "child.FixedUpdate", "late.FixedUpdate",
                              "child.Update", "late.Update", "child.LateUpdate",
                              "late.LateUpdate"}));
}

TEST_F(WorldTest, DisabledComponentGetsNoUpdatesAndStartsOnce) {
  Recorder* recorder = AddRecorder(world.CreateGameObject("A"), "a");
  recorder->SetEnabled(false);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(journal, (Journal{"a.OnDisable"}));
  journal.clear();
  recorder->SetEnabled(true);
  world.Step(1.0f / 60.0f);
  recorder->SetEnabled(false);
  recorder->SetEnabled(true);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                              "a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update",
                              "a.LateUpdate"}));
}

TEST_F(WorldTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  GameObject* inactive = world.CreateGameObject("Inactive");
  inactive->AddComponent<Recorder>();
  inactive->SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
  GameObject* active = world.CreateGameObject("Active");
  auto* found = active->AddComponent<Recorder>();
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), found);
}

class Marker {
 public:
  virtual ~Marker() = default;
};
// Marked on purpose with the interface before the component, so its parts sit at an offset.
class MarkedRecorder : public Marker, public Recorder {};

// A remembered lookup answers as GetComponent does after components come and go, for more types
// than it keeps at once and through an interface that sits at an offset.
TEST_F(WorldTest, CachedComponentFollowsAddingAndDestruction) {
  GameObject* object = world.CreateGameObject("A");
  auto matchesLookup = [&] {
    return object->CachedComponent<Recorder>() == object->GetComponent<Recorder>() &&
           object->CachedComponent<MarkedRecorder>() == object->GetComponent<MarkedRecorder>() &&
           object->CachedComponent<Marker>() == object->GetComponent<Marker>() &&
           object->CachedComponent<Component>() == object->GetComponent<Component>();
  };
  EXPECT_TRUE(matchesLookup());
  EXPECT_EQ(object->CachedComponent<Marker>(), nullptr);
  auto* marked = object->AddComponent<MarkedRecorder>();
  EXPECT_TRUE(matchesLookup());
  EXPECT_EQ(object->CachedComponent<Marker>(), static_cast<Marker*>(marked));
  world.Destroy(marked);
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(matchesLookup());
  EXPECT_EQ(object->CachedComponent<Recorder>(), nullptr);
  AddRecorder(object, "plain");
  EXPECT_TRUE(matchesLookup());
  EXPECT_EQ(object->CachedComponent<Marker>(), nullptr);
  // One type more than the object keeps: the oldest gives way and is found again when asked.
  EXPECT_EQ(object->CachedComponent<StepRecorder>(), nullptr);
  EXPECT_TRUE(matchesLookup());
}

// The per-type lists match a scan of the world through every change, in the scan's order.
TEST_F(WorldTest, ComponentsOfTypeFollowEnableDisableActivationAndDestruction) {
  auto labels = [&] {
    std::vector<std::string> found;
    for (Recorder* recorder : world.ComponentsOfType<Recorder>()) found.push_back(recorder->label);
    return found;
  };
  auto marked = [&] {
    std::vector<std::string> found;
    for (Marker* marker : world.ComponentsOfType<Marker>()) {
      found.push_back(dynamic_cast<Recorder*>(marker)->label);
    }
    return found;
  };
  GameObject* a = world.CreateGameObject("A");
  GameObject* b = world.CreateGameObject("B");
  AddRecorder(b, "b1");
  EXPECT_EQ(labels(), (Journal{"b1"}));  // the first query fills the list from a scan

  AddRecorder(a, "a1");
  MarkedRecorder* a2 = a->AddComponent<MarkedRecorder>();
  a2->label = "a2";
  Recorder* b2 = AddRecorder(b, "b2");
  EXPECT_EQ(labels(), (Journal{"a1", "a2", "b1", "b2"}));
  EXPECT_EQ(marked(), (Journal{"a2"}));

  b2->SetEnabled(false);
  a->SetActive(false);
  EXPECT_EQ(labels(), (Journal{"b1"}));
  EXPECT_TRUE(marked().empty());
  b2->SetEnabled(true);
  a->SetActive(true);
  EXPECT_EQ(labels(), (Journal{"a1", "a2", "b1", "b2"}));

  GameObject* child = world.CreateGameObject("C", &b->transform());
  AddRecorder(child, "c1");
  world.Destroy(a2);
  world.Destroy(b);
  EXPECT_EQ(labels(), (Journal{"a1", "a2", "b1", "b2", "c1"}));  // until the frame ends
  world.Step(0.0f);
  EXPECT_EQ(labels(), (Journal{"a1"}));
  EXPECT_TRUE(marked().empty());
}

// The labels of the components of type T that the world's list holds, and that a scan of the
// world finds active and enabled, each in its own order.
template <class T>
Journal Listed(const World& world) {
  Journal found;
  for (T* component : world.ComponentsOfType<T>()) {
    found.push_back(dynamic_cast<Recorder*>(component)->label);
  }
  return found;
}
template <class T>
Journal Scanned(const World& world) {
  std::vector<T*> all;
  world.FindObjectsOfType(all);
  Journal found;
  for (T* component : all) {
    if (dynamic_cast<Component*>(component)->isActiveAndEnabled()) {
      found.push_back(dynamic_cast<Recorder*>(component)->label);
    }
  }
  return found;
}

// Many changes between queries, in lists long enough to gather holes: components that leave from
// the middle, come back to their place or are renewed to the end, and a list that is not asked
// for while it changes. Each query still answers what a scan of the world finds, in its order.
TEST_F(WorldTest, ComponentsOfTypeKeepScanOrderThroughManyChangesBetweenQueries) {
  std::vector<GameObject*> objects;
  std::vector<Recorder*> recorders;
  for (int i = 0; i < 24; ++i) {
    objects.push_back(world.CreateGameObject("O" + std::to_string(i)));
    recorders.push_back(AddRecorder(objects.back(), std::to_string(i) + "a"));
    auto* marked = objects.back()->AddComponent<MarkedRecorder>();
    marked->label = std::to_string(i) + "b";
    recorders.push_back(marked);
  }
  ASSERT_EQ(Listed<Recorder>(world), Scanned<Recorder>(world));
  ASSERT_EQ(Listed<Marker>(world), Scanned<Marker>(world));

  uint32_t state = 12345;  // a fixed sequence of changes
  const auto next = [&](uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  };
  for (int round = 0; round < 60; ++round) {
    for (uint32_t change = next(8) + 1; change > 0; --change) {
      GameObject* object = objects[next(24)];
      switch (next(3)) {
        case 0:
          object->SetActive(!object->activeSelf());
          break;
        case 1: {
          Recorder* target = recorders[next(48)];
          target->SetEnabled(!target->enabled());
          break;
        }
        default:
          world.Renew(std::span<GameObject* const>(&object, 1));
          break;
      }
    }
    ASSERT_EQ(Listed<Recorder>(world), Scanned<Recorder>(world)) << "round " << round;
    if (round % 5 == 4) {
      ASSERT_EQ(Listed<Marker>(world), Scanned<Marker>(world)) << "round " << round;
    }
  }
}

// What a class belongs to is kept per world: two worlds that ask for their lists in different
// orders, one of them asking for a new type after its classes learned the others, each list
// what a scan of their own finds.
TEST_F(WorldTest, ComponentsOfTypeAreEachWorldsOwnWhateverOrderItsListsAreMadeIn) {
  World other;
  GameObject* here = world.CreateGameObject("Here");
  GameObject* there = other.CreateGameObject("There");
  AddRecorder(here, "h1");
  here->AddComponent<MarkedRecorder>()->label = "h2";
  there->AddComponent<MarkedRecorder>()->label = "t1";
  AddRecorder(there, "t2");
  EXPECT_EQ(Listed<Marker>(other), (Journal{"t1"}));
  EXPECT_EQ(Listed<Recorder>(world), (Journal{"h1", "h2"}));
  EXPECT_EQ(Listed<Recorder>(other), (Journal{"t1", "t2"}));
  EXPECT_EQ(Listed<Marker>(world), (Journal{"h2"}));
  here->AddComponent<MarkedRecorder>()->label = "h3";
  there->AddComponent<MarkedRecorder>()->label = "t3";
  EXPECT_EQ(Listed<Marker>(world), (Journal{"h2", "h3"}));
  EXPECT_EQ(Listed<Recorder>(other), (Journal{"t1", "t2", "t3"}));
}

TEST_F(WorldTest, ARenewedObjectComesAfterEverythingMadeSoFarInEveryOrder) {
  GameObject* early = world.CreateGameObject("Early");
  AddRecorder(early, "e");
  const uint64_t before = world.objectsMade();
  GameObject* made = world.CreateGameObject("Made");
  GameObject* part = world.CreateGameObject("Part");
  AddRecorder(made, "m");
  AddRecorder(part, "p");
  std::vector<GameObject*> since;
  world.ObjectsMadeSince(before, since);
  EXPECT_EQ(since, (std::vector<GameObject*>{made, part}));
  made->SetActive(false);  // a pool's object, made in advance and waiting
  GameObject* late = world.CreateGameObject("Late");
  AddRecorder(late, "l");
  world.Step(0.02f);

  world.Renew(since);
  made->SetActive(true);
  journal.clear();
  world.Step(0.02f);
  EXPECT_EQ(journal, (Journal{"m.Start", "e.FixedUpdate", "l.FixedUpdate", "m.FixedUpdate",
                              "p.FixedUpdate", "e.Update", "l.Update", "m.Update", "p.Update",
                              "e.LateUpdate", "l.LateUpdate", "m.LateUpdate", "p.LateUpdate"}))
      << "every hook list puts the renewed ones last";
  std::vector<std::string> scanned;
  for (Recorder* recorder : world.ComponentsOfType<Recorder>()) scanned.push_back(recorder->label);
  EXPECT_EQ(scanned, (Journal{"e", "l", "m", "p"}));
  std::vector<Recorder*> found;
  world.FindObjectsOfType(found);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[2]->label, "m");
  EXPECT_EQ(found[3]->label, "p");
  EXPECT_GT(made->creationOrder(), late->creationOrder());
}

class Numbered : public Component {
 public:
  int number = 0;
};

// A busy field's object list: objects made, destroyed from the middle and renewed to the end
// every frame, so that its holes are closed over many frames' ends while renewals and new
// objects keep coming. Scans keep the order of making throughout, and a frame that renews many
// objects finds room for them.
TEST_F(WorldTest, TheObjectListKeepsItsOrderWhileItsHolesCloseOverManyFrames) {
  std::vector<Numbered*> expected;
  int made = 0;
  const auto make = [&] {
    auto* numbered = world.CreateGameObject("O")->AddComponent<Numbered>();
    numbered->number = made++;
    expected.push_back(numbered);
  };
  for (int i = 0; i < 4000; ++i) make();
  world.Step(0.02f);
  const auto scanned = [&] {
    std::vector<Numbered*> found;
    world.FindObjectsOfType(found);
    return found;
  };
  for (int round = 0; round < 40; ++round) {
    for (size_t i = static_cast<size_t>(round % 7); i < expected.size(); i += 7) {
      Destroy(&expected[i]->gameObject());
      expected[i] = nullptr;
    }
    std::erase(expected, nullptr);
    for (size_t i = 0; i < 30 && i < expected.size(); ++i) {
      Numbered* renewed = expected[i * 3];
      GameObject* object = &renewed->gameObject();
      world.Renew(std::span<GameObject* const>(&object, 1));
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i * 3));
      expected.push_back(renewed);
    }
    for (int i = 0; i < 100; ++i) make();
    world.Step(0.02f);
    ASSERT_EQ(scanned(), expected) << "round " << round;
  }
  EXPECT_EQ(world.ObjectCount(), expected.size());

  std::vector<GameObject*> many;
  for (size_t i = 0; i < expected.size() / 5; ++i) many.push_back(&expected[i]->gameObject());
  const uint64_t before = testing_support::allocationCount.load();
  world.Renew(many);
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
  expected.erase(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(many.size()));
  for (GameObject* object : many) expected.push_back(object->GetComponent<Numbered>());
  world.Step(0.02f);
  EXPECT_EQ(scanned(), expected);
}

TEST_F(WorldTest, APassRunsWhatIsEnabledAheadOfItAndNothingMadeDuringIt) {
  std::vector<GameObject*> objects;
  std::vector<Recorder*> recorders;
  for (const char* label : {"a", "b", "c", "d", "e"}) {
    objects.push_back(world.CreateGameObject(label));
    recorders.push_back(AddRecorder(objects.back(), label));
  }
  world.Step(0.02f);  // every one has started
  objects[2]->SetActive(false);
  objects[4]->SetActive(false);
  recorders[0]->duringUpdate = [&] {
    objects[1]->SetActive(false);  // ahead of the pass: skipped
    objects[4]->SetActive(true);   // ahead of it: reached
    world.CreateGameObject("f")->AddComponent<Recorder>()->label = "f";  // made during it
  };
  recorders[3]->duringUpdate = [&] {
    objects[2]->SetActive(true);   // behind the pass: next frame
    objects[3]->SetActive(false);  // itself: the pass goes on with the next one
  };
  const auto updates = [&] {
    Journal only;
    for (const std::string& entry : journal) {
      if (entry.ends_with(".Update")) only.push_back(entry);
    }
    return only;
  };
  journal.clear();
  world.Step(0.01f);
  EXPECT_EQ(updates(), (Journal{"a.Update", "d.Update", "e.Update"}));

  recorders[0]->duringUpdate = nullptr;
  journal.clear();
  world.Step(0.01f);
  EXPECT_EQ(updates(), (Journal{"a.Update", "c.Update", "e.Update", "f.Update"}));
}

// Classes that share a lineage but not their hooks: a class learns from its first component to
// reach a base hook that it has none, and none of its components made earlier or later joins
// that hook's list; a class derived from it, or one with another hook, is not taken for it.
class Quiet : public Component {};
class Loud : public Quiet {
 protected:
  void Update() override { Recorder::journal->push_back("loud.Update"); }
};
class LateOnly : public Component {
 protected:
  void LateUpdate() override { Recorder::journal->push_back("late.LateUpdate"); }
};

TEST_F(WorldTest, AClassWithoutAHookLearnsItOnceAndOthersKeepTheirs) {
  // Made before any learned anything, held inactive as a pool's are.
  std::vector<GameObject*> held;
  for (int i = 0; i < 3; ++i) {
    for (GameObject* object : {world.CreateGameObject("quiet"), world.CreateGameObject("loud"),
                               world.CreateGameObject("late")}) {
      object->SetActive(false);
      held.push_back(object);
    }
    held[held.size() - 3]->AddComponent<Quiet>();
    held[held.size() - 2]->AddComponent<Loud>();
    held[held.size() - 1]->AddComponent<LateOnly>();
  }
  world.CreateGameObject("first")->AddComponent<Quiet>();
  world.CreateGameObject("first")->AddComponent<LateOnly>();
  journal.clear();
  world.Step(0.02f);
  EXPECT_EQ(journal, (Journal{"late.LateUpdate"}));
  // Now every one comes into play, and more are made, after the classes learned.
  for (GameObject* object : held) object->SetActive(true);
  world.CreateGameObject("later")->AddComponent<Loud>();
  world.CreateGameObject("later")->AddComponent<Quiet>();
  for (int frame = 0; frame < 2; ++frame) {
    journal.clear();
    world.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"loud.Update", "loud.Update", "loud.Update", "loud.Update",
                                "late.LateUpdate", "late.LateUpdate", "late.LateUpdate",
                                "late.LateUpdate"}))
        << "frame " << frame;
  }
}

TEST_F(WorldTest, TimeScaleAndFixedStepClock) {
  Time::SetTimeScale(0.5f);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(Time::time(), 0.05f, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 0.1f, 1e-6);
  // A long stall is capped, so it is not replayed as hundreds of fixed steps.
  Time::SetTimeScale(1.0f);
  world.Step(5.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), world.clock().maximumDeltaTime);
}

TEST_F(WorldTest, TransformHierarchyKeepsWorldPose) {
  GameObject* parent = world.CreateGameObject("Parent");
  parent->transform().SetPosition({10, 0, 5});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = world.CreateGameObject("Child");
  child->transform().SetPosition({10, 0, 7});
  child->transform().SetParent(&parent->transform());
  const glm::vec3 kept = child->transform().position();
  EXPECT_NEAR(kept.x, 10, 1e-5);
  EXPECT_NEAR(kept.z, 7, 1e-5);
  EXPECT_NEAR(child->transform().lossyScale().x, 1.0f, 1e-5);
  // The parent's forward (+z) turned by 90 degrees about y points along +x.
  EXPECT_NEAR(parent->transform().forward().x, 1.0f, 1e-5);
  parent->transform().Translate({1, 0, 0});
  EXPECT_NEAR(child->transform().position().x, 11, 1e-5);
  EXPECT_EQ(parent->transform().Find("Child"), &child->transform());
  EXPECT_EQ(world.Find("Parent/Child"), child);
}

}  // namespace
}  // namespace engine
