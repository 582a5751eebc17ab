/*
 * Deals guns and patterns from a small shared memory: the kinds used in the current cycle, the
 * last large pattern and the last secondary one. GetGun advances the cycle and fixes the secondary
 * kind, so secondaryGunType is to be read after it. BossGunBase::SwitchPattern then draws through
 * GetPattern or GetSecondaryPattern. Game events clear parts of this memory, so a new play starts
 * a new cycle.
 */
#include "game/bosses/BossGunsManager.h"

#include <algorithm>
#include <array>

#include "engine/Random.h"
#include "engine/content/Fields.h"
#include "game/bosses/BossBase.h"
#include "game/frame/GameStatus.h"

namespace game {
namespace {

// GetGun's random draw uses the literal bound 3, which must change together with this list.
constexpr std::array<GunType, 3> GUN_DEAL_ORDER{GunType::TOWER, GunType::GATLING,
                                            GunType::ROCKETLAUNCHER};

}  // namespace

void BossGunsManager::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

void BossGunsManager::InitializationSingleton() {
  _usedGuns.reserve(GUN_DEAL_ORDER.size());
  // The three callbacks capture this, so DestroySingleton has to end them.
  _onPlay = GameStatus::PlayE.Subscribe([this] { _usedGuns.clear(); });
  _onMenu = GameStatus::MenuE.Subscribe([this] { currentPattern = nullptr; });
  // A crash of whichever boss forgets the last pattern, leaving the next draw unrestricted.
  _onBossCrash = BossBase::OnCrashEvent.Subscribe([this](BossBase&) { currentPattern = nullptr; });
}

void BossGunsManager::DestroySingleton() {
  _onPlay.Reset();
  _onMenu.Reset();
  _onBossCrash.Reset();
}

GunType BossGunsManager::GetGun() {
  if (_fields.isBossOnly) return bossOnlyGunType;
  if (_usedGuns.size() == GUN_DEAL_ORDER.size()) _usedGuns.clear();
  GunType dealt = GunType::NONE;
  // If the random first gun was GATLING, the next two calls give TOWER and ROCKETLAUNCHER; the
  // fourth finds three used, clears them and draws at random again.
  if (!_usedGuns.empty()) {
    for (GunType type : GUN_DEAL_ORDER) {
      if (std::find(_usedGuns.begin(), _usedGuns.end(), type) == _usedGuns.end()) {
        dealt = type;
        break;
      }
    }
  }
  if (dealt != GunType::NONE) {
    _usedGuns.push_back(dealt);
  } else {
    dealt = GUN_DEAL_ORDER[static_cast<size_t>(engine::Random::Range(0, 3))];
    _usedGuns.push_back(dealt);
    _firstGunType = SmallGunType(dealt);
  }
  // Debug replaces the result after the deal, so the cycle still advances underneath. Boss-only
  // mode returns earlier and takes precedence.
  if (_fields.debug) {
    _firstGunType = _fields.debugSecondGun;
    return _fields.debugFirstGun;
  }
  return dealt;
}

GunType BossGunsManager::secondaryGunType() const {
  return _fields.isBossOnly ? bossOnlySecondaryGun : _firstGunType;
}

std::vector<engine::Ref<GunPattern>>* BossGunsManager::ListOf(GunType type) {
  switch (type) {
    case GunType::GATLING:
      return &_fields.gatlingPatterns;
    case GunType::TOWER:
      return &_fields.towerPatterns;
    case GunType::ROCKETLAUNCHER:
      return &_fields.rocketPatterns;
    default:
      return nullptr;
  }
}

PatternBase* BossGunsManager::GetPattern(GunType type) {
  std::vector<engine::Ref<GunPattern>>* list = ListOf(type);
  // A kind without patterns gets the last pattern again, which may be null.
  if (!list || list->empty()) return currentPattern.Get();
  // The last pattern goes to the end, out of the draw, so the next one differs from it.
  size_t candidates = list->size();
  if (PatternBase* last = currentPattern.Get()) {
    const auto found =
        std::find_if(list->begin(), list->end(),
                     [last](const engine::Ref<GunPattern>& p) { return p.Get() == last; });
    if (found != list->end()) {
      // Copied before the erase, which invalidates the iterator. With A, B, C and last A the list
      // becomes B, C, A and the draw covers the first two. A single entry stays in the draw and
      // repeats; a last pattern of another kind is not found and excludes nothing.
      engine::Ref<GunPattern> moved = *found;
      list->erase(found);
      list->push_back(moved);
      if (list->size() > 1) candidates = list->size() - 1;
    }
  }
  const size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates)));
  GunPattern* drawn = (*list)[index].Get();
  currentPattern = engine::Ref<PatternBase>(drawn);
  if (drawn && (type == GunType::TOWER || type == GunType::ROCKETLAUNCHER)) drawn->Initialization();
  return drawn;
}

PatternBase* BossGunsManager::GetSecondaryPattern(GunType type) {
  ++patternsGived;
  // The counter goes 0 to 1 on a fresh draw, then to 2 and back to 0 on the repeat. The repeat
  // ignores the type, so both requests of a pair should name the same kind.
  if (patternsGived > 1) {
    patternsGived = 0;
    return secondaryPattern.Get();
  }
  const BossGunBase* templateGun = nullptr;
  switch (type) {
    case GunType::MINITOWER:
      templateGun = _fields.miniBossTower.Get();
      break;
    case GunType::MINIROCKETLAUNCHER:
      templateGun = _fields.miniRocketLauncher.Get();
      break;
    case GunType::MINIGATLING:
      templateGun = _fields.miniGatling.Get();
      break;
    default:
      break;
  }
  // With no template for the kind, the previous secondary pattern stays.
  if (templateGun) secondaryPattern = engine::Ref<PatternBase>(templateGun->GetRandomPattern());
  return secondaryPattern.Get();
}

void BossGunsManager::OnSecondgunSelected(GunType type) {
  if (IsLargeGun(type)) bossOnlySecondaryGun = SmallGunType(type);
}

}  // namespace game
