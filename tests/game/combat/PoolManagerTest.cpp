/*
 * Checks a pool manager that hands out copies of prefabs by tag and keeps returned ones idle for
 * reuse. The fixture writes small JSON prefabs to a temporary folder, and each test creates one
 * manager with its own pool settings. Taking and returning are static calls, so the manager must
 * exist before a test makes them. Pooled counts its callbacks, while the world's object count
 * tells a newly made object from a reused one. Destruction and growth ahead are checked after a
 * frame has been stepped.
 */
#include "game/combat/PoolManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/World.h"
#include "engine/content/Content.h"
#include "tests/game/combat/ComponentFields.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

// A pooled object that records what the pool did to it.
class Pooled : public engine::Component, public IPoolObj {
 public:
  struct Fields {
    // Holds for prefabs that set no tag: Shell reports Bullet through this default, while Brick's
    // JSON overrides it with Block.
    PoolTag _tag = PoolTag::Bullet;
    template <class V>
    void VisitFields(V& visit) {
      visit("_tag", _tag);
    }
  };
  void LoadFields(engine::FieldReader& reader) override { reader.Read(_fields); }

  // The tag an object reports, not the pool that made it, decides where it goes on return. A
  // prefab whose tag differs from its pool's therefore cannot go back there.
  PoolTag Tag() const override { return _fields._tag; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  // Samples the active flag during the callback, because the order of activation and callback can
  // no longer be seen once the take has ended. OnReturnedToPool does the same for deactivation.
  void OnTakeFromPool() override {
    ++taken;
    activeWhenTaken = gameObject().activeSelf();
  }
  void OnReturnedToPool() override {
    ++returned;
    activeWhenReturned = gameObject().activeSelf();
  }

  int taken = 0;
  int returned = 0;
  // Both flags start at the opposite of what the tests expect, so a callback that never ran cannot
  // pass for one that ran in the right order.
  bool activeWhenTaken = false;
  bool activeWhenReturned = true;

 private:
  Fields _fields;
};

// Pooled as well, with its parts the other way round, so that its component stands elsewhere in
// it than a Pooled's does.
class PooledTheOtherWay : public IPoolObj, public engine::Component {
 public:
  PoolTag Tag() const override { return PoolTag::Bullet; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  void OnTakeFromPool() override {}
  void OnReturnedToPool() override {}
};

// Puts its object's first child apart at Awake, as a shell does with the numbers that outlive
// its flight.
class PutsChildApart : public engine::Component {
 public:
  // A Ref instead of a raw pointer: without a parent the piece can be destroyed apart from this
  // object, and a Ref then tests false.
  engine::Ref<engine::GameObject> piece;

 protected:
  void Awake() override {
    // Needs at least one child; the Parted prefab supplies it as "Number".
    engine::Transform* child = transform().children().front();
    piece = engine::Ref<engine::GameObject>(&child->gameObject());
    child->SetParent(nullptr);
  }
};

class PoolManagerTest : public ::testing::Test {
 protected:
  // The registered names must match the "type" strings in the prefabs' JSON. Bare has no component
  // at all and serves the case of a prefab that cannot be pooled.
  PoolManagerTest() : content(contentFolder.path()) {
    content.components().Register<Pooled>("Pooled");
    content.components().Register<PutsChildApart>("PutsChildApart");
    WritePrefab("Shell", R"({"name": "Shell", "components": [{"type": "Pooled"}]})");
    WritePrefab("Brick", R"({"name": "Brick", "components": [{"type": "Pooled",
                                                           "fields": {"_tag": "Block"}}]})");
    WritePrefab("Bare", R"({"name": "Bare"})");
    WritePrefab("Parted", R"({"name": "Parted",
                             "components": [{"type": "Pooled"}, {"type": "PutsChildApart"}],
                             "children": [{"name": "Number"}]})");
  }

  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // before a manager can load it. Creating a folder that already exists does nothing, which allows
  // one call per prefab.
  void WritePrefab(const std::string& name, const std::string& json) {
    std::filesystem::create_directories(contentFolder / "prefabs");
    std::ofstream(contentFolder / ("prefabs/" + name + ".json")) << json;
  }

  // Takes a list with one JSON object per pool, even for a single pool. Size, MaxSize and Prefill
  // may be left out.
  PoolManager* CreateManager(const nlohmann::json& pools) {
    return testing_support::AddWithFields<PoolManager>(
        world, "Pools", {{"_dontDestroyOnLoad", false}, {"_pools", pools}}, &content);
  }

  // Casts across from the pool interface to the test class, and gives null both for a failed take
  // and for an object of another class. Tests that expect a failed take call PoolManager directly,
  // so that a failed cast cannot be mistaken for it.
  static Pooled* Take(PoolTag tag) { return dynamic_cast<Pooled*>(PoolManager::TakeFromPool(tag)); }
  void Frame() { world.Step(1.0f / 60.0f); }

  // Members are built in this order and destroyed in reverse. The content needs the folder's path
  // and the world needs the content, so the world goes first at the end, while the log and the
  // folders still exist.
  testing_support::TempDataFolder data;
  testing_support::TempFolder contentFolder;
  testing_support::LogCapture log;
  engine::Content content;
  engine::World world{&content};
};

TEST_F(PoolManagerTest, NewObjectIsActiveAtTheCreationPointAndToldItWasTaken) {
  CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Shell"}, {"Size", 2}, {"MaxSize", 5}}});
  Pooled* shell = Take(PoolTag::Bullet);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->gameObject().transform().position(), PoolManager::CREATE_POSITION);
  // Pins the value itself; the check above would follow any change of the constant.
  EXPECT_EQ(shell->gameObject().transform().position(), glm::vec3(0.0f, -999.0f, 0.0f));
  EXPECT_TRUE(shell->gameObject().activeSelf());
  EXPECT_EQ(shell->taken, 1);
  EXPECT_TRUE(shell->activeWhenTaken) << "activated before OnTakeFromPool";

  PoolManager::ReturnedToPool(*shell);
  EXPECT_FALSE(shell->gameObject().activeSelf());
  EXPECT_EQ(shell->returned, 1);
  EXPECT_FALSE(shell->activeWhenReturned) << "deactivated before OnReturnedToPool";
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PoolManagerTest, HandsOutTheMostRecentlyReturnedObjectFirst) {
  CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Shell"}, {"Size", 2}, {"MaxSize", 5}}});
  Pooled* first = Take(PoolTag::Bullet);
  Pooled* second = Take(PoolTag::Bullet);
  ASSERT_NE(first, second);
  first->gameObject().transform().SetPosition({3.0f, 0.0f, 4.0f});
  PoolManager::ReturnedToPool(*first);
  // The idle objects are now first, second, and takes come from the end: second goes out, comes
  // back and goes out again before first is reached.
  PoolManager::ReturnedToPool(*second);
  EXPECT_EQ(Take(PoolTag::Bullet), second);
  PoolManager::ReturnedToPool(*second);
  EXPECT_EQ(Take(PoolTag::Bullet), second) << "the one just returned";
  EXPECT_EQ(Take(PoolTag::Bullet), first);
  EXPECT_EQ(first->gameObject().transform().position(), glm::vec3(3.0f, 0.0f, 4.0f))
      << "a reused object is where it was left; its taker places it";
  EXPECT_EQ(first->taken, 2);
}

TEST_F(PoolManagerTest, KeepsAtMostMaxSizeIdleObjects) {
  CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Shell"}, {"Size", 2}, {"MaxSize", 5}}});
  // Refs, because five of these objects are destroyed below and a raw pointer could not tell
  // which.
  std::vector<engine::Ref<Pooled>> shells;
  // Ten can be out at once although MaxSize is 5: the limit applies to idle objects, not to those
  // in use.
  for (int i = 0; i < 10; ++i) shells.emplace_back(Take(PoolTag::Bullet));
  for (const auto& shell : shells) PoolManager::ReturnedToPool(*shell);
  // Lets the destruction of the surplus objects take effect before the Refs are tested.
  Frame();
  size_t kept = 0;
  for (const auto& shell : shells) kept += shell ? 1 : 0;
  EXPECT_EQ(kept, 5u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(shells[static_cast<size_t>(i)]) << "the first five stay";
  for (const auto& shell : shells) {
    if (shell) {
      EXPECT_EQ(shell->returned, 1);
    }
  }

  const size_t objects = world.ObjectCount();
  for (int i = 0; i < 6; ++i) Take(PoolTag::Bullet);
  EXPECT_EQ(world.ObjectCount(), objects + 1) << "five reused, one made";
}

TEST_F(PoolManagerTest, PoolsAreKeptApartByTag) {
  CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Shell"}, {"MaxSize", 5}},
                 {{"Tag", "Block"}, {"Prefab", "Brick"}, {"MaxSize", 5}}});
  Pooled* brick = Take(PoolTag::Block);
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->gameObject().name(), "Brick");
  PoolManager::ReturnedToPool(*brick);
  // The brick is the only idle object here, so a store shared between tags would hand it out for
  // Bullet.
  Pooled* shell = Take(PoolTag::Bullet);
  EXPECT_NE(shell, brick);
  EXPECT_EQ(shell->gameObject().name(), "Shell");
  EXPECT_EQ(Take(PoolTag::Block), brick);
}

TEST_F(PoolManagerTest, MissingTagIsLoggedOnTakeAndOnReturn) {
  CreateManager({{{"Tag", "Block"}, {"Prefab", "Shell"}, {"MaxSize", 5}}});  // Shell says Bullet
  EXPECT_EQ(PoolManager::TakeFromPool(PoolTag::LaserBullet), nullptr);
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"PoolObject, take, not have tag:LaserBullet!"}));

  Pooled* shell = Take(PoolTag::Block);
  ASSERT_NE(shell, nullptr);
  // The shell came from the Block pool but reports Bullet, for which no pool is set up, so the
  // return is refused before it changes anything.
  PoolManager::ReturnedToPool(*shell);
  EXPECT_EQ(log.Errors().back(), "PoolObject, returned, not have tag:Bullet!");
  EXPECT_TRUE(shell->gameObject().activeSelf()) << "left active and untouched";
  EXPECT_EQ(shell->returned, 0);
}

TEST_F(PoolManagerTest, BadSettingsAreLoggedAndTheRestStillWork) {
  CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Shell"}},
                 {{"Tag", "Bullet"}, {"Prefab", "Brick"}},
                 {{"Tag", "Tank"}},
                 {{"Tag", "Grass"}, {"Prefab", "Bare"}},
                 {{"Tag", "Block"}, {"Prefab", "Brick"}}});
  // The Grass setting adds no error here: that Bare has no pooled component comes out when a copy
  // is made, at the take below.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"PoolObject, setup, duplicate tag:Bullet!",
                                                    "PoolObject, setup, no prefab for tag:Tank!"}));
  EXPECT_EQ(Take(PoolTag::Bullet)->gameObject().name(), "Shell") << "the first setting stands";
  EXPECT_NE(Take(PoolTag::Block), nullptr);

  const size_t objects = world.ObjectCount();
  EXPECT_EQ(PoolManager::TakeFromPool(PoolTag::Grass), nullptr);
  EXPECT_TRUE(log.Contains("template \"Bare\" has no pooled component for tag:Grass"));
  // The copy made for the failed take is gone after this frame, which brings the count back to its
  // earlier value.
  Frame();
  EXPECT_EQ(world.ObjectCount(), objects) << "the useless copy is not left behind";
}

TEST_F(PoolManagerTest, TearDownDestroysIdleObjectsOnly) {
  PoolManager* manager =
      CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Shell"}, {"Size", 2}, {"MaxSize", 5}}});
  engine::Ref<Pooled> idle(Take(PoolTag::Bullet));
  engine::Ref<Pooled> inUse(Take(PoolTag::Bullet));
  PoolManager::ReturnedToPool(*idle);
  // The manager takes its idle objects with it, while one that is out belongs to its taker and
  // lives on.
  world.Destroy(&manager->gameObject());
  Frame();
  EXPECT_FALSE(idle);
  EXPECT_TRUE(inUse);
}

TEST_F(PoolManagerTest, AnIdleObjectDestroyedElsewhereIsNotHandedOut) {
  CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Shell"}, {"MaxSize", 5}}});
  Pooled* kept = Take(PoolTag::Bullet);
  Pooled* lost = Take(PoolTag::Bullet);
  PoolManager::ReturnedToPool(*kept);
  PoolManager::ReturnedToPool(*lost);
  // The idle objects are kept, lost, so the next take meets the destroyed one first and has to
  // pass over it to reach kept.
  world.Destroy(&lost->gameObject());
  Frame();
  EXPECT_EQ(Take(PoolTag::Bullet), kept);
}

// The two classes list their bases in opposite order, so the way from the pool interface to the
// component differs in memory. One fixed offset would be wrong for one of them, and the pool must
// still tell when either component is gone.
TEST_F(PoolManagerTest, ObjectsOfTwoClassesInOnePoolAreEachKeptAsThemselves) {
  CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Shell"}, {"MaxSize", 5}}});
  Pooled* shell = Take(PoolTag::Bullet);
  auto* other = world.CreateGameObject("Other")->AddComponent<PooledTheOtherWay>();
  PoolManager::ReturnedToPool(*shell);
  // This object was never taken from the pool; a matching tag is enough for it to be kept and
  // handed out.
  PoolManager::ReturnedToPool(*other);
  EXPECT_EQ(PoolManager::TakeFromPool(PoolTag::Bullet), other);
  PoolManager::ReturnedToPool(*other);
  world.Destroy(other);  // the pooled component alone; its object stays
  Frame();
  EXPECT_EQ(Take(PoolTag::Bullet), shell) << "one whose pooled component went is skipped";
  PoolManager::ReturnedToPool(*shell);
  EXPECT_EQ(Take(PoolTag::Bullet), shell);
}

TEST_F(PoolManagerTest, PrefilledObjectsWaitIdleAndComeOutInTheOrderAPoolWouldMakeThem) {
  const size_t before = world.ObjectCount();
  // The second pool asks for 9 but holds at most 2, so it is filled with 2.
  CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Shell"}, {"MaxSize", 5}, {"Prefill", 3}},
                 {{"Tag", "Block"}, {"Prefab", "Brick"}, {"MaxSize", 2}, {"Prefill", 9}}});
  const size_t made = 1 + 3 + 2;  // the manager's object, then never more than MaxSize
  EXPECT_EQ(world.ObjectCount(), before + made);

  Pooled* first = Take(PoolTag::Bullet);
  Pooled* second = Take(PoolTag::Bullet);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Prefilled objects leave oldest first, while returned ones leave newest first. Code that
  // depends on creation order thus sees the same sequence with or without a prefill.
  EXPECT_LT(first->gameObject().creationOrder(), second->gameObject().creationOrder())
      << "the one made first goes out first, as when each is made on demand";
  EXPECT_EQ(first->taken, 1);
  EXPECT_EQ(first->returned, 0) << "made idle without a return";
  PoolManager::ReturnedToPool(*first);
  EXPECT_EQ(Take(PoolTag::Bullet), first) << "a returned object goes before the unused ones";
  // Takes the third and last prefilled object, since the take before reused first. The next take
  // finds nothing idle and makes one.
  Take(PoolTag::Bullet);
  EXPECT_EQ(world.ObjectCount(), before + made) << "nothing made while prefilled ones last";
  Take(PoolTag::Bullet);
  EXPECT_EQ(world.ObjectCount(), before + made + 1);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PoolManagerTest, AFilledPoolNearItsEndGrowsAheadAtAFramesEndNeverInATake) {
  // Growth starts when fewer than an eighth of the fill wait and goes on until a quarter does. For
  // 16 that means starting below 2 and stopping at 4; the gap between the limits keeps a pool from
  // switching back and forth around one value.
  CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Shell"}, {"MaxSize", 32}, {"Prefill", 16}},
                 {{"Tag", "Block"}, {"Prefab", "Brick"}, {"MaxSize", 32}, {"Prefill", 7}}});
  const size_t filled = world.ObjectCount();
  // Fewer than eight filled: what one fight holds at once, never grown ahead.
  for (int i = 0; i < 7; ++i) Take(PoolTag::Block);
  // None of the seven bricks waits any more, yet these frames add nothing, because a fill below
  // eight is exempt.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(world.ObjectCount(), filled);

  std::vector<Pooled*> taken;
  const auto take = [&](int count) {
    for (int i = 0; i < count; ++i) taken.push_back(Take(PoolTag::Bullet));
  };
  take(14);  // two of sixteen wait: an eighth
  Frame();
  EXPECT_EQ(world.ObjectCount(), filled);
  // One object now waits, fewer than the two that make an eighth. Three frames raise this to 2, 3
  // and 4, and there growth stops.
  take(1);
  EXPECT_EQ(world.ObjectCount(), filled) << "a take hands out, it never builds";
  Frame();
  EXPECT_EQ(world.ObjectCount(), filled + 1);
  Frame();
  EXPECT_EQ(world.ObjectCount(), filled + 2) << "one a frame while fewer than a quarter wait";
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(world.ObjectCount(), filled + 3) << "until a quarter (four) waits";
  take(2);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(world.ObjectCount(), filled + 3) << "two wait, an eighth: not near the end";
  // Empties the pool: 14 + 1 + 2 + 2 = 19 takes, which are the 16 filled and the 3 grown. No frame
  // follows, so the count stays.
  take(2);
  EXPECT_EQ(world.ObjectCount(), filled + 3) << "the grown ones are handed out as made ones";
  for (size_t i = 1; i < taken.size(); ++i) {
    ASSERT_NE(taken[i], nullptr);
    EXPECT_LT(taken[i - 1]->gameObject().creationOrder(), taken[i]->gameObject().creationOrder())
        << "in the order a pool making them on demand would give";
  }
  // One message covers the whole growth, although three objects were made.
  EXPECT_EQ(log.Messages(engine::LogType::Log).size(), 1u);
  EXPECT_TRUE(log.Contains("Bullet grows beyond its fill of 16"));

  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PoolManagerTest, APiecePutApartSleepsUntilItsObjectMadeInAdvanceComesIntoPlay) {
  CreateManager({{{"Tag", "Bullet"}, {"Prefab", "Parted"}, {"MaxSize", 5}, {"Prefill", 2}}});
  std::vector<PutsChildApart*> made;
  // The second argument includes inactive objects; without it the prefilled ones would not be
  // found.
  world.FindObjectsOfType(made, true);
  ASSERT_EQ(made.size(), 2u);
  for (const PutsChildApart* parted : made) {
    ASSERT_TRUE(parted->piece);
    EXPECT_EQ(parted->piece->transform().parent(), nullptr);
    // Having no parent, the piece does not inherit its object's inactive state, so the pool has to
    // put it to sleep separately.
    EXPECT_FALSE(parted->piece->activeInHierarchy()) << "nothing of an unused object stands active";
  }

  Pooled* taken = Take(PoolTag::Bullet);
  ASSERT_NE(taken, nullptr);
  const engine::GameObject& piece = *taken->GetComponent<PutsChildApart>()->piece;
  EXPECT_TRUE(piece.activeInHierarchy()) << "awake as on an object made on demand";
  EXPECT_GT(piece.creationOrder(), taken->gameObject().creationOrder()) << "renewed after it";
  PoolManager::ReturnedToPool(*taken);
  EXPECT_TRUE(piece.activeInHierarchy()) << "a piece put apart outlives the object's time in play";
  Take(PoolTag::Bullet);
  EXPECT_TRUE(piece.activeInHierarchy());
  // The second take reused the returned object, so just one of the two prefilled copies has been
  // in play. The oldest goes out first, which leaves made[1] as the one waiting.
  EXPECT_FALSE(made[1]->piece->activeInHierarchy()) << "the other one still waits";
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace game
