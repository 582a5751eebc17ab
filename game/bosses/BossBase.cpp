/*
 * Carries a pooled boss body through one life: spawn set-up, descent, chase, damage, death and
 * return to the pool. A derived class calls the set-up steps and StartDescent, and gets control
 * back through OnLanded and AttackPhase. Two movers share the transform: the Descent routine until
 * the ground is reached, then Update, which waits for startMoving. targetPlayerOffset and
 * smoothTime steer both, so a derived class changes the distance or pace by setting them. Death
 * and the menu each lead back to the pool, and the pending delete call must not outlive that
 * return.
 */
#include "game/bosses/BossBase.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/ColorFields.h"
#include "engine/Input.h"
#include "game/frame/DebugTools.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SmoothDamp.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/battlefield/Blink.h"
#include "game/bosses/BossGunsManager.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/combat/PoolManager.h"
#include "game/frame/ColorsData.h"
#include "game/frame/NumberFormatter.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

// Sideways tilt gained per second of sweep.
constexpr float BOSS_TILT_RATE = 5.0f;

}  // namespace

void BossBase::LoadFields(engine::FieldReader& reader) {
  Unit::LoadFields(reader);
  reader.Read(_fields);
}

float BossBase::BaseBossOffset() const {
  const PlayerCharacteristic* player = PlayerCharacteristic::GetInstance();
  // Without the player's characteristics the distance falls back to 20.
  return player ? static_cast<float>(player->BaseBossOffset()) : 20.0f;
}

glm::vec3 BossBase::PlayerPosition() const {
  const PlayerCharacteristic* player = PlayerCharacteristic::GetInstance();
  return player ? player->transform().position() : glm::vec3(0.0f);
}

void BossBase::BaseInitialization(game::TankType variant) {
  if (engine::MeshRenderer* front = _fields.hpBarFront.Get()) {
    front->material().color = _fields.frontColor;
  }
  isAlive = true;
  // The distance comes from the characteristics; the figure's offset does not set it.
  targetPlayerOffset = BaseBossOffset();
  _tankType = variant;
  // Drawn anew for each life. Callers that paint the body or its gun must read it after this
  // method has run.
  colorType = ColorsData::GetRandomColorType();
  if (EffectObj* effect = _fields._effectDead.Get())
    effect->SetColor(ColorsData::GetBossDeadEffectColor(colorType));
  // Boss calls ShowAlive after this, so listeners cannot rely on the new hit points yet.
  OnBossSpawn.Raise(*this);
}

void BossBase::ShowAlive(double hp, const engine::MaterialPtr& material) {
  for (const engine::Ref<engine::MeshRenderer>& mesh : _fields.paintableMeshes) {
    if (engine::MeshRenderer* renderer = mesh.Get(); renderer && material)
      Blink::TakeLook(*renderer, *material);
  }
  // Must come before UpdateText, which reads HP().
  Spawn(hp);
  UpdateText();
  if (engine::Collider* collider = _fields._collider.Get()) collider->SetEnabled(true);
  if (engine::GameObject* live = _fields._blockLive.Get()) live->SetActive(true);
  if (engine::GameObject* wreck = _fields._deadObj.Get()) wreck->SetActive(false);
}

void BossBase::TakeGun(bool lastOfKind) {
  const GunType type = BossGunsManager::Instance()->GetGun();
  // Cleared first, so that without a match the body holds no gun and the later null checks skip
  // it, instead of keeping the previous life's gun.
  currentGun = nullptr;
  for (const engine::Ref<BossGunBase>& held : _fields.bossGuns) {
    BossGunBase* gun = held.Get();
    if (!gun || gun->gunType() != type) continue;
    currentGun = held;
    // With two guns of the dealt kind, false stops at the first and true runs on to the last.
    if (!lastOfKind) break;
  }
  if (BossGunBase* gun = currentGun.Get()) {
    gun->gameObject().SetActive(true);
  } else {
    engine::Debug::LogError("Boss \"" + gameObject().name() +
                            "\" carries no gun of the kind dealt!");
  }
}

void BossBase::InitGun() {
  if (BossGunBase* gun = currentGun.Get()) gun->Initialization(colorType);
}

void BossBase::UpdateText() {
  engine::WorldText* text = _fields._textBlock.Get();
  if (!text) return;
  // Rounding up keeps a living boss from showing 0: 0.4 hit points read as 1. At zero or below the
  // text is empty.
  text->SetText(HP() > 0.0 ? NumberFormatter::ToKMB(std::ceil(HP())) : std::string());
}

void BossBase::TakeDamage(double dmg, bool isCrit, AbilityType abilityType) {
  // Hits that arrive after death show no number and raise no event.
  if (HP() <= 0.0) return;
  if (dmg < 0.0) {
    engine::Debug::LogWarning("Mini boss take damage less 0!");
    return;
  }
  // Death, with its events, runs inside this call.
  Unit::TakeDamage(dmg, false, AbilityType::None);
  // Adding the damage back gives the hit points before the blow. If 50 damage leaves -20, this is
  // 30, and both the number and the event carry 30 instead of 50.
  const double before = HP() + dmg;
  const bool overkill = HP() < 0.0;
  FloatingText* number = _fields._feedbacksTextDamage.Get();
  if (number) {
    number->SetValue(NumberFormatter::ToKMB(overkill ? std::ceil(before) : std::floor(dmg)));
    (void)isCrit;  // the number's colour follows the floating text's own look
  }
  OnBossTakeDamage.Raise(overkill ? before : dmg);
  // Ability damage sets the number's value above but does not play the feedback.
  if (abilityType == AbilityType::None) {
    const glm::vec3 anchor = FeedbackPoition();
    // The sum of two draws shifts the number by up to 0.75 either way, with the largest shifts the
    // rarest; the third draw sets its sideways direction.
    const float a = engine::Random::Range(-0.5f, 0.5f);
    const float b = engine::Random::Range(-0.25f, 0.25f);
    const float c = engine::Random::Range(-1.0f, 1.0f);
    if (number) number->direction.x = c;
    if (FeedbackPlayer* player = _fields._feedbacksTextDamageMain.Get()) {
      player->PlayFeedbacks({anchor.x + a + b, anchor.y + FloatingText::NUMBER_RISE, anchor.z}, 1.0f);
    }
  }
  UpdateText();
}

void BossBase::Dead() {
  isAlive = false;
  if (engine::Collider* collider = _fields._collider.Get()) collider->SetEnabled(false);
  if (engine::GameObject* live = _fields._blockLive.Get()) live->SetActive(false);
  if (BossGunBase* gun = currentGun.Get()) gun->Deactivate();
  if (engine::GameObject* wreck = _fields._deadObj.Get()) wreck->SetActive(true);
  // Raised once the body is hidden and its gun stopped, so listeners find the boss already dead.
  OnCrashEvent.Raise(*this);
  OnThisCrashEvent.Raise(*this);
  if (FeedbackPlayer* feedback = _fields.deadFeedback.Get())
    feedback->PlayFeedbacks(transform().position(), 1.0f);
  // Leaves at most one return to the pool pending. The delay gives the wreck time to be seen.
  CancelInvoke(_delete);
  _delete = Invoke([this] { Delete(); }, DELETE_DELAY);
}

void BossBase::Delete() {
  _delete = {};
  PoolManager::ReturnedToPool(*this);
}

void BossBase::SwitchState() {
  // The next sweep lasts between 1 second and the configured time.
  currentSwitchTime = engine::Random::Range(1.0f, _fields.switchStateTime);
  glm::vec3 position = transform().position();
  if (currentState == MovingState::LEFT) {
    currentState = MovingState::RIGHT;
    // X starts at the end the old sweep was leaning to, dropping what it gathered beyond the
    // clamp. Two seconds to the left would take it from 1 to -9, and the roll would otherwise hang
    // there while that was worked off.
    X = -1.0f;
    // Update moves the body sideways only between the borders, so one that ran past must be set
    // back inside or it would stay there.
    if (position.x < -BORDER_X) position.x = -INSIDE_BORDER_X;
  } else {
    currentState = MovingState::LEFT;
    X = 1.0f;
    if (position.x > BORDER_X) position.x = INSIDE_BORDER_X;
  }
  SendTilt();
  transform().SetPosition(position);
}

void BossBase::SendTilt() {
  engine::GameObject* model = _fields._tiltModel.Get();
  if (!model) return;
  // At 5 per second X crosses from -1 to 1 in 0.4 s, so the roll swings over smoothly and then
  // holds at the clamp.
  const float roll = std::clamp(X, -1.0f, 1.0f) * TILT_DEGREES;
  model->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, roll))));
}

void BossBase::StartDescent() {
  // Two descents at once would both move the body and share one velocity.
  StopRoutine(_descent);
  _descent = StartRoutine(Descent());
}

engine::Routine BossBase::Descent() {
  // It does not look at the pause or the status: a body always comes down.
  while (transform().position().y > 0.0f) {
    co_await engine::EndOfFrame{};
    const glm::vec3 position = transform().position();
    // The goal is worked out anew in each pass because the player may still be driving; x stays as
    // it is.
    const glm::vec3 goal{position.x, GROUND_Y, PlayerPosition().z + targetPlayerOffset};
    transform().SetPosition(
        engine::SmoothDamp(position, goal, verticalsVelocity, smoothTime, engine::Time::deltaTime()));
  }
  _descent = {};
  OnLanded();
}

void BossBase::Update() {
  // A development shortcut of --debug runs: the space key kills the boss through the normal
  // damage path.
  if (DebugTools::Enabled() && engine::Input::GetKeyDown(engine::KeyCode::Space) && HP() > 0.0) {
    TakeDamage(HP(), false, AbilityType::None);
  }
  // startMoving keeps this movement off while the body descends, so it does not compete with the
  // Descent routine.
  if (!ProjectContext::IsPlaying() || !isAlive || !startMoving) {
    return;
  }
  // Runs before the goal is computed, so a distance it changes takes effect in the same frame.
  AttackPhase();
  const float dt = engine::Time::deltaTime();
  const glm::vec3 position = transform().position();
  // Using the current x and y as their own goals leaves only the distance along z to be smoothed;
  // the sweep below handles x.
  const glm::vec3 goal{position.x, position.y,
                       PlayerPosition().z + targetPlayerOffset + KEEP_EXTRA};
  transform().SetPosition(engine::SmoothDamp(position, goal, velocity, smoothTime, dt));
  currentSwitchTime -= dt;
  if (currentSwitchTime < 0.0f) SwitchState();
  // Read again because both the smoothing and SwitchState may have moved the body since the first
  // read.
  glm::vec3 moved = transform().position();
  // Past a border the sweep and the tilt stand still until the timer runs out and SwitchState
  // turns the body round.
  if (moved.x > -BORDER_X && moved.x < BORDER_X) {
    const float step = _fields._horizontalMovingSpeed * dt;
    const bool right = currentState == MovingState::RIGHT;
    moved.x += right ? step : -step;
    X += (right ? BOSS_TILT_RATE : -BOSS_TILT_RATE) * dt;
    SendTilt();
    transform().SetPosition(moved);
  }
}

void BossBase::Awake() {
  Unit::Awake();
  // The bar's own material is made with the body, not at its first fight.
  if (engine::MeshRenderer* front = _fields.hpBarFront.Get()) front->material();
  // So do the painted parts' materials, which take each fight's look in place.
  for (const engine::Ref<engine::MeshRenderer>& mesh : _fields.paintableMeshes) {
    if (engine::MeshRenderer* renderer = mesh.Get()) Blink::MakeOwnLook(*renderer);
  }
  _onMenu = GameStatus::MenuE.Subscribe([this] {
    // Bodies already in the pool hear the menu event too; the flag stops them from being returned
    // twice.
    if (_taken) OnMenu();
  });
}

void BossBase::OnMenu() {
  if (BossGunBase* gun = currentGun.Get()) gun->Deactivate();
  // A boss that died just before the menu still has its delayed Delete pending, which would return
  // it a second time.
  CancelInvoke(_delete);
  _delete = {};
  PoolManager::ReturnedToPool(*this);
}

void BossBase::OnTakeFromPool() {
  // Searched for only while the reference is empty, so later lives reuse the collider found first.
  if (!_fields._collider)
    _fields._collider = gameObject().GetComponentInChildren<engine::Collider>(true);
  _taken = true;
}

void BossBase::OnReturnedToPool() {
  _taken = false;
}

}  // namespace game
