// The game scene's dressing as the real content builds it, over a minute of autoplay: the pieces
// of decoration keep their number and stand beside the lanes on both sides through the zooms,
// and the ground's grass holds still under the blocks while the ground plane travels with the
// tank (its texture scrolled by exactly the distance driven).

#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "engine/Input.h"
#include "engine/render/MeshRenderer.h"
#include "game/battlefield/GamePlace.h"
#include "game/battlefield/GeneratorDecoration.h"
#include "game/combat/PlayerControl.h"
#include "game/frame/ProjectContext.h"
#include "tests/support/TestSupport.h"

namespace app {
namespace {

constexpr float DRESSING_FRAME = 1.0f / 60.0f;

// Where the ground's texture stands at a world point: the texture coordinate along the field.
float GroundTextureAt(const engine::MeshRenderer& ground, const glm::vec3& world) {
  const glm::vec3 local = ground.transform().InverseTransformPoint(world);
  const engine::Material& material = ground.drawnMaterial();
  // The quad's v runs 0 to 1 against its local z.
  return (0.5f - local.z) * material.mainTextureScale.y + material.mainTextureOffset.y;
}

TEST(FieldDressingTest, DecorationKeepsItsCountBesideTheLanesAndTheGrassHoldsStillUnderTheDrive) {
  testing_support::LogCapture quiet;
  testing_support::TempFolder data;
  GameSession session({3, data.path(), true, true, {}, false, false});
  ASSERT_TRUE(session.Start());
  engine::World& world = session.world();
  game::GeneratorDecoration* spawner = nullptr;
  game::PlayerControl* tank = nullptr;
  engine::MeshRenderer* ground = nullptr;
  int playFrames = 0;
  size_t count = 0;  // live pieces, as the first frame of play found them
  int leftSeen = 0;
  int rightSeen = 0;
  bool haveMark = false;
  glm::vec3 mark{0.0f};  // a point of the ground ahead of the tank, fixed in the world
  float markTexture = 0.0f;
  for (int frame = 0; frame < 60 * 60 && session.healthy(); ++frame) {
    session.Step(DRESSING_FRAME);
    engine::Input::EndFrame();
    if (!spawner) {
      spawner = world.FindObjectOfType<game::GeneratorDecoration>();
      tank = world.FindObjectOfType<game::PlayerControl>();
      engine::GameObject* surface = world.Find("GroundSurface");
      ground = surface ? surface->GetComponent<engine::MeshRenderer>() : nullptr;
      if (!spawner) continue;
      ASSERT_NE(tank, nullptr);
      ASSERT_NE(ground, nullptr);
    }
    if (!game::ProjectContext::IsPlaying() || !game::GamePlace::IsCompletedMove()) continue;
    ++playFrames;
    const auto& live = spawner->Decorations();
    if (count == 0) count = live.size();
    ASSERT_GT(count, 0u);
    ASSERT_EQ(live.size(), count) << frame;
    for (const engine::Ref<game::Decoration>& held : live) {
      const game::Decoration* piece = held.Get();
      ASSERT_NE(piece, nullptr);
      const float x = piece->transform().position().x;
      const bool left = x <= game::GamePlace::GetLeftBorder() - piece->Radius() + 1e-4f;
      const bool right = x >= game::GamePlace::GetRightBorder() + piece->Radius() - 1e-4f;
      EXPECT_TRUE(left || right) << frame << ": x " << x;
      leftSeen += left;
      rightSeen += right;
    }
    const glm::vec3 tankAt = tank->transform().position();
    if (!haveMark || mark.z < tankAt.z) {
      // A new mark once the tank has passed the last one.
      mark = {0.0f, 0.0f, tankAt.z + 20.0f};
      markTexture = GroundTextureAt(*ground, mark);
      haveMark = true;
    }
    EXPECT_NEAR(GroundTextureAt(*ground, mark), markTexture, 2e-3) << frame;
  }
  EXPECT_GT(playFrames, 60 * 30);
  EXPECT_GT(leftSeen, 0);
  EXPECT_GT(rightSeen, 0);
  EXPECT_GT(tank->DistanceMove(), 100.0f);
  for (const std::string& error : quiet.Errors()) {
    EXPECT_TRUE(error.starts_with("SaverData, Load, not find file")) << error;
  }
}

}  // namespace
}  // namespace app
