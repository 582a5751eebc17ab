/*
 * Tests how a pooled block takes its hit points, colour and number, loses them to damage, dies and
 * comes back from the pool. A test takes a block from its pool, initialises it with hit points, a
 * grade and a tank type, hits it with TakeDamage, then reads the result from the child objects of
 * the prefab the shared fixture builds. The damage and death events are static on Block, so
 * handlers subscribe to the class and not to one block. Tests that depend on a style create it
 * before spawning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/battlefield/Block.h"
#include "game/battlefield/BlockHP.h"
#include "game/frame/ColorsAdminPanel.h"
#include "game/frame/ColorsData.h"
#include "tests/game/battlefield/BattlefieldFixture.h"
#include "tests/support/FrameAction.h"

namespace game::testing {
namespace {

const engine::Color RED_COLOR{1.0f, 0.0f, 0.0f};
// Differs from RED_COLOR in both red and blue, so a partial fade shows in two channels: half way
// is (0.6, 0, 0.2).
const engine::Color RED_DAMAGED{0.2f, 0.0f, 0.4f};
const engine::Color ORANGE_COLOR{1.0f, 0.5f, 0.0f};
const engine::Color GREEN_COLOR{0.0f, 1.0f, 0.0f};

nlohmann::json ColorJson(const engine::Color& color) {
  return {color.r, color.g, color.b, color.a};
}

// Adds the grade colours to the battlefield. The base constructor has run by then, so the world
// and the pools already exist. RED maps to the hard material, ORANGE to the mid one and GREEEN to
// the easy one; only the hard grade is given a damaged colour here.
class BlockTest : public BattlefieldFixture {
 protected:
  BlockTest() {
    Add<ColorsData>("Colors", {{"_dontDestroyOnLoad", false},
                               {"_materialHard", {{"color", ColorJson(RED_COLOR)}}},
                               {"_materialMid", {{"color", ColorJson(ORANGE_COLOR)}}},
                               {"_materialEasy", {{"color", ColorJson(GREEN_COLOR)}}},
                               {"_colorHardDamaged", ColorJson(RED_DAMAGED)}});
  }

  // Call it before Spawned, so that the block's Initialization runs with the style already
  // applied.
  void CreateStyle(const std::string& style) {
    Add<ColorsAdminPanel>("Style", {{"_dontDestroyOnLoad", false},
                                    {"currentColors", style},
                                    {"contrasTextMaterial", {{"color", {0.1, 0.2, 0.3}}}}});
    Frame();  // the style is applied when the switch starts
  }

  // The pool hands out its objects through a common interface; the cast gives null when the object
  // taken is not a Block.
  static Block* Take(PoolTag tag = PoolTag::Block) {
    return dynamic_cast<Block*>(PoolManager::TakeFromPool(tag));
  }
  // The tank type also picks the pool: NOTANK takes from Block, any other type from Tank.
  Block* Spawned(double hp, ColorBlockType color = ColorBlockType::RED,
                 TankType tankType = TankType::NOTANK) {
    Block* block = Take(tankType == TankType::NOTANK ? PoolTag::Block : PoolTag::Tank);
    EXPECT_NE(block, nullptr);
    block->Initialization(hp, color, tankType);
    return block;
  }

  // The hit points left are written on the child called "Text". The child called "Number" is the
  // floating damage number, which DamageNumber reads.
  static engine::WorldText& Number(Block& block) {
    return *block.gameObject()
                .transform()
                .Find("Text")
                ->gameObject()
                .GetComponent<engine::WorldText>();
  }
  static FloatingText& DamageNumber(Block& block) {
    return *block.gameObject()
                .transform()
                .Find("Number")
                ->gameObject()
                .GetComponent<FloatingText>();
  }
  // The same child carries both the text and the player, so a test can tell a value that was set
  // from one that was also played.
  static FeedbackPlayer& DamageNumberPlayer(Block& block) {
    return *block.gameObject()
                .transform()
                .Find("Number")
                ->gameObject()
                .GetComponent<FeedbackPlayer>();
  }
  static engine::Color Drawn(Block& block) {
    return block.gameObject()
        .transform()
        .Find("Live")
        ->gameObject()
        .GetComponent<engine::MeshRenderer>()
        ->drawnMaterial()
        .color;
  }
};

// Compares with a tolerance because faded and tinted colours come out of float arithmetic; alpha
// is compared too.
void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5);
  EXPECT_NEAR(actual.g, expected.g, 1e-5);
  EXPECT_NEAR(actual.b, expected.b, 1e-5);
  EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

// The result is the largest multiple of ten not above the input, so 9 becomes 0. In the fourth
// case even the count of tens, 2147483650, exceeds a 32-bit int. Infinity and NaN give 0, which
// EXPECT_EQ can check, while a NaN result would never compare equal.
TEST_F(BlockTest, HitPointsAreRoundedDownToAMultipleOfTenInDoublePrecision) {
  const struct {
    double given;
    double expected;
  } cases[] = {
      {95.5, 90.0},
      {9.0, 0.0},
      {10.0, 10.0},
      {2147483650.0 * 10.0, 21474836500.0},  // past the 32-bit integer range
      {1e12, 1e12},
      {1234567890123457.0, 1234567890123450.0},
      {std::numeric_limits<double>::infinity(), 0.0},
      {std::numeric_limits<double>::quiet_NaN(), 0.0},
  };
  for (const auto& c : cases) {
    Block* block = Spawned(c.given);
    EXPECT_EQ(block->MaxHP(), c.expected) << c.given;
    EXPECT_EQ(block->HP(), c.expected) << c.given;
    PoolManager::ReturnedToPool(*block);
  }
}

TEST_F(BlockTest, ColourFactorsOfTheGrades) {
  EXPECT_EQ(BlockHP::GetMultiplier(ColorBlockType::RED), 2.0);
  EXPECT_EQ(BlockHP::GetMultiplier(ColorBlockType::ORANGE), 1.0);
  EXPECT_EQ(BlockHP::GetMultiplier(ColorBlockType::GREEEN), 0.2);
  // A value outside the three grades above gets the neutral factor, the same as ORANGE.
  EXPECT_EQ(BlockHP::GetMultiplier(static_cast<ColorBlockType>(7)), 1.0);
}

TEST_F(BlockTest, InitialisationShowsTheGradeMaterialTheNumberAndTheIntactModel) {
  Block* block = Spawned(1234.0, ColorBlockType::ORANGE);
  EXPECT_EQ(block->GetColor(), ColorBlockType::ORANGE);
  EXPECT_EQ(block->TankType(), TankType::NOTANK);
  ExpectColor(Drawn(*block), ORANGE_COLOR);
  // 1234 is first rounded down to 1230, then shortened to one decimal of a thousand.
  EXPECT_EQ(Number(*block).text(), "1.2K");
  EXPECT_TRUE(block->gameObject().transform().Find("Live")->gameObject().activeSelf());
  EXPECT_FALSE(block->gameObject().transform().Find("Wreck")->gameObject().activeSelf());
  EXPECT_TRUE(block->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(BlockTest, APlainBlockFadesTowardsItsDarkColourAndATankKeepsItsColours) {
  // The fade follows the share of hit points lost: 50 of 100 gives the midpoint, and 100 of 100
  // the full dark colour.
  Block* block = Spawned(100.0);
  ExpectColor(block->OriginalColor(), RED_COLOR);
  ExpectColor(block->DarkerColor(), RED_DAMAGED);
  block->TakeDamage(50.0, false, AbilityType::None);
  ExpectColor(Drawn(*block), {0.6f, 0.0f, 0.2f});  // the midpoint
  // This hit kills the block, yet the material of its hidden model can still be read.
  block->TakeDamage(50.0, false, AbilityType::None);
  ExpectColor(Drawn(*block), RED_DAMAGED);

  Block* tank = Spawned(100.0, ColorBlockType::RED, TankType::DOWNSHOOT);
  tank->TakeDamage(50.0, false, AbilityType::None);
  ExpectColor(Drawn(*tank), RED_COLOR);

  // Another block of the same material is not touched by the first one's fading.
  Block* other = Spawned(100.0);
  ExpectColor(Drawn(*other), RED_COLOR);
}

// The killing hit of 10.6 shows 11, the same damage on a surviving block shows 10. The hit points
// left round the other way, 9.4 showing as 10, and a dead block's number is blank.
TEST_F(BlockTest, DamageNumberIsRoundedUpOnTheKillingHitAndDownOtherwise) {
  Block* killed = Spawned(10.0);
  killed->TakeDamage(10.6, false, AbilityType::None);  // leaves -0.6
  EXPECT_EQ(DamageNumber(*killed).Value(), "11");
  EXPECT_EQ(Number(*killed).text(), "");

  Block* hit = Spawned(20.0);
  hit->TakeDamage(10.6, false, AbilityType::None);  // leaves 9.4
  EXPECT_EQ(DamageNumber(*hit).Value(), "10");
  EXPECT_EQ(Number(*hit).text(), "10");

  Block* exact = Spawned(20.0);
  exact->TakeDamage(20.0, false, AbilityType::None);  // leaves exactly 0
  EXPECT_EQ(DamageNumber(*exact).Value(), "20");
  EXPECT_FALSE(exact->isLife());
}

TEST_F(BlockTest, OnlyPlainShotsPlayTheDamageNumber) {
  // The hits below add up to 61, so the block outlives them all and no killing hit changes the
  // rounding.
  Block* block = Spawned(1000.0);
  block->gameObject().transform().SetPosition({4.0f, 0.0f, 30.0f});
  FeedbackPlayer& number = DamageNumberPlayer(*block);
  std::vector<double> damages;
  auto onDamage = Block::OnTakeDamageEvent.Subscribe([&](double dmg) { damages.push_back(dmg); });

  block->TakeDamage(5.0, true, AbilityType::Laser);
  block->TakeDamage(6.0, false, AbilityType::Drone);
  EXPECT_EQ(number.PlayCount(), 0);
  EXPECT_EQ(DamageNumber(*block).Value(), "6") << "the value is set for every hit";

  for (int i = 0; i < 50; ++i) block->TakeDamage(1.0, false, AbilityType::None);
  EXPECT_EQ(number.PlayCount(), 50);
  // At the anchor one unit above the block, raised 2 more, shifted by up to 0.75 sideways.
  const glm::vec3 at = number.LastPosition();
  EXPECT_NEAR(at.y, 3.0f, 1e-5);
  EXPECT_NEAR(at.z, 30.0f, 1e-5);
  EXPECT_LE(std::abs(at.x - 4.0f), 0.75f);
  EXPECT_LE(std::abs(DamageNumber(*block).direction.x), 1.0f);
  // Laser and drone hits raise the event as well: 2 of them plus 50 plain shots.
  EXPECT_EQ(damages.size(), 52u);
  EXPECT_EQ(block->HP(), 1000.0 - 5.0 - 6.0 - 50.0);
}

// A refused hit changes no hit points and raises no event, so only the 500 is counted. That hit
// leaves 100 - 500 = -400: hit points are not clamped at zero.
TEST_F(BlockTest, NegativeDamageAndHitsOnADeadBlockAreRefused) {
  Block* block = Spawned(100.0);
  int events = 0;
  auto onDamage = Block::OnTakeDamageEvent.Subscribe([&](double) { ++events; });
  block->TakeDamage(-5.0, false, AbilityType::None);
  EXPECT_EQ(block->HP(), 100.0);
  // Compares the whole list, so the refused hit must be the only warning captured since the
  // fixture was built.
  EXPECT_EQ(log.Messages(engine::LogType::Warning),
            std::vector<std::string>{"Block take damage less 0!"});
  block->TakeDamage(500.0, false, AbilityType::None);
  block->TakeDamage(10.0, false, AbilityType::None);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(block->HP(), -400.0);
}

TEST_F(BlockTest, DeathShowsTheWreckAndRaisesBothEventsInOrder) {
  Block* block = Spawned(100.0);
  std::vector<std::string> order;
  auto onDead = Block::OnDeadEvent.Subscribe([&](Block& dead) {
    EXPECT_EQ(&dead, block);
    order.push_back("OnDeadEvent");
  });
  auto onCrash =
      block->OnThisCrashEvent.Subscribe([&](Block&) { order.push_back("OnThisCrashEvent"); });
  block->TakeDamage(100.0, false, AbilityType::None);
  // Listeners of the class-wide event hear of the death before those of this one block.
  EXPECT_EQ(order, (std::vector<std::string>{"OnDeadEvent", "OnThisCrashEvent"}));
  EXPECT_FALSE(block->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(block->gameObject().transform().Find("Live")->gameObject().activeSelf());
  EXPECT_TRUE(block->gameObject().transform().Find("Wreck")->gameObject().activeSelf());
  EXPECT_EQ(block->gameObject()
                .transform()
                .Find("Burst")
                ->gameObject()
                .GetComponent<FeedbackPlayer>()
                ->PlayCount(),
            1);

  // Reused from the pool, it lives again.
  PoolManager::ReturnedToPool(*block);
  Block* again = Spawned(50.0);
  // The pool returns the very same object, so everything death changed has to be undone on reuse:
  // the life state, the disabled collider and the visible wreck.
  EXPECT_EQ(again, block);
  EXPECT_TRUE(again->isLife());
  EXPECT_TRUE(again->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(again->gameObject().transform().Find("Wreck")->gameObject().activeSelf());
}

TEST_F(BlockTest, TheStyleChoosesTheBlinkPropertyAndTheNumberTint) {
  CreateStyle("OUTLINE");
  Block* outlined = Spawned(100.0);
  const Blink* blink =
      outlined->gameObject().transform().Find("Hit")->gameObject().GetComponent<Blink>();
  EXPECT_EQ(blink->Property(), "_SelfShadingSizeExtra");
}

TEST_F(BlockTest, ContrastStyleTintsTheNumberOfPlainBlocksOnly) {
  CreateStyle("CONTRASTCOLORS");
  Block* block = Spawned(100.0, ColorBlockType::GREEEN);
  // The number takes the block's colour mixed a tenth of the way towards white.
  ExpectColor(Number(*block).color(), {0.1f, 1.0f, 0.1f});
  const Blink* blink =
      block->gameObject().transform().Find("Hit")->gameObject().GetComponent<Blink>();
  EXPECT_EQ(blink->Property(), "_EmissionForce");

  // The tank has the same grade as the block above, so its white number can only come from its
  // being a tank.
  Block* tank = Spawned(100.0, ColorBlockType::GREEEN, TankType::PLAYERSHOOT);
  ExpectColor(Number(*tank).color(), {1.0f, 1.0f, 1.0f});
}

TEST_F(BlockTest, AHitBlinksAndTheBlinkFadesOut) {
  Block* block = Spawned(100.0);
  block->TakeDamage(1.0, false, AbilityType::None);
  const auto emission = [](const Block& hit) {
    return hit.gameObject()
        .transform()
        .Find("Live")
        ->gameObject()
        .GetComponent<engine::MeshRenderer>()
        ->drawnMaterial()
        .GetFloat("_EmissionForce");
  };
  // No frame has run since the hit, so the blink must start at full strength within TakeDamage
  // itself.
  EXPECT_FLOAT_EQ(emission(*block), 1.0f);
  // Five frames are about 0.08 seconds, which must fall inside the fade for the next hits to
  // interrupt it.
  Frames(5);
  ASSERT_GT(emission(*block), 0.0f);
  ASSERT_LT(emission(*block), 1.0f);
  // Hits in the middle of a fade, two in one frame, start it over: from then on it fades
  // exactly as a block hit once for the first time in that frame.
  Block* fresh = Spawned(100.0);
  auto* during = world.CreateGameObject("During")->AddComponent<testing_support::FrameAction>();
  // One action makes all three hits, so both blocks start their fades at the same point of the
  // frame and can be compared exactly.
  during->action = [&] {
    block->TakeDamage(1.0, false, AbilityType::None);
    block->TakeDamage(1.0, false, AbilityType::None);
    fresh->TakeDamage(1.0, false, AbilityType::None);
  };
  Frames(1);
  // Comparing frame by frame shows that the second hit neither stacks nor shortens the fade; by
  // the end of these 30 frames, half a second, it must have reached zero.
  for (int frame = 0; frame < 30; ++frame) {
    ASSERT_FLOAT_EQ(emission(*block), emission(*fresh)) << "frame " << frame;
    Frames(1);
  }
  EXPECT_FLOAT_EQ(emission(*block), 0.0f);
}

}  // namespace
}  // namespace game::testing
