// What a frame of the 3D scene hands the renderer: one batch per mesh, pattern and opacity, so
// the draw calls stay flat however many blocks there are; materials shared or owned.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/WorldText.h"
#include "platform/null/NullRenderDevice.h"
#include "tests/support/CountingAllocator.h"

namespace engine {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() {
    GameObject* cameraObject = world.CreateGameObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 20.0f, -10.0f});
    cameraObject->transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
    camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(12.0f);
  }

  MeshRenderer* Block(glm::vec3 position, MaterialPtr material) {
    GameObject* object = world.CreateGameObject("Block");
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(glm::vec3(2.2f));
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
  }

  // A field of `count` blocks in three shared colours, with a shell and a label on each.
  void Field(int count) {
    const MaterialPtr colours[] = {std::make_shared<Material>(Color(1, 0, 0)),
                                   std::make_shared<Material>(Color(1, 0.5f, 0)),
                                   std::make_shared<Material>(Color(0, 1, 0))};
    for (int i = 0; i < count; ++i) {
      const glm::vec3 position(static_cast<float>(i % 5) * 2.2f, 1.1f, static_cast<float>(i / 5));
      MeshRenderer* block = Block(position, colours[i % 3]);
      block->gameObject().AddComponent<WorldText>()->SetText("1.2K");
      GameObject* shell = world.CreateGameObject("Shell");
      shell->transform().SetPosition(position + glm::vec3(0, 0, -1));
      shell->AddComponent<MeshRenderer>()->SetMesh(PrimitiveMesh::Sphere);
    }
  }

  World world;
  Camera* camera;
};

// The interface's top band covers the top of the canvas: numbers passing up the field fade out in
// its soft edge, the higher the fainter, and are gone under the band itself; without the band
// they all draw whole. Fading makes nothing on the heap either, frame after frame.
TEST_F(DrawListTest, NumbersFadeOutAsTheyPassUnderTheInterfacesTopBand) {
  std::vector<WorldText*> column;
  for (int i = 0; i < 40; ++i) {
    WorldText* text = world.CreateGameObject("Number")->AddComponent<WorldText>();
    text->transform().SetPosition({0.0f, 1.0f, static_cast<float>(i)});
    text->SetText("<color=#FF0000>12</color>3");
    column.push_back(text);
  }
  const CanvasSpace canvas({1080, 1920});
  DrawList list;
  WorldText::SetCoveredTop({400.0f, 100.0f});
  list.Gather(world, *camera, canvas);
  const float edge = CANVAS_REFERENCE_SIZE.y - 400.0f;
  ASSERT_LT(list.labels().size(), column.size()) << "the top of the column is under the band";
  float last = 1.0f;
  float lastHeight = -1.0e9f;
  int fading = 0;
  for (const LabelCommand& label : list.labels()) {
    const float top = label.canvasPoint.y + label.fontSize * 0.5f;
    EXPECT_LT(top, edge) << "drawn under the band";
    EXPECT_GT(label.canvasPoint.y, lastHeight) << "in the column's order";
    lastHeight = label.canvasPoint.y;
    const float alpha = label.runs[1].color.a;
    EXPECT_FLOAT_EQ(label.runs[0].color.a, alpha) << "the coloured part fades with the rest";
    EXPECT_EQ(label.runs[0].color.r, 1.0f);
    EXPECT_LE(alpha, last) << "fainter the higher";
    EXPECT_EQ(alpha < 1.0f, top > edge - 100.0f) << "whole below the soft edge";
    fading += alpha < 1.0f;
    last = alpha;
  }
  EXPECT_GT(fading, 0);
  const uint64_t before = testing_support::allocationCount.load();
  list.Gather(world, *camera, canvas);
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);

  WorldText::SetCoveredTop({});
  list.Gather(world, *camera, canvas);
  size_t whole = 0;
  for (const LabelCommand& label : list.labels()) whole += label.runs[1].color.a == 1.0f;
  EXPECT_EQ(whole, list.labels().size());
  EXPECT_GT(whole, 0u);
}

// Drawing runs every frame, so once a list has held a frame it gathers the like again, labels
// with their coloured parts included, without touching the heap.
TEST_F(DrawListTest, GatheringTheSameSceneAgainAllocatesNothing) {
  Field(50);
  world.CreateGameObject("Tag")->AddComponent<WorldText>()->SetText(
      "<color=#FF0000>9</color> of <color=#00FF00>10</color>");
  const CanvasSpace canvas({1080, 1920});
  DrawList list;
  list.Gather(world, *camera, canvas);
  const uint64_t before = testing_support::allocationCount.load();
  list.Gather(world, *camera, canvas);
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
  ASSERT_EQ(list.labels().size(), 51u);
  EXPECT_EQ(list.labels()[50].runs.size(), 3u);
  EXPECT_EQ(list.labels()[50].runs[1].text, " of ");
}

TEST_F(DrawListTest, BatchesDoNotGrowWithTheNumberOfBlocks) {
  GameObject* ground = world.CreateGameObject("Ground");
  auto* groundRenderer = ground->AddComponent<MeshRenderer>();
  groundRenderer->SetMesh(PrimitiveMesh::Quad);
  groundRenderer->material().texture = MaterialTexture::Ground;

  const CanvasSpace canvas({1080, 1920});
  DrawList few;
  Field(10);
  few.Gather(world, *camera, canvas);
  Field(990);
  DrawList many;
  many.Gather(world, *camera, canvas);

  EXPECT_EQ(few.batches().size(), 3u);  // boxes, spheres, the textured ground
  EXPECT_EQ(many.batches().size(), few.batches().size());
  EXPECT_EQ(few.instanceCount(), 21u);
  EXPECT_EQ(many.instanceCount(), 2001u);
  EXPECT_EQ(many.labels().size(), 1000u);

  platform::null::NullRenderDevice device;
  const Letterbox letterbox({1080, 1920}, {1080, 1920});
  const int manyCalls = device.DrawWorld(world, letterbox);
  EXPECT_EQ(manyCalls, 4);  // three batches and the overlay of texts
}

TEST_F(DrawListTest, SharedMaterialsChangeTogetherAndOwnCopiesAlone) {
  const MaterialPtr red = std::make_shared<Material>(Color(1, 0, 0));
  MeshRenderer* a = Block({0, 1, 0}, red);
  MeshRenderer* b = Block({3, 1, 0}, red);
  red->SetFloat("_EmissionForce", 2.0f);
  EXPECT_FLOAT_EQ(b->drawnMaterial().GetFloat("_EmissionForce"), 2.0f);

  a->material().color = Color(0.3f, 0, 0);  // a block darkening with damage
  EXPECT_EQ(b->drawnMaterial().color, Color(1, 0, 0));
  EXPECT_EQ(red->color, Color(1, 0, 0));
  EXPECT_NE(a->sharedMaterial(), red);
  a->SetSharedMaterial(red);  // back to the shared look
  EXPECT_EQ(a->drawnMaterial().color, Color(1, 0, 0));

  DrawList list;
  list.Gather(world, *camera, CanvasSpace({1080, 1920}));
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_FLOAT_EQ(list.batches()[0]->instances()[0].params.x, 2.0f);
}

TEST_F(DrawListTest, SeeThroughAndHiddenThingsAreSortedOut) {
  Block({0, 1, 0}, std::make_shared<Material>(Color(1, 1, 1, 0.5f)));
  Block({3, 1, 0}, std::make_shared<Material>(Color(1, 1, 1, 0.0f)));  // invisible
  Block({6, 1, 0}, nullptr)->SetEnabled(false);
  MeshRenderer* inactive = Block({9, 1, 0}, nullptr);
  inactive->gameObject().SetActive(false);
  DrawList list;
  list.Gather(world, *camera, CanvasSpace({1080, 1920}));
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_TRUE(list.batches()[0]->transparent);
  EXPECT_EQ(list.instanceCount(), 1u);
}

TEST_F(DrawListTest, BurstPiecesFlyFallAndFadeOnGameTime) {
  GameObject* object = world.CreateGameObject("Burst");
  object->transform().SetPosition({0, 2, 0});
  auto* burst = object->AddComponent<ParticleBurst>();
  burst->SetColor(Color(1, 0.5f, 0));
  burst->Play();
  ASSERT_EQ(burst->throws().size(), 1u);
  ASSERT_EQ(burst->throws()[0].end - burst->throws()[0].begin, 12u);
  DrawList list;
  list.Gather(world, *camera, CanvasSpace({1080, 1920}));
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0]->instances().size(), 12u);

  for (int frame = 0; frame < 20; ++frame) world.Step(1.0f / 60.0f);
  const ParticleBurst::Pieces& pieces = burst->pieces();
  for (const ParticleBurst::Throw& thrown : burst->throws()) {
    for (size_t i = thrown.begin; i < thrown.end; ++i) {
      EXPECT_GE(pieces.y[i], pieces.size[i] * 0.5f - 1e-4f);  // never below the ground
    }
    EXPECT_LT(burst->FadeAt(thrown.age).sizeShare, 1.0f);
  }
  for (int frame = 0; frame < 30; ++frame) world.Step(1.0f / 60.0f);
  EXPECT_FALSE(burst->isPlaying());  // gone after its lifetime of 0.6 s
}

// A burst played again and again while its earlier throws still fly: the ended ones make room
// for new ones, the arrays grow and move their pieces, and each throw must keep its own pieces
// (told here by where they were thrown, far apart) for exactly its lifetime.
TEST_F(DrawListTest, OverlappingThrowsKeepTheirOwnPiecesUntilTheyEnd) {
  GameObject* object = world.CreateGameObject("Burst");
  auto* burst = object->AddComponent<ParticleBurst>();
  constexpr int PIECES = 12;           // the default count
  constexpr int LIFETIME_FRAMES = 36;  // the default 0.6 s
  struct Play {
    int frame;
    int place;  // thrown at x = 50 * place
  };
  std::vector<Play> plays;
  for (int frame = 0; frame < 150; ++frame) {
    // Every fifth frame, and twice at once now and then: one throw from two places.
    const int times = frame % 5 != 0 ? 0 : (frame % 35 == 0 ? 2 : 1);
    for (int t = 0; t < times; ++t) {
      const int place = static_cast<int>(plays.size());
      object->transform().SetPosition({50.0f * static_cast<float>(place), 2.0f, 0.0f});
      burst->Play();
      plays.push_back({frame, place});
    }
    world.Step(1.0f / 60.0f);

    std::vector<int> flying;  // the places whose pieces fly, in the arrays' order
    const ParticleBurst::Pieces& pieces = burst->pieces();
    float newer = -1.0f;
    for (auto thrown = burst->throws().rbegin(); thrown != burst->throws().rend(); ++thrown) {
      EXPECT_GT(thrown->age, newer) << "frame " << frame << ": newest last";
      newer = thrown->age;
    }
    for (const ParticleBurst::Throw& thrown : burst->throws()) {
      ASSERT_EQ((thrown.end - thrown.begin) % PIECES, 0u);
      for (uint32_t first = thrown.begin; first < thrown.end; first += PIECES) {
        const float x = pieces.x[first];
        const int place = static_cast<int>(std::lround(x / 50.0f));
        for (uint32_t i = first; i < first + PIECES; ++i) {
          EXPECT_LT(std::abs(pieces.x[i] - 50.0f * static_cast<float>(place)), 4.0f)
              << "frame " << frame << ": a piece of place " << place << " strayed";
        }
        flying.push_back(place);
      }
    }
    std::vector<int> expected;
    for (const Play& play : plays) {
      const int age = frame + 1 - play.frame;  // in steps
      if (age == LIFETIME_FRAMES) {
        flying.erase(std::remove(flying.begin(), flying.end(), play.place), flying.end());
      } else if (age < LIFETIME_FRAMES) {
        expected.push_back(play.place);
      }
    }
    EXPECT_EQ(flying, expected) << "frame " << frame;
  }
}

TEST_F(DrawListTest, WorldTextsSitWhereTheCameraSeesTheirPoint) {
  GameObject* block = world.CreateGameObject("Block");
  block->transform().SetPosition({4, 1, 6});
  auto* text = block->AddComponent<WorldText>();
  text->SetText("<color=#FFFF00>37B</color>");
  DrawList list;
  list.Gather(world, *camera, CanvasSpace({1080, 1920}));
  ASSERT_EQ(list.labels().size(), 1u);
  const glm::vec3 screen = camera->WorldToScreenPoint({4, 1, 6});
  // The camera's pixels are the headless screen's (1080 x 1920): canvas units one to one.
  EXPECT_LT(glm::distance(list.labels()[0].canvasPoint, glm::vec2(screen)), 1e-3f);
  EXPECT_EQ(list.labels()[0].runs[0].text, "37B");
  EXPECT_EQ(list.labels()[0].runs[0].color, Color(1, 1, 0));
}

TEST(PrimitiveMeshTest, EveryTriangleFacesOutwards) {
  for (const PrimitiveMesh kind :
       {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere, PrimitiveMesh::Quad}) {
    const MeshData mesh = BuildPrimitive(kind);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    int degenerate = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
      const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      if (glm::length(face) < 1e-7f) {
        ++degenerate;  // the sphere's poles
        continue;
      }
      EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
          << static_cast<int>(kind) << " triangle " << i / 3;
    }
    EXPECT_LE(degenerate, 48);
    for (const MeshVertex& vertex : mesh.vertices) {
      EXPECT_LE(glm::length(vertex.position), 0.5f * std::sqrt(3.0f) + 1e-5f);  // unit-sized
    }
  }
}

}  // namespace
}  // namespace engine
