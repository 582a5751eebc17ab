// The reduce-motion switch of the settings: off on a first start, saved with the other settings
// when switched, and on again after the program is started anew; with it on, a burst beside the
// tank leaves the camera still.

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Preferences.h"
#include "game/combat/EffectObj.h"
#include "game/combat/Player.h"
#include "game/frame/ReduceMotion.h"
#include "game/ui/CameraShake.h"
#include "tests/app/ScreensFixture.h"

namespace app {
namespace {

using ReduceMotionTest = ScreensFixture;

// A burst right at the tank, and whether the camera shook a frame later.
bool ShakesAtABurst(ScreensFixture& t) {
  const game::Player* tank = t.session->world().FindObjectOfType<game::Player>();
  game::EffectObj::OnBurst.Raise(tank->transform().position());
  t.Step();
  return t.session->world().FindObjectOfType<game::CameraShake>()->IsShaking();
}

TEST_F(ReduceMotionTest, TheSwitchIsSavedWithTheSettingsAndStillsTheCamera) {
  EXPECT_FALSE(game::ReduceMotion::IsOn());
  Tap("StartButton");
  Seconds(1.0f);
  EXPECT_TRUE(ShakesAtABurst(*this));
  const engine::Camera* camera = session->world().FindObjectOfType<engine::Camera>();
  EXPECT_NE(camera->shake(), glm::vec3(0.0f));
  Seconds(1.0f);
  EXPECT_EQ(camera->shake(), glm::vec3(0.0f)) << "a short shake";

  Back();  // the pause menu, and its settings
  Tap("SettingsButton", "Pause");
  Tap("ReduceMotionToggle");
  EXPECT_TRUE(game::ReduceMotion::IsOn());
  EXPECT_EQ(engine::Preferences::GetInt(game::ReduceMotion::KEY, 0), 1);
  Back();
  Back();
  ASSERT_FALSE(paused());
  EXPECT_FALSE(ShakesAtABurst(*this));

  Close();
  Open();
  EXPECT_TRUE(game::ReduceMotion::IsOn()) << "kept by the preferences";
}

}  // namespace
}  // namespace app
