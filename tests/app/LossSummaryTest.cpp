// The summary's losses and deaths by cause, on the real game: the tank is destroyed by a shell
// in flight (an enemy's by default, a boss gun's when the gun says so) and by hits dealt under
// a named source, and each loss is put down to what dealt its last hit.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/combat/Bullet.h"
#include "game/combat/Player.h"
#include "tests/app/ScreensFixture.h"

namespace app {
namespace {

using LossSummaryTest = ScreensFixture;

TEST_F(LossSummaryTest, EachLossCountsUnderTheSourceOfItsLastHit) {
  enum class Kill { ShellAsFired, BossShell, Block, Rocket };
  const struct {
    Kill kill;
    const char* cause;
  } cases[] = {
      {Kill::ShellAsFired, "enemy_shells"},
      {Kill::BossShell, "boss_shells"},
      {Kill::Block, "blocks"},
      {Kill::Rocket, "rockets"},
  };
  for (const auto& c : cases) {
    Close();
    Open();
    Tap("StartButton");
    game::Player* player = session->world().FindObjectOfType<game::Player>();
    ASSERT_NE(player, nullptr);
    const double lethal = player->MaxHP() * 10.0;
    if (c.kill == Kill::ShellAsFired || c.kill == Kill::BossShell) {
      // Fired from just ahead of the tank straight at it, as an enemy gun fires.
      const glm::vec3 muzzle = player->transform().position() + glm::vec3(0.0f, 0.0f, 4.0f);
      game::Bullet* shell = game::Bullet::Fire(game::PoolTag::EnemyBullet, muzzle,
                                               game::AbilityType::None, {0.0f, 0.0f, -1.0f},
                                               lethal, 1.0f, 20.0f);
      ASSERT_NE(shell, nullptr);
      if (c.kill == Kill::BossShell) shell->SetSource(game::DamageSource::BossShell);
      for (int frame = 0; frame < 120 && status() == Status::Play; ++frame) Step();
    } else {
      const game::DamageSourceScope source(c.kill == Kill::Block ? game::DamageSource::Block
                                                                  : game::DamageSource::Rocket);
      player->TakeDamage(lethal, false, game::AbilityType::None);
    }
    Step();
    ASSERT_EQ(status(), Status::Lose) << c.cause;
    const nlohmann::json summary = nlohmann::json::parse(session->SummaryJson());
    EXPECT_EQ(summary.at("losses"), 1) << c.cause;
    for (const auto& [cause, count] : summary.at("deaths_by").items()) {
      EXPECT_EQ(count, cause == c.cause ? 1 : 0) << c.cause << ": " << cause;
    }
  }
}

}  // namespace
}  // namespace app
