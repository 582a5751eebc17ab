#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game
