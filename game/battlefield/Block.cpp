#include "game/battlefield/Block.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ColorFields.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"
#include "game/battlefield/WreckFade.h"
#include "game/frame/ColorsAdminPanel.h"
#include "game/frame/ColorsData.h"

namespace game {
namespace {

// Down to a whole multiple of 10, towards zero. Computed in double precision rather than through
// a 32-bit integer, so that hit points beyond two billion keep their size.
double RoundHP(double hp) {
  const double tens = hp / 10.0;
  return std::isfinite(tens) ? std::trunc(tens) * 10.0 : 0.0;
}

}  // namespace

void Block::Awake() {
  Unit::Awake();
  // Each renderer gets its material of its own now, when the block is made, and keeps it for
  // life: the look of a grade is copied into it at each spawn, so that play copies none.
  if (engine::MeshRenderer* renderer = _fields._renderer.Get()) Blink::MakeOwnLook(*renderer);
  for (const engine::Ref<engine::MeshRenderer>& tankRenderer : _fields._renderersTanks) {
    if (engine::MeshRenderer* renderer = tankRenderer.Get()) Blink::MakeOwnLook(*renderer);
  }
  if (engine::GameObject* wreck = _fields._deadObj.Get()) {
    std::vector<WreckFade*> fades;
    wreck->GetComponentsInChildren(fades, true);
    for (WreckFade* fade : fades) fade->PrepareMaterial();
  }
}

void Block::LoadFields(engine::FieldReader& reader) {
  Unit::LoadFields(reader);
  reader.Read(_fields);
}

void Block::Initialization(double hp, ColorBlockType colorType, game::TankType tankType) {
  const ColorsAdminPanel* style = ColorsAdminPanel::Instance();
  if (tankType == game::TankType::NOTANK) {
    engine::WorldText* text = _fields._textBlock.Get();
    if (text && style->currentTextMaterial) text->SetColor(style->currentTextMaterial->color);
  }
  if (Blink* hitBlink = _fields.blink.Get()) {
    hitBlink->SetProperty(style->isUseOutline ? Blink::OUTLINE_PROPERTY : Blink::EMISSION_PROPERTY);
  }
  _tankType = tankType;
  Spawn(RoundHP(hp));

  _colorType = colorType;
  const engine::MaterialPtr& material = ColorsData::GetBlockMaterial(colorType);
  if (material) {
    if (engine::MeshRenderer* renderer = _fields._renderer.Get())
      Blink::TakeLook(*renderer, *material);
    for (const engine::Ref<engine::MeshRenderer>& tankRenderer : _fields._renderersTanks) {
      if (engine::MeshRenderer* renderer = tankRenderer.Get())
        Blink::TakeLook(*renderer, *material);
    }
  }
  const engine::Color color = material ? material->color : engine::Color(1.0f, 1.0f, 1.0f);
  UpdateColor(color);
  UpdateText();
  for (const engine::Ref<EffectObj>& effect : _fields._effectDead) {
    if (EffectObj* dead = effect.Get()) dead->SetColor(color);
  }

  if (engine::Collider* collider = _fields._collider.Get()) collider->SetEnabled(true);
  if (engine::GameObject* live = _fields._blockLive.Get()) live->SetActive(true);
  if (engine::GameObject* wreck = _fields._deadObj.Get()) wreck->SetActive(false);
  // Tanks show it again in InitializationTank.
  if (TankTower* tower = _fields._tower.Get()) tower->gameObject().SetActive(false);
}

void Block::InitializationTank(MoveType moveType, AttackType attackType) {
  if (TankMover* mover = _fields._mover.Get()) mover->Initialization(*this, moveType);
  if (TankTower* tower = _fields._tower.Get()) {
    tower->gameObject().SetActive(true);
    tower->Initialization(*this, attackType);
  }
}

void Block::OnReturnedToPool() {
  if (TankMover* mover = _fields._mover.Get()) mover->ResetAsMade();
  if (TankTower* tower = _fields._tower.Get()) tower->ResetAsMade();
  // Back in the pool the block is inactive, so setting its parts as a fresh block shows them
  // wakes nothing now; when it is taken again it wakes as a live block, without waking its wreck
  // (a fade and a burst) only for its initialisation to put it out in the same frame.
  if (engine::Collider* collider = _fields._collider.Get()) collider->SetEnabled(true);
  if (engine::GameObject* live = _fields._blockLive.Get()) live->SetActive(true);
  if (engine::GameObject* wreck = _fields._deadObj.Get()) wreck->SetActive(false);
  if (TankTower* tower = _fields._tower.Get()) tower->gameObject().SetActive(false);
}

void Block::TakeDamage(double dmg, bool /*isCrit*/, AbilityType abilityType) {
  if (HP() <= 0.0) return;
  if (dmg < 0.0) {
    engine::Debug::LogWarning("Block take damage less 0!");
    return;
  }
  Unit::TakeDamage(dmg, false, AbilityType::None);
  FloatingText* number = _fields._feedbacksTextDamage.Get();
  if (number) number->SetNumber(HP() < 0.0 ? std::ceil(dmg) : std::floor(dmg));
  OnTakeDamageEvent.Raise(dmg);
  // Crits, drones and lasers have shown their own number already.
  if (abilityType == AbilityType::None) {
    const float shift = engine::Random::Range(-0.5f, 0.5f) + engine::Random::Range(-0.25f, 0.25f);
    const float drift = engine::Random::Range(-1.0f, 1.0f);
    if (number) number->direction.x = drift;
    if (FeedbackPlayer* player = _fields._feedbacksTextDamageMain.Get()) {
      player->PlayFeedbacks(FeedbackPoition() + glm::vec3(shift, FloatingText::NUMBER_RISE, 0.0f), 1.0f);
    }
  }
  UpdateText();
  UpdateDamageColor();
}

void Block::Dead() {
  if (FeedbackPlayer* feedback = _fields.deadFeedback.Get()) {
    feedback->PlayFeedbacks(transform().position(), 1.0f);
  }
  if (engine::Collider* collider = _fields._collider.Get()) collider->SetEnabled(false);
  if (engine::GameObject* live = _fields._blockLive.Get()) live->SetActive(false);
  if (TankTower* tower = _fields._tower.Get()) tower->gameObject().SetActive(false);
  if (engine::GameObject* wreck = _fields._deadObj.Get()) wreck->SetActive(true);
  for (const engine::Ref<EffectObj>& effect : _fields._effectDead) {
    if (EffectObj* dead = effect.Get()) dead->gameObject().SetActive(true);
  }
  OnDeadEvent.Raise(*this);
  OnThisCrashEvent.Raise(*this);
}

void Block::UpdateColor(const engine::Color& color) {
  if (!IsPlain()) return;
  originalColor = color;
  darkerColor = ColorsData::GetBlockDamagedColor(_colorType);
  engine::WorldText* text = _fields._textBlock.Get();
  if (text && ColorsAdminPanel::Instance()->isColorText) {
    text->SetColor(engine::Color::Lerp(color, _fields._lerpText,
                                       std::clamp(_fields._lerpColorText, 0.0f, 1.0f)));
  }
}

void Block::UpdateDamageColor() {
  if (!IsPlain()) return;
  const double health = MaxHP() > 0.0 ? std::clamp(HP() / MaxHP(), 0.0, 1.0) : 0.0;
  const engine::Color color =
      engine::Color::Lerp(darkerColor, originalColor, static_cast<float>(health));
  if (engine::MeshRenderer* renderer = _fields._renderer.Get()) renderer->material().color = color;
  for (const engine::Ref<engine::MeshRenderer>& tankRenderer : _fields._renderersTanks) {
    if (engine::MeshRenderer* renderer = tankRenderer.Get()) renderer->material().color = color;
  }
}

void Block::UpdateText() {
  ShowHitPoints(_fields._textBlock.Get(), HP());
}

}  // namespace game
