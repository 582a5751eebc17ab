#include "engine/Haptics.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"

namespace engine {
namespace {

struct RecordingRumble final : HapticsBackend {
  void Rumble(float strength, float seconds) override { rumbles.push_back({strength, seconds}); }
  std::vector<std::pair<float, float>> rumbles;
};

TEST(HapticsTest, RumblesReachTheDeviceOnlyWhileSwitchedOn) {
  RecordingRumble device;  // outlives the world that holds it
  World world;
  Haptics::Vibrate(1.0f, 0.2f);  // no device: nothing happens
  EXPECT_FALSE(Haptics::hasDevice());
  Haptics::SetBackend(&device);
  Haptics::Vibrate(2.0f, 0.1f);
  Haptics::SetEnabled(false);
  Haptics::Vibrate(0.5f, 0.1f);
  Haptics::SetEnabled(true);
  Haptics::Vibrate(0.5f, 0.0f);  // no length: no rumble
  Haptics::Vibrate(0.5f, 0.3f);
  EXPECT_EQ(device.rumbles, (std::vector<std::pair<float, float>>{{1.0f, 0.1f}, {0.5f, 0.3f}}));
}

}  // namespace
}  // namespace engine
