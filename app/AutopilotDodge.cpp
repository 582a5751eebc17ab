/*
 * Steers the tank by the enemy fire it has been told of. The constructor's subscriptions collect
 * shells, rocket markers and the latest boss; each Adjust call drops those no longer active, turns
 * the rest into threats and gives targetX the cheapest of the places LANE_STEP apart. Forget has
 * to run before FindThreats, which uses the held references without testing them.
 */
#include "app/AutopilotDodge.h"

#include <algorithm>
#include <cmath>

#include "game/bosses/BossBase.h"
#include "game/bosses/RocketTarget.h"
#include "game/bosses/RocketTest.h"
#include "game/combat/Bullet.h"

namespace app {
namespace {

// Moving costs a little per unit, so the nearest of equally safe places wins; a change of mind
// costs a little more, so the tank does not dither between two.
constexpr float DODGE_MOVE_COST = 0.05f;
constexpr float DODGE_CHANGE_COST = 0.2f;
// Must stay above the move cost: a unit towards the aim saves 0.15 and costs 0.05, so the tank
// goes there; the other way round it would stay where it is.
constexpr float DODGE_AIM_COST = 0.15f;
// The mildest shell ahead, danger 1, costs 10, as much as being 50 units from both aim and tank at
// 0.2 a unit, so dodging wins over aiming.
constexpr float DODGE_DANGER_COST = 10.0f;
// Every rocket blast of the content is within this radius.
constexpr float DODGE_BLAST_RADIUS = 1.8f;

bool IsDodgedShell(const game::Bullet& bullet) {
  return bullet.Tag() == game::PoolTag::EnemyBullet || bullet.Tag() == game::PoolTag::GatlingBullet;
}

}  // namespace

AutopilotDodge::AutopilotDodge() {
  shells_.reserve(256);
  markers_.reserve(64);
  threats_.reserve(256 + 64);
  onShot_ = game::Bullet::OnShotE.Subscribe([this](game::Bullet& bullet) {
    if (IsDodgedShell(bullet)) shells_.emplace_back(&bullet);
  });
  onMarker_ = game::RocketTarget::OnPlacedE.Subscribe(
      [this](game::RocketTarget& marker) { markers_.emplace_back(&marker); });
  onBossSpawn_ = game::BossBase::OnBossSpawn.Subscribe(
      [this](game::BossBase& boss) { boss_ = engine::Ref<game::BossBase>(&boss); });
}

bool AutopilotDodge::BossUp() const {
  const game::BossBase* boss = boss_.Get();
  return boss && boss->IsAlive() && boss->gameObject().activeInHierarchy();
}

void AutopilotDodge::Forget() {
  if (!shells_.empty()) {
    std::erase_if(shells_, [](const engine::Ref<game::Bullet>& shell) {
      return !shell || !shell->gameObject().activeInHierarchy();
    });
  }
  if (!markers_.empty()) {
    std::erase_if(markers_, [](const engine::Ref<game::RocketTarget>& marker) {
      return !marker || !marker->gameObject().activeInHierarchy();
    });
  }
}

void AutopilotDodge::FindThreats(const glm::vec3& tank, float forwardSpeed) {
  threats_.clear();
  for (const engine::Ref<game::Bullet>& held : shells_) {
    const game::Bullet* shell = held.Get();
    const glm::vec3 p = shell->transform().position();
    const glm::vec3 d = shell->Direction() * shell->Speed();
    const float closing = forwardSpeed - d.z;
    // This also keeps the division below away from zero and from shells the tank never meets.
    if (closing <= 0.1f || p.z < tank.z - 1.0f) continue;
    const float t = (p.z - tank.z) / closing;
    if (t > SHELL_HORIZON) continue;
    threats_.push_back({p.x + d.x * t, SHELL_HALF_WIDTH, 1.0f + (SHELL_HORIZON - t)});
  }
  for (const engine::Ref<game::RocketTarget>& held : markers_) {
    const glm::vec3 m = held->transform().position();
    if (m.z < tank.z - 2.0f || m.z > tank.z + MARKER_AHEAD) continue;
    // Danger 2 ranks a marker with a shell 0.6 s away.
    threats_.push_back({m.x, DODGE_BLAST_RADIUS + MARKER_CLEARANCE, 2.0f});
  }
}

float AutopilotDodge::Danger(float x) const {
  float danger = 0.0f;
  for (const Threat& threat : threats_) {
    if (std::abs(threat.x - x) < threat.halfWidth) danger += threat.danger;
  }
  return danger;
}

void AutopilotDodge::Adjust(const glm::vec3& tank, float forwardSpeed, float left, float right,
                            float& targetX) {
  Forget();
  const bool bossUp = BossUp();
  if (!bossUp && shells_.empty() && markers_.empty()) {
    // Following the block-based choice while nothing threatens makes the first dodge count as a
    // change from there.
    lastX_ = targetX;
    return;
  }
  const float aim = bossUp ? boss_->transform().position().x : targetX;
  FindThreats(tank, forwardSpeed);
  float bestX = targetX;
  float bestCost = 1e30f;
  // The small slack keeps rounding from losing the place at the right border.
  for (float x = left; x <= right + 1e-3f; x += LANE_STEP) {
    const float cost = Danger(x) * DODGE_DANGER_COST + std::abs(x - aim) * DODGE_AIM_COST +
                       std::abs(x - tank.x) * DODGE_MOVE_COST +
                       (std::abs(x - lastX_) > LANE_STEP ? DODGE_CHANGE_COST : 0.0f);
    if (cost < bestCost) {
      bestCost = cost;
      bestX = x;
    }
  }
  lastX_ = bestX;
  targetX = bestX;
}

}  // namespace app
