// Whatever drawing keeps from frame to frame (world matrices, world positions, parsed texts) must
// never show a stale frame: after every kind of change, a list gathered in a scene that was drawn
// all along is bit for bit the list of a scene built fresh in the same state, and its matrices
// and label points agree with the local values composed independently.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/WorldText.h"
#include "platform/null/NullRenderDevice.h"

namespace engine {
namespace {

// Every direct Gather uses this one canvas, so label points from two scenes can be compared bit
// for bit.
const CanvasSpace CANVAS({1080, 1920});

// The tag matters as much as the pointer: the burst test drops the returned camera and hands the
// device nothing but the world.
Camera* MakeCamera(World& world) {
  GameObject* eye = world.CreateGameObject("Camera");
  eye->SetTag("MainCamera");
  eye->transform().SetPosition({0.0f, 20.0f, -10.0f});
  eye->transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
  auto* camera = eye->AddComponent<Camera>();
  camera->SetOrthographicSize(12.0f);
  return camera;
}

// A camera, a chain of three models with texts on the lower two, and a model on its own.
struct Scene {
  explicit Scene(World& world) : camera(MakeCamera(world)) {
    // Must be set before the first Model call, which gives this material to each renderer. One
    // material for all four models also lets one edit of its colour reach them all.
    shared = std::make_shared<Material>(Color(0.2f, 0.6f, 0.9f));
    root = Model(world, "Root", nullptr, {1.0f, 1.0f, 2.0f}, EulerDegrees({0, 30, 0}), 1.5f);
    arm = Model(world, "Arm", root, {0.0f, 0.0f, 2.0f}, EulerDegrees({45, 0, 0}), 1.0f);
    // Replaces the even scale of 1 from Model with an uneven one. The hand hangs below this link,
    // so its world matrix goes wrong if scale and rotation are combined in the wrong order.
    arm->SetLocalScale({1.0f, 2.0f, 1.0f});
    hand = Model(world, "Hand", arm, {1.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), 0.5f);
    // Starts outside the chain and later becomes the arm's parent for a while.
    other = Model(world, "Other", nullptr, {-3.0f, 0.0f, 4.0f}, EulerDegrees({0, -20, 10}), 1.0f);
    armText = arm->gameObject().AddComponent<WorldText>();
    armText->SetText("12");
    handText = hand->gameObject().AddComponent<WorldText>();
    handText->SetText("<color=#FF0000>7</color>B");
    handText->SetOffset({0.0f, 1.0f, 0.0f});
  }

  // Position, rotation and scale are local to `parent`; a null parent makes a top-level object,
  // whose local values are its world values.
  Transform* Model(World& world, const char* name, Transform* parent, glm::vec3 position,
                   glm::quat rotation, float scale) {
    GameObject* object = world.CreateGameObject(name, parent);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalRotation(rotation);
    object->transform().SetLocalScale(glm::vec3(scale));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    return &object->transform();
  }

  Camera* camera;
  MaterialPtr shared;
  Transform* root;
  Transform* arm;
  Transform* hand;
  Transform* other;
  WorldText* armText;
  WorldText* handText;
};

// Translation, rotation and scale as full matrices, parents first: the meaning of a world matrix
// without the arithmetic shortcuts drawing takes.
glm::mat4 ComposedMatrix(const Transform& transform) {
  // Read from the right: a point is scaled, then turned, then moved. The arm starts 2 units from
  // the root in local terms, and the root's scale of 1.5 puts it 3 units away in the world.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), transform.localPosition()) *
                          glm::mat4_cast(transform.localRotation()) *
                          glm::scale(glm::mat4(1.0f), transform.localScale());
  // Walks up to the top-level object on every call and keeps nothing, so the result cannot be
  // stale.
  return transform.parent() ? ComposedMatrix(*transform.parent()) * local : local;
}

// Sizes are asserted before anything is indexed, at each level: batches, instances, labels, runs.
void ExpectSameBits(const DrawList& drawn, const DrawList& fresh) {
  ASSERT_EQ(drawn.batches().size(), fresh.batches().size());
  for (size_t b = 0; b < drawn.batches().size(); ++b) {
    const MeshBatch& mine = *drawn.batches()[b];
    const MeshBatch& theirs = *fresh.batches()[b];
    EXPECT_EQ(mine.mesh, theirs.mesh);
    EXPECT_EQ(mine.transparent, theirs.transparent);
    ASSERT_EQ(mine.instances().size(), theirs.instances().size());
    for (size_t i = 0; i < mine.instances().size(); ++i) {
      // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different. Both
      // scenes must therefore reach their values by the same arithmetic.
      EXPECT_EQ(std::memcmp(&mine.instances()[i], &theirs.instances()[i], sizeof(MeshInstance)), 0)
          << "batch " << b << " instance " << i;
    }
  }
  ASSERT_EQ(drawn.labels().size(), fresh.labels().size());
  for (size_t l = 0; l < drawn.labels().size(); ++l) {
    const LabelCommand& mine = drawn.labels()[l];
    const LabelCommand& theirs = fresh.labels()[l];
    EXPECT_EQ(std::memcmp(&mine.canvasPoint, &theirs.canvasPoint, sizeof(glm::vec2)), 0);
    ASSERT_EQ(mine.runs.size(), theirs.runs.size()) << "label " << l;
    for (size_t r = 0; r < mine.runs.size(); ++r) {
      EXPECT_EQ(mine.runs[r].text, theirs.runs[r].text);
      EXPECT_EQ(mine.runs[r].color, theirs.runs[r].color);
    }
  }
}

// Covers what ExpectSameBits cannot: an error made alike in the drawn scene and the fresh one. The
// expected values come from the transforms' local values instead of from a second list.
void ExpectWhereTheSceneSaysItIs(const World& world, const Scene& scene, const DrawList& drawn) {
  // All four models share a material and keep their default mesh, so they are expected in one
  // batch.
  ASSERT_EQ(drawn.batches().size(), 1u);
  const MeshBatch& models = *drawn.batches()[0];
  // Renderers are paired with instances by position alone, so the list must keep the order in
  // which the world hands out its components.
  size_t i = 0;
  for (const MeshRenderer* renderer : world.ComponentsOfType<MeshRenderer>()) {
    ASSERT_LT(i, models.instances().size());
    const glm::mat4 expected = ComposedMatrix(renderer->transform());
    for (int column = 0; column < 4; ++column) {
      // A small tolerance instead of equal bits, because the full matrix products round
      // differently from the way drawing computes the same matrix.
      EXPECT_LT(glm::distance(models.instances()[i].model[column], expected[column]), 1e-4f)
          << renderer->gameObject().name() << " column " << column;
    }
    EXPECT_EQ(models.instances()[i].color.b, scene.shared->color.b);
    ++i;
  }
  // Without this, instances beyond the last renderer would go unnoticed.
  EXPECT_EQ(i, models.instances().size());
  const ScreenProjection toScreen = scene.camera->Projection();
  size_t l = 0;
  for (const WorldText* text : world.ComponentsOfType<WorldText>()) {
    // A blank text gets no label, and `l` must not advance for it. While the arm's text is blank,
    // the hand's label is the first in the list.
    if (text->text().empty()) continue;
    ASSERT_LT(l, drawn.labels().size());
    const glm::vec4 point = ComposedMatrix(text->transform()) * glm::vec4(0, 0, 0, 1);
    // The offset is added after the matrix, in world axes: the object's rotation and scale do not
    // affect it. An offset of (0, 3, 0) is 3 units up however the hand is turned.
    const glm::vec2 expected = glm::vec2(toScreen(glm::vec3(point) + text->offset()));
    EXPECT_LT(glm::distance(drawn.labels()[l].canvasPoint, expected), 1e-2f)
        << text->gameObject().name();
    ++l;
  }
  EXPECT_EQ(l, drawn.labels().size());
}

// Each change runs on the long-lived scene and again on fresh ones, so `apply` may reach objects
// only through its argument; a captured pointer would edit the wrong world.
struct Change {
  const char* what;
  std::function<void(Scene&)> apply;
};

// The changes pile up in order. Step 2, for example, compares a scene drawn before and after each
// of three changes with one that received the same three without being drawn.
TEST(DrawListFollowsChangesTest, EveryChangeShowsInTheNextFrameAsInAFreshScene) {
  const std::vector<Change> changes = {
      {"the root moves", [](Scene& s) { s.root->SetLocalPosition({2.0f, 1.0f, 3.0f}); }},
      {"the middle turns", [](Scene& s) { s.arm->SetLocalRotation(EulerDegrees({0, 0, 70})); }},
      {"the root grows", [](Scene& s) { s.root->SetLocalScale({2.0f, 1.0f, 0.5f}); }},
      {"the hand moves in the world", [](Scene& s) { s.hand->SetPosition({4.0f, 2.0f, 1.0f}); }},
      {"the middle changes parent", [](Scene& s) { s.arm->SetParent(s.other); }},
      {"the middle changes parent as it is", [](Scene& s) { s.arm->SetParent(s.root, false); }},
      {"the hand leaves its parent", [](Scene& s) { s.hand->SetParent(nullptr); }},
      {"the other turns about its parent", [](Scene& s) { s.other->SetEulerAngles({0, 90, 0}); }},
      {"a text changes", [](Scene& s) { s.armText->SetText("<color=#00FF00>11</color>"); }},
      {"a text changes colour", [](Scene& s) { s.armText->SetColor(Color(1, 1, 0, 0.5f)); }},
      {"a text moves off its object", [](Scene& s) { s.handText->SetOffset({0, 3, 0}); }},
      {"the first text goes blank", [](Scene& s) { s.armText->SetText(""); }},
      {"the first text comes back", [](Scene& s) { s.armText->SetText("3"); }},
      {"the first text is set to what it reads", [](Scene& s) { s.armText->SetText("3"); }},
      {"the shared colour changes", [](Scene& s) { s.shared->color = Color(1, 0, 0); }},
  };
  World world;
  Scene scene(world);
  DrawList drawn;
  // A first gather before any change, so that there is already something kept that the first
  // change can make stale.
  drawn.Gather(world, *scene.camera, CANVAS);
  for (size_t step = 0; step < changes.size(); ++step) {
    SCOPED_TRACE(changes[step].what);
    changes[step].apply(scene);
    drawn.Gather(world, *scene.camera, CANVAS);
    ExpectWhereTheSceneSaysItIs(world, scene, drawn);
    // The same changes on a scene that has never been drawn.
    World freshWorld;
    Scene fresh(freshWorld);
    // Replays everything up to and including this step, because the drawn scene carries all the
    // earlier changes too.
    for (size_t done = 0; done <= step; ++done) changes[done].apply(fresh);
    DrawList expected;
    expected.Gather(freshWorld, *fresh.camera, CANVAS);
    ExpectSameBits(drawn, expected);
  }
}

// Each piece of a burst drawn as it is now, in its own order, split by whether it has started to
// fade; a burst played again draws its new pieces in its new colour.
TEST(DrawListFollowsChangesTest, BurstPiecesDrawAsTheyAreEveryFrame) {
  World world;
  MakeCamera(world);
  GameObject* object = world.CreateGameObject("Burst");
  object->transform().SetPosition({0, 2, 0});
  auto* burst = object->AddComponent<ParticleBurst>();
  // Works out the expected batches from the burst's state at the moment of the call, so it has to
  // run after the draw and before the world steps on.
  const auto expectPieces = [&](const DrawList& drawn) {
    std::vector<MeshInstance> opaque;
    std::vector<MeshInstance> fading;
    const Color color = burst->color();
    const ParticleBurst::Pieces& pieces = burst->pieces();
    for (const ParticleBurst::Throw& thrown : burst->throws()) {
      // Fade depends on the age of the throw, so all its pieces share one alpha and one share of
      // their size.
      const ParticleBurst::Fade fade = burst->FadeAt(thrown.age);
      // A throw that has faded out entirely is expected to draw nothing, not invisible pieces.
      if (fade.alpha <= 0.0f) continue;
      // `begin` to `end` is half open: a throw with begin 4 and end 7 owns pieces 4, 5 and 6.
      for (size_t i = thrown.begin; i < thrown.end; ++i) {
        MeshInstance instance{};
        instance.model = glm::translate(glm::mat4(1.0f), pieces.position(i)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(pieces.size[i] * fade.sizeShare));
        // Alpha is taken from the fade, not from the colour's own fourth component.
        instance.color = glm::vec4(color.r, color.g, color.b, fade.alpha);
        instance.uvTransform = glm::vec4(0, 0, 1, 1);
        (fade.alpha < 1.0f ? fading : opaque).push_back(instance);
      }
    }
    std::vector<const std::vector<MeshInstance>*> expected;
    // Opaque pieces come before fading ones, and an empty group makes no batch. Inside this loop
    // `pieces` is a list of instances and hides the burst's pieces above.
    for (const auto* pieces : {&opaque, &fading}) {
      if (!pieces->empty()) expected.push_back(pieces);
    }
    const std::vector<const MeshBatch*>& batches = drawn.batches();
    ASSERT_EQ(batches.size(), expected.size());
    for (size_t b = 0; b < batches.size(); ++b) {
      ASSERT_EQ(batches[b]->instances().size(), expected[b]->size());
      for (size_t i = 0; i < expected[b]->size(); ++i) {
        const MeshInstance& drawnPiece = batches[b]->instances()[i];
        const MeshInstance& expectedPiece = (*expected[b])[i];
        // Exact equality, with no tolerance: drawing must give the same floats as the translation
        // times scale above.
        EXPECT_TRUE(drawnPiece.model == expectedPiece.model) << "batch " << b << " piece " << i;
        EXPECT_TRUE(drawnPiece.color == expectedPiece.color) << "batch " << b << " piece " << i;
        EXPECT_TRUE(drawnPiece.uvTransform == expectedPiece.uvTransform);
        // Never set above, so the expected value is the zero that `MeshInstance{}` leaves.
        EXPECT_TRUE(drawnPiece.params == expectedPiece.params);
      }
    }
  };
  platform::null::NullRenderDevice device;
  const Letterbox letterbox({1080, 1920}, {1080, 1920});
  burst->Play();
  for (int frame = 0; frame < 40; ++frame) {
    device.DrawWorld(world, letterbox);
    expectPieces(device.scene());
    // Frame 25 has been drawn and checked by now, after 25 steps or about 0.42 seconds. The
    // replayed burst is first checked in frame 26, leaving 14 frames for the new colour.
    if (frame == 25) {
      burst->Stop();
      burst->SetColor(Color(0.1f, 0.9f, 0.3f, 0.8f));
      burst->Play();
    }
    // Last in the loop, so the list and the burst compared above belong to the same moment.
    world.Step(1.0f / 60.0f);
  }
}

}  // namespace
}  // namespace engine
