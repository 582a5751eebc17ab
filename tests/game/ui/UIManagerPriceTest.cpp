#include <gtest/gtest.h>

#include <limits>

#include "game/combat/PlayerCharacteristic.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

TEST(UIManagerPriceTest, PricesDoubleForTenLevelsThenGrowByHalfRoundedDown) {
  struct Case {
    int32_t base;
    int32_t level;
    int32_t price;
  };
  const Case cases[] = {
      {100, 0, 100},    {100, 1, 200}, {100, 2, 400},
      {100, 10, 102400},  // 2^10 times the base
      {100, 11, 153600},  // 1.5 times level 10's
      {100, 12, 230400},  // 1.5 times level 11's
      {1, 20, 59049},   {1, 21, 88573},  // half of an odd price rounds down: 59049 + 29524
      // 100 * 2^10 * 1.5^25 passes 2^31: held at the top instead of wrapping to a negative price.
      {100, 35, 2147483647},  {100, 200, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIManager::PriceOf(c.base, c.level), c.price) << "base " << c.base << ", level " << c.level;
  }
}

// The top is the first level whose next price passes the 32-bit range: its own price still fits.
TEST(UIManagerPriceTest, AnUpgradeTopsOutAtTheLastLevelWhosePriceFits) {
  for (const int32_t base : {1, 100, 5000, 1 << 20}) {
    const int32_t top = UIManager::TopLevel(base);
    ASSERT_GT(top, 0) << base;
    EXPECT_LT(UIManager::PriceOf(base, top - 1), std::numeric_limits<int32_t>::max()) << base;
    // One more step from the top's price passes the range (PriceOf holds it at the largest).
    const int64_t atTop = UIManager::PriceOf(base, top);
    const int64_t beforeTop = UIManager::PriceOf(base, top - 1);
    EXPECT_GT(top - 1 <= 9 ? 2 * beforeTop : beforeTop + beforeTop / 2,
              int64_t{std::numeric_limits<int32_t>::max()})
        << base;
    EXPECT_EQ(atTop, std::numeric_limits<int32_t>::max()) << base;
  }
  EXPECT_EQ(UIManager::TopLevel(100), 35) << "100 * 2^10 * 1.5^25 passes 2^31, 1.5^24 does not";
  EXPECT_EQ(UIManager::TopLevel(0), PlayerCharacteristic::Stat::MAX_LEVEL)
      << "a free upgrade stops where the characteristics do";
}

}  // namespace
}  // namespace game
