// The HUD's pieces of a fight: the boss bar follows the boss from its spawn to its death and
// makes room for itself in the top band; floating damage numbers keep clear of the unit's own
// number and stack while they last, moving only the drawn text.

#include <gtest/gtest.h>

#include "engine/render/WorldText.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/combat/FloatingText.h"
#include "game/frame/NumberFormatter.h"
#include "game/ui/HudBand.h"
#include "game/ui/UIBossBar.h"
#include "tests/game/bosses/BossFixture.h"
#include "tests/support/FrameAction.h"

namespace game {
namespace {

class HudTest : public BossFixture {
 protected:
  HudTest() {
    engine::GameObject* bandObject = world.CreateGameObject("Band");
    bandObject->AddComponent<engine::RectTransform>()->SetSizeDelta({1080.0f, 100.0f});
    engine::GameObject* edge = world.CreateGameObject("Edge", &bandObject->transform());
    edge->AddComponent<engine::RectTransform>();
    band = bandObject->AddComponent<HudBand>();
    Load(*band, {{"edge", "Band/Edge"}, {"depth", 380.0}, {"extendedDepth", 480.0}, {"soft", 70.0}});

    engine::GameObject* slot = world.CreateGameObject("BossBarSlot");
    engine::GameObject* bar = world.CreateGameObject("BossBar", &slot->transform());
    world.CreateGameObject("Name", &bar->transform())->AddComponent<engine::UIText>();
    world.CreateGameObject("Fill", &bar->transform())->AddComponent<engine::UIImage>();
    world.CreateGameObject("HP", &bar->transform())->AddComponent<engine::UIText>();
    bossBar = slot->AddComponent<UIBossBar>();
    Load(*bossBar, {{"bar", "BossBarSlot/BossBar"},
                    {"nameText", "BossBarSlot/BossBar/Name"},
                    {"fillImage", "BossBarSlot/BossBar/Fill"},
                    {"hpText", "BossBarSlot/BossBar/HP"},
                    {"band", "Band"}});
    Play();
    Frames(1);
  }

  bool BarShown() const { return world.Find("BossBarSlot/BossBar")->activeSelf(); }
  std::string Shown(const char* piece) const {
    return world.Find(std::string("BossBarSlot/BossBar/") + piece)->GetComponent<engine::UIText>()->text();
  }
  float Fill() const {
    return world.Find("BossBarSlot/BossBar/Fill")->GetComponent<engine::UIImage>()->fillAmount();
  }
  float BandDepth() const {
    return world.Find("Band")->GetComponent<engine::RectTransform>()->sizeDelta().y;
  }

  HudBand* band = nullptr;
  UIBossBar* bossBar = nullptr;
};

TEST_F(HudTest, TheBossBarFollowsTheBossFromItsSpawnToItsDeath) {
  EXPECT_FALSE(BarShown());
  EXPECT_FLOAT_EQ(BandDepth(), 380.0f);
  EXPECT_FLOAT_EQ(engine::WorldText::coveredTop().depth, 380.0f) << "the field's numbers fade under it";
  EXPECT_FLOAT_EQ(engine::WorldText::coveredTop().soft, 70.0f);

  BareBoss* boss = AddBareBoss(2000.0);
  Frames(1);
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(Shown("Name"), UIBossBar::MINI_BOSS_NAME);
  EXPECT_EQ(Shown("HP"), NumberFormatter::ToKMB(2000.0));
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_FLOAT_EQ(BandDepth(), 480.0f) << "room for the bar under the progress bar";
  EXPECT_FLOAT_EQ(engine::WorldText::coveredTop().depth, 480.0f);

  // Each hit shows at the frame's end; a fraction of a point left still reads as one.
  struct Hit {
    double damage;
    float fill;
    double shown;
  };
  for (const Hit& hit : {Hit{500.0, 0.75f, 1500.0}, Hit{1499.5, 0.00025f, 1.0}}) {
    boss->TakeDamage(hit.damage, false, AbilityType::None);
    Frames(1);
    EXPECT_FLOAT_EQ(Fill(), hit.fill) << hit.damage;
    EXPECT_EQ(Shown("HP"), NumberFormatter::ToKMB(hit.shown)) << hit.damage;
  }
  boss->TakeDamage(10.0, false, AbilityType::None);
  EXPECT_FALSE(boss->IsAlive());
  EXPECT_FALSE(BarShown()) << "gone when it dies";
  EXPECT_FLOAT_EQ(BandDepth(), 380.0f);
  EXPECT_EQ(bossBar->Shown(), nullptr);
}

TEST_F(HudTest, TheBossBarGoesWithABossLeftBehindOrANewRun) {
  BareBoss* boss = AddBareBoss(100.0);
  ASSERT_TRUE(BarShown());
  boss->gameObject().SetActive(false);  // back in its pool: the run was left
  Frames(1);
  EXPECT_FALSE(BarShown());

  AddBareBoss(100.0);
  ASSERT_TRUE(BarShown());
  GameStatus::StartNewGameE.Raise();
  EXPECT_FALSE(BarShown());
  EXPECT_FLOAT_EQ(BandDepth(), 380.0f);

  band->gameObject().SetActive(false);  // the HUD hides: numbers show to the top
  EXPECT_FLOAT_EQ(engine::WorldText::coveredTop().depth, 0.0f);
}

TEST_F(HudTest, FloatingNumbersKeepClearOfTheUnitsNumberAndStackWhileTheyShow) {
  engine::GameObject* object = world.CreateGameObject("DamageNumber");
  auto* text = object->AddComponent<engine::WorldText>();
  auto* player = object->AddComponent<FeedbackPlayer>();
  auto* number = object->AddComponent<FloatingText>();
  Load(*number, {{"_text", "DamageNumber"}, {"_lifetime", 0.5}, {"_clearance", 0.9}, {"_stackStep", 0.7}});
  const glm::vec3 at(1.0f, 2.0f, 3.0f);
  // Quick hits climb a step each up to the cap; after the last has gone, the next stands alone.
  const float expected[] = {0.9f, 1.6f, 2.3f, 2.3f};
  for (float up : expected) {
    number->SetNumber(12.0);
    player->PlayFeedbacks(at);
    Frames(1);
    EXPECT_FLOAT_EQ(text->offset().z, up);
    EXPECT_FLOAT_EQ(text->offset().x, 0.0f);
    EXPECT_EQ(text->text(), "12");
  }
  EXPECT_EQ(number->Stack(), FloatingText::MAX_STACK);
  Frames(40);
  EXPECT_EQ(text->text(), "") << "gone after its lifetime";
  player->PlayFeedbacks(at);
  Frames(1);
  EXPECT_FLOAT_EQ(text->offset().z, 0.9f);
  EXPECT_EQ(number->Stack(), 0);
  // The object floats from where the hit played; the clearance is the drawn text's alone.
  EXPECT_FLOAT_EQ(object->transform().position().z, at.z);
  EXPECT_FLOAT_EQ(text->WorldPoint().z, at.z + 0.9f);
}

TEST_F(HudTest, AFloatingNumberPlayedAgainStartsOverAsANewOne) {
  // Each number rides on a carrier, as a shell's number does on its shell.
  const auto add = [&](const std::string& name) {
    engine::GameObject* carrier = world.CreateGameObject(name + "Carrier");
    engine::GameObject* object = world.CreateGameObject(name, &carrier->transform());
    object->AddComponent<engine::WorldText>();
    auto* player = object->AddComponent<FeedbackPlayer>();
    auto* number = object->AddComponent<FloatingText>();
    Load(*number, {{"_text", name + "Carrier/" + name}, {"_lifetime", 0.5}});
    number->direction.x = 1.0f;
    number->SetNumber(7.0);
    return player;
  };
  FeedbackPlayer* replayed = add("Replayed");
  FeedbackPlayer* fresh = add("Fresh");
  replayed->PlayFeedbacks({0.0f, 0.0f, 0.0f});
  Frames(20);
  // Two plays in one frame, in the middle of its float, and then the carriers move in that
  // frame: it floats from the last play, as long as and along with a number played there for
  // the first time in that frame.
  auto* during = world.CreateGameObject("During")->AddComponent<testing_support::FrameAction>();
  during->action = [&] {
    replayed->PlayFeedbacks({5.0f, 0.0f, 5.0f});
    replayed->PlayFeedbacks({2.0f, 0.0f, 4.0f});
    fresh->PlayFeedbacks({2.0f, 0.0f, 4.0f});
  };
  auto* carry = world.CreateGameObject("Carry")->AddComponent<testing_support::FrameAction>();
  carry->action = [&] {
    for (const char* carrier : {"ReplayedCarrier", "FreshCarrier"}) {
      world.Find(carrier)->transform().SetPosition({0.0f, 0.0f, 3.0f});
    }
  };
  Frames(1);
  const auto* replayedText =
      world.Find("ReplayedCarrier/Replayed")->GetComponent<engine::WorldText>();
  const auto* freshText = world.Find("FreshCarrier/Fresh")->GetComponent<engine::WorldText>();
  for (int frame = 0; frame < 40; ++frame) {
    const glm::vec3 at = replayedText->transform().position();
    const glm::vec3 expected = freshText->transform().position();
    ASSERT_FLOAT_EQ(at.x, expected.x) << "frame " << frame;
    ASSERT_FLOAT_EQ(at.y, expected.y) << "frame " << frame;
    ASSERT_FLOAT_EQ(at.z, expected.z) << "frame " << frame;
    ASSERT_EQ(replayedText->text(), freshText->text()) << "frame " << frame;
    Frames(1);
  }
  EXPECT_EQ(replayedText->text(), "") << "gone a lifetime after the last play";
}

}  // namespace
}  // namespace game
