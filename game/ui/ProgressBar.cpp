/*
 * Moves a fill value towards a target that game events push forward, and keeps the markers in step
 * with it. A passed formation or a taken perk raises _targetValue by a point, and Update lets
 * _currentValue catch up and draws it as a share of _pointsOnBar. SetUp prepares a new game and
 * SetUpStage the part that a boss crash also restarts. The marker queues are ordered, so a taken
 * perk hides the front one.
 */
#include "game/ui/ProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/abilities/UISelectAbility.h"
#include "game/battlefield/Generator.h"
#include "game/bosses/BossBase.h"
#include "game/frame/GameStatus.h"
#include "game/frame/ProjectContext.h"

namespace game {

void ProgressBar::Start() {
  perkIconsQue.reserve(MARKERS_QUEUED);
  bossIconsQue.reserve(MARKERS_QUEUED);
  _onStartNewGame = GameStatus::StartNewGameE.Subscribe([this] { SetUp(); });
  _onBossCrash = BossBase::OnCrashEvent.Subscribe([this](BossBase&) { OnBossCrash(); });
  _onReachFigure = Generator::OnPlayerReachFigure.Subscribe([this](int) { OnFigureReached(); });
  _onPowerUp = UISelectAbility::OnPowerUp.Subscribe([this] { OnPowerUp(); });
  SetUp();
}

void ProgressBar::OnDestroy() {
  _onStartNewGame.Reset();
  _onBossCrash.Reset();
  _onReachFigure.Reset();
  _onPowerUp.Reset();
}

engine::RectTransform* ProgressBar::PerkIcon(size_t index) const {
  return index < _fields.perksIcons.size() ? _fields.perksIcons[index].Get() : nullptr;
}

void ProgressBar::Hide(engine::RectTransform* marker) {
  if (marker) marker->SetAnchoredPosition(HIDDEN);
}

void ProgressBar::Place(size_t perkIndex, int point) {
  engine::RectTransform* marker = PerkIcon(perkIndex);
  if (!marker) return;
  // The points share the bar's width evenly: with 720 units and 18 points each is 40 wide, so
  // point 2 lands at 80 - 22.5 = 57.5.
  const float x =
      _pointsOnBar > 0.0f
          ? _fields.maxFillWidth / _pointsOnBar * static_cast<float>(point) - MARKER_SHIFT
          : -MARKER_SHIFT;
  marker->SetAnchoredPosition({x, marker->anchoredPosition().y});
}

void ProgressBar::SetUp() {
  const int level = ProjectContext::Storage().CurrentLevel();
  if (engine::UIText* start = _fields.startLevelText.Get()) start->SetText(std::to_string(level));
  if (engine::UIText* end = _fields.endLevelText.Get()) end->SetText(std::to_string(level + 1));
  for (auto& marker : perkIconsQue) Hide(marker.Get());
  for (auto& marker : bossIconsQue) Hide(marker.Get());
  perkIconsQue.clear();
  bossIconsQue.clear();
  if (engine::UIImage* fill = _fields.fillImage.Get()) fill->SetFillAmount(0.0f);
  xPos = 2;
  _currentValue = 0.0f;
  _targetValue = 1.0f;
  // Set before the first Place call, which divides by it: 17 formations make 18 points.
  _pointsOnBar = static_cast<float>(Generator::Instance()->CountFiguresToSpawnBoss() + 1);
  perkIconsQue.emplace_back(PerkIcon(0));
  Place(0, 2);
  SetUpStage();
}

void ProgressBar::SetUpStage() {
  _currentValue = 0.0f;
  _targetValue = 1.0f;
  if (engine::UIImage* fill = _fields.fillImage.Get()) fill->SetFillAmount(0.0f);
  // From the 2 set by SetUp, markers 1 and 2 land on points 7 and 12; from the 0 set by
  // OnBossCrash, on 5 and 10.
  xPos += 5;
  for (size_t i = 1; i <= 2; ++i) {
    Place(i, xPos);
    perkIconsQue.emplace_back(PerkIcon(i));
    xPos += 5;
  }
  if (!_fields.miniBossIcons.empty()) {
    if (engine::RectTransform* boss = _fields.miniBossIcons.front().Get()) {
      boss->SetAnchoredPosition(
          {_fields.maxFillWidth - BOSS_MARKER_SHIFT, boss->anchoredPosition().y});
    }
    bossIconsQue.push_back(_fields.miniBossIcons.front());
  }
}

void ProgressBar::OnFigureReached() {
  ++reachedFiguresCount;
  // Where a perk is due the bar waits for the perk instead.
  const bool perkDue = static_cast<size_t>(reachedPerksCount) < perks.size() &&
                       reachedFiguresCount == perks[static_cast<size_t>(reachedPerksCount)];
  // In a new game the target starts at 1. The first formation makes it 2, the second is due a perk
  // (perks[0] is 2) and leaves it there, and OnPowerUp then makes it 3.
  if (!perkDue) _targetValue += 1.0f;
}

void ProgressBar::OnPowerUp() {
  // With no marker queued, a pick moves neither the target nor the perk count.
  if (perkIconsQue.empty()) return;
  Hide(perkIconsQue.front().Get());
  perkIconsQue.erase(perkIconsQue.begin());
  ++reachedPerksCount;
  _targetValue += 1.0f;
}

void ProgressBar::OnBossCrash() {
  // Marker 0 comes back into the queue where it stands: a hidden one stays hidden.
  perkIconsQue.emplace_back(PerkIcon(0));
  xPos = 0;
  if (!bossIconsQue.empty()) {
    Hide(bossIconsQue.front().Get());
    bossIconsQue.erase(bossIconsQue.begin());
  }
  SetUpStage();
  reachedFiguresCount = 0;
  reachedPerksCount = 0;
  // Must follow SetUpStage, which sets the target to 1: the new stage starts at 0 and stays empty
  // until its first formation, while a new game starts filling to point 1 at once.
  _targetValue -= 1.0f;
}

void ProgressBar::Update() {
  if (ProjectContext::PauseManager().IsPaused()) return;
  if (_currentValue < _targetValue) {
    // A step may pass the target; the next unpaused frame then takes the other branch and settles
    // on it exactly.
    _currentValue += engine::Time::deltaTime() * _fields.progressFillSpeed;
  } else {
    _currentValue = _targetValue;
  }
  const float fill =
      _pointsOnBar > 0.0f ? std::clamp(_currentValue / _pointsOnBar, 0.0f, 1.0f) : 0.0f;
  if (engine::UIImage* image = _fields.fillImage.Get()) image->SetFillAmount(fill);
}

void ProgressBar::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

}  // namespace game
