// The start-up scene gives way to the game scene only while the consent panel is not up.

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "game/ads/PrivacyPolicy.h"
#include "tests/support/TestSupport.h"

namespace app {
namespace {

TEST(ConsentLoadingTest, TheGameSceneWaitsForTheConsentPanelToClose) {
  testing_support::LogCapture log;
  testing_support::TempFolder data;
  GameSession session({1, data.path(), false, false, {}, false, false});
  ASSERT_TRUE(session.Start());
  game::PrivacyPolicy::Show({});
  for (int frame = 0; frame < 120; ++frame) session.Step(1.0f / 60.0f);
  EXPECT_FALSE(session.gameSceneLoaded()) << "held back while the panel is up";
  ASSERT_NE(game::PrivacyPolicy::Instance(), nullptr);
  game::PrivacyPolicy::Instance()->AcceptButton()->Click();
  for (int frame = 0; frame < 120 && !session.gameSceneLoaded(); ++frame) session.Step(1.0f / 60.0f);
  EXPECT_TRUE(session.gameSceneLoaded());
  EXPECT_NE(game::PrivacyPolicy::Instance(), nullptr) << "the panel outlives the start-up scene";
  EXPECT_TRUE(game::PrivacyPolicyData::IsAccepted());
}

}  // namespace
}  // namespace app
