// Bodies, transforms and contacts through the world's frame loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Notes every contact hook it receives, and the frame hooks, in a journal shared by the test.
class ContactRecorder : public Component {
 public:
  // Both contact hooks fill this one record: a trigger contact leaves collision default-built,
  // while a collision copies its collider into other, so a test can read other for either kind.
  struct Contact {
    bool trigger;
    Collider* other;
    Collision collision;
  };

  std::string label;
  // Left null, the frame and contact notes are dropped, but contacts are still collected. Only a
  // test that checks hook order sets it.
  Journal* journal = nullptr;
  std::vector<Contact> contacts;
  // Runs after the contact has been appended, so the callback can read contacts[0] on its first
  // call.
  std::function<void()> onContact;

 protected:
  void FixedUpdate() override { Note("fixed"); }
  void Update() override { Note("update"); }
  void OnCollisionEnter(const Collision& collision) override {
    contacts.push_back({false, collision.collider, collision});
    Note("collision");
    if (onContact) onContact();
  }
  void OnTriggerEnter(Collider& other) override {
    contacts.push_back({true, &other, {}});
    Note("trigger");
    if (onContact) onContact();
  }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

// Holds a velocity every fixed step, as the player's steering does.
class Driver : public Component {
 public:
  glm::vec3 velocity{0.0f};

 protected:
  // Setting the velocity again each step undoes whatever a contact took from it, so a driven body
  // keeps pressing on what stopped it and drives on once that is gone. The object must carry a
  // Rigidbody, as the lookup is not checked.
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

// Moves its object by its transform every fixed step, as a laser shot does.
class Mover : public Component {
 public:
  glm::vec3 velocity{0.0f};

 protected:
  // 0.02 is the length of a fixed step in seconds, which makes velocity units per second: 20 moves
  // the object 0.4 per step.
  void FixedUpdate() override { transform().Translate(velocity * 0.02f); }
};

class PhysicsContactTest : public ::testing::Test {
 protected:
  // Boxes are centred on their position, which the expected values rely on: size 1 at x = 5 has
  // its faces at 4.5 and 5.5.
  GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                  Transform* parent = nullptr) {
    GameObject* object = world.CreateGameObject(name, parent);
    object->transform().SetPosition(position);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
  }
  ContactRecorder* Record(GameObject* object) {
    auto* recorder = object->AddComponent<ContactRecorder>();
    recorder->label = object->name();
    return recorder;
  }
  Rigidbody* Body(GameObject* object, bool kinematic = false) {
    auto* body = object->AddComponent<Rigidbody>();
    body->SetIsKinematic(kinematic);
    return body;
  }
  void RunSeconds(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
    // whole number does not lose one. One second is 60 frames, or 50 fixed steps of 0.02 s.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
      world.Step(1.0f / 60.0f);
    }
  }
  static BoxCollider* ColliderOf(GameObject* object) { return object->GetComponent<BoxCollider>(); }

  // Declared before the world so that it is destroyed after it, since recorders may still write
  // here during the world's teardown.
  Journal journal;
  World world;
};

TEST_F(PhysicsContactTest, DrivenBodyMeetsAStaticBoxOnceAndStopsThere) {
  GameObject* wall = Box("Wall", {5, 0, 0}, {1, 1, 4});
  GameObject* tank = Box("Tank", {0, 0, 0}, {1, 1, 1});
  Body(tank);
  // The tank's front starts at 0.5 and the wall's face is at 4.5, so the gap of 4 closes in about
  // 0.4 s. For the rest of the second the tank pushes against the wall, and that must not report a
  // second contact.
  tank->AddComponent<Driver>()->velocity = {10, 0, 0};
  ContactRecorder* tankLog = Record(tank);
  ContactRecorder* wallLog = Record(wall);
  tankLog->journal = &journal;

  RunSeconds(1.0f);

  ASSERT_EQ(tankLog->contacts.size(), 1u);
  ASSERT_EQ(wallLog->contacts.size(), 1u);
  const Collision& seenByTank = tankLog->contacts[0].collision;
  EXPECT_FALSE(tankLog->contacts[0].trigger);
  EXPECT_EQ(seenByTank.collider, ColliderOf(wall));
  EXPECT_EQ(seenByTank.gameObject, wall);
  // The wall has a collider but no Rigidbody, so the tank sees none.
  EXPECT_EQ(seenByTank.rigidbody, nullptr);
  EXPECT_NEAR(seenByTank.point.x, 4.5f, 0.05f);
  // The touching faces share only the tank's width, z from -0.5 to 0.5, so the point has to lie
  // within it.
  EXPECT_LE(std::abs(seenByTank.point.z), 0.5f + 1e-3f);
  EXPECT_NEAR(seenByTank.point.y, 0.0f, 1e-5f);
  // Relative velocity is the other side's minus the receiver's own: 0 - 10 for the tank here, 10 -
  // 0 for the wall below.
  EXPECT_NEAR(glm::distance(seenByTank.relativeVelocity, glm::vec3(-10, 0, 0)), 0.0f, 1e-3f);
  const Collision& seenByWall = wallLog->contacts[0].collision;
  EXPECT_EQ(seenByWall.collider, ColliderOf(tank));
  EXPECT_EQ(seenByWall.rigidbody, tank->GetComponent<Rigidbody>());
  EXPECT_NEAR(glm::distance(seenByWall.relativeVelocity, glm::vec3(10, 0, 0)), 0.0f, 1e-3f);

  // Stopped at the wall's face, its transform written back.
  EXPECT_NEAR(tank->transform().position().x, 4.0f, 0.05f);
  // Delivered after the fixed step's FixedUpdate, before the frame's Update.
  const auto collision = std::find(journal.begin(), journal.end(), "Tank.collision");
  // Both asserts guard the iterator arithmetic below: without an entry, or with one at the very
  // front, there is no element before it to read.
  ASSERT_NE(collision, journal.end());
  ASSERT_NE(collision, journal.begin());
  // Only the tank writes to the journal, and a 1/60 s frame is shorter than a fixed step, so the
  // neighbours of the entry are that same frame's FixedUpdate and Update.
  EXPECT_EQ(*(collision - 1), "Tank.fixed");
  EXPECT_EQ(*(collision + 1), "Tank.update");
}

TEST_F(PhysicsContactTest, HooksMayChangeThePhysicsWorld) {
  GameObject* wall = Box("Wall", {5, 0, 0}, {1, 1, 4});
  GameObject* tank = Box("Tank", {0, 0, 0}, {1, 1, 1});
  Body(tank);
  tank->AddComponent<Driver>()->velocity = {10, 0, 0};
  ContactRecorder* tankLog = Record(tank);
  std::array<Collider*, 4> found;
  int foundInHook = -1;
  tankLog->onContact = [&] {
    // The sphere covers x from 4.8 to 5.8, which reaches the wall (4.5 to 5.5) but not the tank
    // stopped in front of it, hence a count of 1.
    foundInHook = Physics::OverlapSphere({5.3f, 0, 0}, 0.5f, Physics::ALL_LAYERS, found);
    wall->SetActive(false);
  };

  RunSeconds(1.0f);

  EXPECT_EQ(foundInHook, 1);
  EXPECT_EQ(tankLog->contacts.size(), 1u);
  EXPECT_GT(tank->transform().position().x, 6.0f);  // the wall is gone
}

TEST_F(PhysicsContactTest, ContactOfAColliderGoneDuringDeliveryIsDropped) {
  // Left covers z from -1.9 to -0.1 and Right from 0.1 to 1.9. The tank is 3 wide, so its front
  // reaches both faces at x = 4.5 together.
  GameObject* left = Box("Left", {5, 0, -1}, {1, 1, 1.8f});
  GameObject* right = Box("Right", {5, 0, 1}, {1, 1, 1.8f});
  GameObject* tank = Box("Tank", {0, 0, 0}, {1, 1, 3});
  Body(tank);
  tank->AddComponent<Driver>()->velocity = {10, 0, 0};
  ContactRecorder* tankLog = Record(tank);
  ContactRecorder* leftLog = Record(left);
  ContactRecorder* rightLog = Record(right);
  // Both walls are met in the same step; the first contact takes the other wall away.
  tankLog->onContact = [&] {
    // The wall to remove is chosen from the contact that came first, so the test does not depend
    // on which one is delivered first.
    GameObject* met = tankLog->contacts[0].collision.gameObject;
    (met == left ? right : left)->SetActive(false);
  };

  RunSeconds(0.6f);

  EXPECT_EQ(tankLog->contacts.size(), 1u);
  // The wall that was met hears of it; the one deactivated before its turn hears nothing,
  // whichever it was.
  EXPECT_EQ(leftLog->contacts.size() + rightLog->contacts.size(), 1u);
}

TEST_F(PhysicsContactTest, ATriggerPassingThroughReportsEachColliderOnce) {
  GameObject* laser = Box("Laser", {0, 0, 0}, {0.5f, 1, 0.5f});
  ColliderOf(laser)->SetIsTrigger(true);
  Body(laser);
  laser->AddComponent<Mover>()->velocity = {0, 0, 20};
  ContactRecorder* laserLog = Record(laser);
  std::vector<GameObject*> blocks;
  std::vector<ContactRecorder*> blockLogs;
  // The blocks cover z 2 to 4, 5 to 7 and 8 to 10. The gaps of 1 are wider than the laser's 0.5,
  // so it leaves each block before it enters the next.
  for (float z : {3.0f, 6.0f, 9.0f}) {
    blocks.push_back(Box("Block", {0, 0, z}, {2, 1, 2}));
    blockLogs.push_back(Record(blocks.back()));
  }
  // Lies on the laser's path in z, but covers heights 9.5 to 10.5 while the laser stays between
  // -0.5 and 0.5.
  ContactRecorder* highLog = Record(Box("High", {0, 10, 12}, {2, 1, 2}));

  RunSeconds(1.0f);

  ASSERT_EQ(laserLog->contacts.size(), 3u);
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_TRUE(laserLog->contacts[i].trigger);
    EXPECT_EQ(laserLog->contacts[i].other, ColliderOf(blocks[i]));
    ASSERT_EQ(blockLogs[i]->contacts.size(), 1u);
    EXPECT_TRUE(blockLogs[i]->contacts[0].trigger);
    EXPECT_EQ(blockLogs[i]->contacts[0].other, ColliderOf(laser));
  }
  EXPECT_TRUE(highLog->contacts.empty());
  // 50 steps of 0.4 make 20, so no block has held the trigger back.
  EXPECT_GT(laser->transform().position().z, 19.0f);
}

TEST_F(PhysicsContactTest, AColliderOnAChildReportsToTheBodysObjectToo) {
  GameObject* wall = Box("Wall", {5, 0, 0}, {1, 1, 4});
  GameObject* tank = world.CreateGameObject("Tank");
  Rigidbody* body = Body(tank);
  tank->AddComponent<Driver>()->velocity = {10, 0, 0};
  // The tank itself has no collider; the hull's box belongs to the body on its parent, so a single
  // contact reaches recorders on both objects.
  GameObject* hull = Box("Hull", {0, 0, 0}, {1, 1, 1}, &tank->transform());
  ContactRecorder* tankLog = Record(tank);
  ContactRecorder* hullLog = Record(hull);
  ContactRecorder* wallLog = Record(wall);

  RunSeconds(1.0f);

  EXPECT_EQ(ColliderOf(hull)->attachedRigidbody(), body);
  ASSERT_EQ(tankLog->contacts.size(), 1u);
  ASSERT_EQ(hullLog->contacts.size(), 1u);
  EXPECT_EQ(tankLog->contacts[0].other, ColliderOf(wall));
  EXPECT_EQ(hullLog->contacts[0].other, ColliderOf(wall));
  ASSERT_EQ(wallLog->contacts.size(), 1u);
  // The wall is told of the collider that touched it, the hull's, while the rigidbody is the one
  // on the parent.
  EXPECT_EQ(wallLog->contacts[0].other, ColliderOf(hull));
  EXPECT_EQ(wallLog->contacts[0].collision.rigidbody, body);
  EXPECT_NEAR(tank->transform().position().x, 4.0f, 0.05f);
}

TEST_F(PhysicsContactTest, CollidersApartInHeightPassUntilTheirHeightsMeet) {
  // A tank drives under a box hanging above the field.
  GameObject* tank = Box("Tank", {0, 0, 0}, {1, 1, 1});
  Body(tank);
  tank->AddComponent<Driver>()->velocity = {10, 0, 0};
  ContactRecorder* hangingLog = Record(Box("Hanging", {5, 10, 0}, {1, 1, 4}));
  RunSeconds(1.0f);
  EXPECT_TRUE(hangingLog->contacts.empty());
  // Had the hanging box blocked it, the tank would have stopped near x = 4.
  EXPECT_GT(tank->transform().position().x, 9.0f);

  // A kinematic boss descends onto a standing tank: the contact begins when the heights meet.
  GameObject* boss = Box("Boss", {40, 10, 0}, {2, 1, 2});
  Body(boss, true);
  GameObject* target = Box("Target", {40, 0, 0}, {1, 1, 1});
  Body(target);
  ContactRecorder* bossLog = Record(boss);
  RunSeconds(0.5f);
  EXPECT_TRUE(bossLog->contacts.empty());
  // The boss now covers heights 0 to 1 and the target -0.5 to 0.5. They overlap from 0 to 0.5,
  // whose middle is the 0.25 expected below.
  boss->transform().SetPosition({40, 0.5f, 0});
  RunSeconds(0.1f);
  ASSERT_EQ(bossLog->contacts.size(), 1u);
  EXPECT_EQ(bossLog->contacts[0].other, ColliderOf(target));
  EXPECT_NEAR(bossLog->contacts[0].collision.point.y, 0.25f, 1e-4f);  // middle of the overlap
}

TEST_F(PhysicsContactTest, BodiesFollowTheirTransformsAndWriteBack) {
  GameObject* drifter = Box("Drifter", {0, 0, 0}, {1, 1, 1});
  Rigidbody* body = Body(drifter);
  body->SetVelocity({3, 1, 0});
  RunSeconds(1.0f);  // 50 physics steps
  EXPECT_NEAR(glm::distance(drifter->transform().position(), glm::vec3(3, 1, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(body->velocity(), glm::vec3(3, 1, 0)), 0.0f, 1e-5f);

  // Put somewhere else by its transform, it goes on from there.
  drifter->transform().SetPosition({-20, 0, 5});
  RunSeconds(0.5f);
  EXPECT_NEAR(drifter->transform().position().x, -20.0f + 1.5f, 1e-3f);
  EXPECT_NEAR(drifter->transform().position().z, 5.0f, 1e-4f);

  // A kinematic body travels to the point MovePosition names within one step.
  GameObject* boss = Box("Boss", {0, 0, 30}, {1, 1, 1});
  Rigidbody* bossBody = Body(boss, true);
  RunSeconds(0.1f);
  bossBody->MovePosition({1.5f, 0.5f, 31});
  world.Step(0.02f);
  EXPECT_NEAR(glm::distance(boss->transform().position(), glm::vec3(1.5f, 0.5f, 31)), 0.0f, 1e-4f);
  // The move leaves no velocity behind, and the further run below checks that the body stays where
  // it was put.
  EXPECT_EQ(bossBody->velocity(), glm::vec3(0.0f));
  RunSeconds(0.1f);
  EXPECT_NEAR(glm::distance(boss->transform().position(), glm::vec3(1.5f, 0.5f, 31)), 0.0f, 1e-4f);

  // A static box moved onto a standing body by its transform meets it, as a block reaching the
  // tank does.
  GameObject* standing = Box("Standing", {0, 0, 60}, {1, 1, 1});
  Body(standing);
  GameObject* block = Box("Block", {0, 0, 70}, {2, 1, 1});
  ContactRecorder* standingLog = Record(standing);
  // The faces start 9 apart, at 69.5 and 60.5, so at 0.25 per frame they meet after 36 of the 60
  // frames. The block moves at most 0.5 between fixed steps, less than its depth of 1, so no step
  // can miss the overlap.
  for (int frame = 0; frame < 60; ++frame) {
    block->transform().Translate({0, 0, -0.25f});
    world.Step(1.0f / 60.0f);
  }
  ASSERT_FALSE(standingLog->contacts.empty());
  EXPECT_EQ(standingLog->contacts[0].other, ColliderOf(block));
}

TEST_F(PhysicsContactTest, AWallMovedByItsCentreIsMovedNotRebuilt) {
  // A tank pressed against a wall that follows the screen's edge by a hair every frame, as the
  // field's borders do: a rebuilt wall would end the contact and begin it anew each time.
  GameObject* wall = Box("Wall", {5, 0, 0}, {1, 1, 40});
  GameObject* tank = Box("Tank", {0, 0, 0}, {1, 1, 1});
  Body(tank);
  tank->AddComponent<Driver>()->velocity = {10, 0, 0};
  ContactRecorder* tankLog = Record(tank);
  BoxCollider* collider = ColliderOf(wall);
  RunSeconds(1.0f);
  ASSERT_EQ(tankLog->contacts.size(), 1u);
  for (int frame = 1; frame <= 60; ++frame) {
    collider->SetCenter({0, 0, 0.01f * static_cast<float>(frame)});
    world.Step(1.0f / 60.0f);
  }
  EXPECT_EQ(tankLog->contacts.size(), 1u);
  EXPECT_NEAR(tank->transform().position().x, 4.0f, 0.05f);  // still held by the wall

  // Queries find it where its centre took it, and solids meet it there.
  collider->SetCenter({0, 0, 100});
  std::array<Collider*, 2> found;
  const uint32_t all = Physics::ALL_LAYERS;
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f, all, found), 0);
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 100}, 0.1f, all, found), 1);
  RunSeconds(0.5f);
  EXPECT_GT(tank->transform().position().x, 6.0f);  // the wall is gone from its way
  collider->SetCenter({-10, 0, 0});
  tank->GetComponent<Driver>()->velocity = {-10, 0, 0};
  RunSeconds(1.5f);
  EXPECT_EQ(tankLog->contacts.size(), 2u);  // met again where it now stands
  EXPECT_NEAR(tank->transform().position().x, -4.0f, 0.05f);
  // A new size is a new shape, seen at once.
  collider->SetSize({1, 1, 2});
  EXPECT_EQ(Physics::OverlapSphere({-5, 0, 15}, 0.1f, all, found), 0);
  EXPECT_EQ(Physics::OverlapSphere({-5, 0, 0.9f}, 0.1f, all, found), 1);

  // A collider on a body's child moved by its centre goes with the body from its new place.
  GameObject* carrier = Box("Carrier", {0, 0, -50}, {1, 1, 1});
  Body(carrier)->SetVelocity({0, 0, 2});
  GameObject* arm = Box("Arm", {0, 0, -50}, {1, 1, 1}, &carrier->transform());
  ColliderOf(arm)->SetCenter({3, 0, 0});
  RunSeconds(1.0f);
  const glm::vec3 carried = carrier->transform().position() + glm::vec3(3, 0, 0);
  EXPECT_EQ(Physics::OverlapSphere(carried, 0.1f, all, found), 1);
  EXPECT_EQ(found[0], ColliderOf(arm));
}

TEST_F(PhysicsContactTest, AWallFollowingTheScreenFarFromBodiesIsMetWhereItStands) {
  // The field's top wall climbs with the camera every frame while no body is near it, and Box2D
  // is told of its moves only when one comes near: a body overtaking it, driven or moved by its
  // transform, slow or faster than a wall's depth a step, meets it once at its face as it
  // stands, and queries see it there all along.
  struct Case {
    const char* name;
    float speed;  // units per second up the field
    bool driven;  // by its velocity; else by its transform
    float from;   // where it starts, a few seconds behind the wall
  };
  for (const Case& c :
       {Case{"slow tank", 8.0f, true, 0.0f}, Case{"fast tank", 150.0f, true, -300.0f},
        Case{"laser shot", 8.0f, false, 0.0f}, Case{"fast shot", 150.0f, false, -300.0f}}) {
    SCOPED_TRACE(c.name);
    World field;
    GameObject* wall = field.CreateGameObject("Top");
    wall->AddComponent<BoxCollider>()->SetSize({60, 1, 1});
    GameObject* shot = field.CreateGameObject("Shot");
    shot->transform().SetPosition({0, 0, c.from});
    shot->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    shot->AddComponent<Rigidbody>();
    ContactRecorder* shotLog = shot->AddComponent<ContactRecorder>();
    float top = 12.0f;
    bool stopped = false;
    for (int frame = 0; frame < 1200 && !stopped; ++frame) {
      top += 0.1f;
      ColliderOf(wall)->SetCenter({0, 0, top});
      if (c.driven) {
        shot->GetComponent<Rigidbody>()->SetVelocity({0, 0, c.speed});
      } else {
        // Into the wall's face by a little at most, as a shot's step may take it.
        const float z = std::min(shot->transform().position().z + c.speed / 60.0f, top - 0.8f);
        shot->transform().SetPosition({0, 0, z});
      }
      // A shell's sweep from the field's middle stops at the wall's face.
      std::array<RaycastHit, 1> hits;
      ASSERT_EQ(Physics::SphereCast({5, 0, top - 20.0f}, 0.35f, {0, 0, 1}, 40.0f,
                                    Physics::ALL_LAYERS, hits),
                1);
      ASSERT_EQ(hits[0].gameObject, wall);
      ASSERT_NEAR(hits[0].point.z, top - 0.5f, 1e-3f);
      field.Step(1.0f / 60.0f);
      stopped = !shotLog->contacts.empty();
    }
    ASSERT_EQ(shotLog->contacts.size(), 1u);
    EXPECT_EQ(shotLog->contacts[0].other, ColliderOf(wall));
    // Touching the wall's face where it stood that step, not short of it or through it.
    EXPECT_NEAR(shot->transform().position().z, top - 1.0f, 0.1f + c.speed / 60.0f);
    EXPECT_LT(shot->transform().position().z, top);
  }
}

TEST_F(PhysicsContactTest, AWallMovedByItsCentreTurnsAndScalesWithItsTransform) {
  // The wall's turn and scale are kept between moves of its centre: a change of its transform
  // (or its parent's) must still show at once, whatever moved with it.
  GameObject* rig = world.CreateGameObject("Rig");
  GameObject* wall = Box("Wall", {0, 0, 0}, {1, 1, 10}, &rig->transform());
  BoxCollider* collider = ColliderOf(wall);
  std::array<Collider*, 2> found;
  const uint32_t all = Physics::ALL_LAYERS;
  const auto hits = [&](glm::vec3 point) {
    return Physics::OverlapSphere(point, 0.1f, all, found) == 1;
  };
  collider->SetCenter({0, 0, 1});
  EXPECT_TRUE(hits({0, 0, 5.5f}));
  EXPECT_FALSE(hits({5.5f, 0, 0}));
  // Turned a quarter about the vertical, with the centre moved in the same frame: it lies along x.
  wall->transform().SetEulerAngles({0, 90, 0});
  collider->SetCenter({0, 0, 1.5f});
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(hits({6.0f, 0, 0}));
  EXPECT_FALSE(hits({0, 0, 5.5f}));
  // Its parent scaled: twice as long along x, twice as thick along z.
  rig->transform().SetLocalScale({2, 1, 2});
  collider->SetCenter({0, 0, 1});
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(hits({11.5f, 0, 0}));
  EXPECT_TRUE(hits({0, 0, 0.9f}));
  EXPECT_FALSE(hits({0, 0, 1.2f}));
}

TEST_F(PhysicsContactTest, DeactivationTakesBodiesOutAndActivationBringsThemBack) {
  GameObject* mover = Box("Mover", {0, 0, 0}, {1, 1, 1});
  Rigidbody* body = Body(mover);
  body->SetVelocity({5, 0, 0});
  RunSeconds(0.2f);
  const glm::vec3 stopped = mover->transform().position();
  mover->SetActive(false);
  RunSeconds(0.5f);
  EXPECT_EQ(mover->transform().position(), stopped);
  std::array<Collider*, 2> found;
  EXPECT_EQ(Physics::OverlapSphere(stopped, 0.1f, Physics::ALL_LAYERS, found), 0);

  mover->SetActive(true);
  // The velocity of 5 does not survive deactivation, which is why the position can be compared
  // exactly after running on.
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  RunSeconds(0.2f);
  EXPECT_EQ(mover->transform().position(), stopped);
  EXPECT_EQ(Physics::OverlapSphere(stopped, 0.1f, Physics::ALL_LAYERS, found), 1);

  // Taking the body away leaves its collider static where it stands.
  body->SetEnabled(false);
  EXPECT_EQ(Physics::OverlapSphere(stopped, 0.1f, Physics::ALL_LAYERS, found), 1);
  EXPECT_EQ(ColliderOf(mover)->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace engine
