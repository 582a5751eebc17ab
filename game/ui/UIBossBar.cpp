#include "game/ui/UIBossBar.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "game/bosses/Boss.h"
#include "game/frame/GameStatus.h"
#include "game/frame/NumberFormatter.h"

namespace game {
namespace {

// Room for the longest number ToKMB writes ("999.9Q" and the like), so a fight allocates nothing.
constexpr size_t HP_ROOM = 16;

}  // namespace

void UIBossBar::Awake() {
  _hp.reserve(HP_ROOM);
  if (engine::UIText* text = _fields.hpText.Get()) text->ReserveText(HP_ROOM);
  _onSpawn = BossBase::OnBossSpawn.Subscribe([this](BossBase& boss) { Follow(boss); });
  _onCrash = BossBase::OnCrashEvent.Subscribe([this](BossBase& boss) {
    if (&boss == _boss.Get()) Hide();
  });
  _onNewGame = GameStatus::StartNewGameE.Subscribe([this] { Hide(); });
  Hide();
}

void UIBossBar::OnDestroy() {
  _onSpawn.Reset();
  _onCrash.Reset();
  _onNewGame.Reset();
}

void UIBossBar::Follow(BossBase& boss) {
  _boss = engine::Ref<BossBase>(&boss);
  if (engine::UIText* name = _fields.nameText.Get()) {
    name->SetText(dynamic_cast<Boss*>(&boss) ? BOSS_NAME : MINI_BOSS_NAME);
  }
  _hp.clear();
  if (engine::GameObject* bar = _fields.bar.Get()) bar->SetActive(true);
  if (HudBand* band = _fields.band.Get()) band->SetExtended(true);
  // Its hit points are set after the spawn is announced: the frame's end shows them.
}

void UIBossBar::Hide() {
  _boss = {};
  if (engine::GameObject* bar = _fields.bar.Get()) bar->SetActive(false);
  if (HudBand* band = _fields.band.Get()) band->SetExtended(false);
}

void UIBossBar::LateUpdate() {
  const BossBase* boss = _boss.Get();
  if (!boss) return;
  // Sent back to its pool (the run left, the boss passed) counts as gone, as a death does.
  if (!boss->IsAlive() || !boss->gameObject().activeInHierarchy()) {
    Hide();
    return;
  }
  const double hp = std::max(boss->HP(), 0.0);
  if (engine::UIImage* fill = _fields.fillImage.Get()) {
    const double share = boss->MaxHP() > 0.0 ? hp / boss->MaxHP() : 0.0;
    fill->SetFillAmount(static_cast<float>(std::clamp(share, 0.0, 1.0)));
  }
  NumberFormatter::ToKMB(std::ceil(hp), _hp);
  engine::UIText* text = _fields.hpText.Get();
  if (text && text->text() != _hp) text->SetText(_hp);
}

void UIBossBar::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
