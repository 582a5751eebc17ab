/*
 * Arms a boss gun, swaps the pattern it holds and passes each playing frame to that pattern,
 * together with the player's transform and the gun's power. Arming, resuming and a full count of
 * shots all lead to SwitchPattern, which lets go of the held pattern, asks BossGunsManager for the
 * next and takes hold of it. The _canShoot flag gates only Update, so a paused or hidden gun still
 * holds its pattern.
 */
#include "game/bosses/BossGunBase.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/content/Fields.h"
#include "game/bosses/BossGunsManager.h"
#include "game/bosses/GunPattern.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/ColorsData.h"
#include "game/frame/ProjectContext.h"

namespace game {

void BossGunBase::Initialization(MiniBossColorType /*type*/) {
  Arm();
}

void BossGunBase::Arm() {
  // Without a player, power and target keep their earlier values. The gun is armed all the same,
  // but Update fires nothing while the target is empty.
  if (PlayerCharacteristic* player = PlayerCharacteristic::GetInstance()) {
    _power = static_cast<float>(player->BaseEnemyPower());
    _target = engine::Ref<engine::GameObject>(&player->gameObject());
  }
  _canShoot = true;
  SwitchPattern();
}

engine::Transform* BossGunBase::Target() const {
  engine::GameObject* target = _target.Get();
  return target ? &target->transform() : nullptr;
}

void BossGunBase::PauseAttack() {
  _canShoot = false;
  for (const engine::Ref<PatternBase>& pattern : _fields.patterns) {
    if (PatternBase* own = pattern.Get()) own->ResetTimer();
  }
}

void BossGunBase::ResumeAttack() {
  _canShoot = true;
  SwitchPattern();
}

void BossGunBase::Deactivate() {
  _canShoot = false;
  gameObject().SetActive(false);
}

void BossGunBase::LetGoOfPattern() {
  if (PatternBase* held = _currentPattern.Get()) held->LetGo(*this);
}

void BossGunBase::ResetAsMade() {
  // Must come before the reference is cleared, or there would be no pattern left to release.
  LetGoOfPattern();
  _currentPattern = nullptr;
  _target = nullptr;
  _power = 0.0f;
  _canShoot = false;
  _shotsCount = 0;
}

void BossGunBase::SwitchPattern() {
  // Released before the deal, so that when the manager deals the same pattern again this gun still
  // ends up holding it.
  LetGoOfPattern();
  BossGunsManager* manager = BossGunsManager::Instance();
  PatternBase* next = nullptr;
  if (_fields.isMini) {
    next = manager->GetSecondaryPattern(_fields.gunType);
    // The manager deals from its template guns; this gun fires its own copy of that pattern.
    for (const engine::Ref<PatternBase>& pattern : _fields.patterns) {
      // The name links the dealt pattern to this gun's copy. With no match, the manager's own
      // pattern stays the one taken.
      PatternBase* own = pattern.Get();
      if (own && next && own->Name() == next->Name()) next = own;
    }
  } else {
    next = manager->GetPattern(_fields.gunType);
    if (auto* shared = dynamic_cast<GunPattern*>(next)) {
      for (const engine::Ref<PatternBase>& pattern : _fields.patterns) {
        const auto* own = dynamic_cast<const GunPattern*>(pattern.Get());
        if (own && own->Name() == shared->Name()) shared->BindTo(*own, gameObject());
      }
    }
  }
  _currentPattern = engine::Ref<PatternBase>(next);
  // With nothing dealt the gun holds no pattern, and Update passes over it until a later switch.
  if (!next) return;
  next->Initialization();
  next->Hold(*this);
}

void BossGunBase::OnPatternShot() {
  ++_shotsCount;
  // Tests for equality while counting up from 0: a setting of 3 switches on the third shot, while
  // a setting of 0 is already passed by the first.
  if (_shotsCount != _fields.shotsCountToSwitchPattern) return;
  _shotsCount = 0;
  SwitchPattern();
  // Raised after the switch, so listeners find the new pattern in place.
  OnSwitchPattern.Raise();
  engine::Debug::Log("Switch pattern");
}

PatternBase* BossGunBase::GetRandomPattern() const {
  if (_fields.patterns.empty()) return nullptr;
  return _fields
      .patterns[static_cast<size_t>(
          engine::Random::Range(0, static_cast<int>(_fields.patterns.size())))]
      .Get();
}

void BossGunBase::ColorGun(MiniBossColorType type) {
  // The gun takes the theme after the body's: red bodies carry blue guns, blue ones purple.
  const auto shade = static_cast<MiniBossColorType>(static_cast<int32_t>(type) + 1);
  const engine::MaterialPtr* material = nullptr;
  switch (_fields.gunType) {
    case GunType::GATLING:
    case GunType::NONE:
      material = &ColorsData::GetGatlingMaterial(shade);
      break;
    case GunType::ROCKETLAUNCHER:
      material = &ColorsData::GetRocketLauncherMaterial(shade);
      break;
    case GunType::TOWER:
      material = &ColorsData::GetTowerMaterial(shade);
      break;
    case GunType::MINIGATLING:
      material = &ColorsData::GetMiniGatlingMaterial(shade);
      break;
    case GunType::MINIROCKETLAUNCHER:
      material = &ColorsData::GetMiniRocketLauncherMaterial(shade);
      break;
    case GunType::MINITOWER:
      material = &ColorsData::GetMiniTowerMaterial(shade);
      break;
  }
  for (const engine::Ref<engine::MeshRenderer>& mesh : _fields.meshes) {
    engine::MeshRenderer* renderer = mesh.Get();
    if (!renderer) continue;
    renderer->SetEnabled(true);
    // A theme without a material leaves the renderer enabled with the material it has.
    if (material && *material) renderer->SetSharedMaterial(*material);
  }
}

void BossGunBase::Update() {
  if (!ProjectContext::IsPlaying() || !_canShoot) return;
  PatternBase* pattern = _currentPattern.Get();
  engine::Transform* target = Target();
  if (pattern && target) pattern->Shot(*target, _power);
}

void BossGunBase::OnDestroy() {
  LetGoOfPattern();
}

void BossGunBase::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

}  // namespace game
