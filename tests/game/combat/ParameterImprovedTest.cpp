/*
 * Checks how ParameterImproved combines a base with additives and shares, given as numbers or
 * callbacks, and when it works out the result. The current value is last + (1 + sum of shares) *
 * (base + first). It is kept between changes; adding or removing a term recalculates it and raises
 * ChangeSettingE.
 */
#include "game/combat/ParameterImproved.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using TypeAdditive = ParameterImproved::TypeAdditive;

TEST(ParameterImprovedTest, CombinesAdditivesAndShares) {
  ParameterImproved value(10.0);
  EXPECT_EQ(value.ValueCurrent(), 10.0);
  value.AddAdditive(TypeAdditive::First, 2.0);
  value.AddAdditive(TypeAdditive::Last, 3.0);
  value.AddMultiplier(0.5);
  value.AddMultiplier(ParameterImproved::MakeMultiplier([] { return 0.25; }));
  EXPECT_DOUBLE_EQ(value.ValueCurrent(), 3.0 + (1.0 + 0.25 + 0.5) * 12.0);  // 24
  EXPECT_EQ(value.ValueBase(), 10.0);

  value.RemoveAdditive(TypeAdditive::First, 2.0);
  value.RemoveAdditive(TypeAdditive::Last, 3.0);
  value.RemoveMultiplier(0.5);
  // Only the callback's 0.25 is left: 10 * 1.25 = 12.5.
  EXPECT_DOUBLE_EQ(value.ValueCurrent(), 12.5);
}

TEST(ParameterImprovedTest, RemovingACallbackAddedTwiceRemovesOne) {
  ParameterImproved value(100.0);
  // Callback terms are matched by identity and not by what they return, so the result of
  // MakeMultiplier must be kept if the term is to be removed later.
  const auto share = ParameterImproved::MakeMultiplier([] { return 0.1; });
  const auto other = ParameterImproved::MakeMultiplier([] { return 0.1; });
  value.AddMultiplier(share);
  value.AddMultiplier(share);
  EXPECT_DOUBLE_EQ(value.ValueCurrent(), 120.0);
  value.RemoveMultiplier(other);  // the same share, but another term: nothing removed
  EXPECT_DOUBLE_EQ(value.ValueCurrent(), 120.0);
  value.RemoveMultiplier(share);
  EXPECT_DOUBLE_EQ(value.ValueCurrent(), 110.0);
  value.RemoveMultiplier(share);
  EXPECT_DOUBLE_EQ(value.ValueCurrent(), 100.0);
}

TEST(ParameterImprovedTest, CallbacksAreReadOnlyAtRecalculation) {
  ParameterImproved value(10.0);
  double share = 1.0;
  value.AddMultiplier(ParameterImproved::MakeMultiplier([&share] { return share; }));
  EXPECT_DOUBLE_EQ(value.ValueCurrent(), 20.0);
  share = 2.0;
  EXPECT_DOUBLE_EQ(value.ValueCurrent(), 20.0);
  // A share of 0 adds nothing, but the recalculation reads the callback again: 10 * (1 + 2) = 30.
  value.AddMultiplier(0.0);  // any change recalculates
  EXPECT_DOUBLE_EQ(value.ValueCurrent(), 30.0);
}

TEST(ParameterImprovedTest, EveryRecalculationRaisesTheEventWithItself) {
  ParameterImproved value(5.0);
  std::vector<double> seen;
  auto subscription = value.ChangeSettingE.Subscribe([&](ParameterImproved& changed) {
    EXPECT_EQ(&changed, &value);
    seen.push_back(changed.ValueCurrent());
  });
  value.AddAdditive(TypeAdditive::Last, 1.0);
  value.AddMultiplier(1.0);
  // Removing an absent term still recalculates and raises the event, so 1 + 2 * 5 = 11 is seen
  // twice.
  value.RemoveMultiplier(ParameterImproved::MakeMultiplier([] { return 9.0; }));  // absent
  EXPECT_EQ(seen, (std::vector<double>{6.0, 11.0, 11.0}));
}

}  // namespace
}  // namespace game
