#pragma once
// The level progress bar of the HUD: it fills between the current and the next level number as
// the player passes formations, with perk markers where a perk is due and a boss marker at its
// end, and starts again after each boss or mini-boss. Progress is counted in bar points: the
// bar spans the generator's formations per boss + 1 points.

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

class ProgressBar : public engine::Component {
 public:
  // Formation counts at which a perk is due.
  static constexpr std::array<int, 18> perks{2,  7,  12, 19, 28, 33, 38, 43, 48,
                                             53, 58, 63, 68, 73, 78, 83, 88, 93};
  // Where hidden markers go.
  static constexpr glm::vec2 HIDDEN{-10000.0f, 0.0f};
  // A marker's anchor sits this far left of its bar point; the boss marker this far from the end.
  static constexpr float MARKER_SHIFT = 22.5f;
  static constexpr float BOSS_MARKER_SHIFT = 37.5f;
  // Markers a level keeps queued at most: three a stage, a few stages.
  static constexpr size_t MARKERS_QUEUED = 16;

  struct Fields {
    engine::Ref<engine::UIImage> fillImage;
    float progressFillSpeed = 2.0f;                                 // points per second
    float maxFillWidth = 720.0f;                                    // canvas units
    std::vector<engine::Ref<engine::RectTransform>> perksIcons;     // at least 3
    std::vector<engine::Ref<engine::RectTransform>> miniBossIcons;  // entry 0 ends the bar
    engine::Ref<engine::UIText> startLevelText;
    engine::Ref<engine::UIText> endLevelText;
    template <class V>
    void VisitFields(V& visit) {
      visit("fillImage", fillImage);
      visit("progressFillSpeed", progressFillSpeed);
      visit("maxFillWidth", maxFillWidth);
      visit("perksIcons", perksIcons);
      visit("miniBossIcons", miniBossIcons);
      visit("startLevelText", startLevelText);
      visit("endLevelText", endLevelText);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // A perk was taken: the perk choice panel's OnPowerUp.
  void OnPowerUp();

  float pointsOnBar() const { return _pointsOnBar; }
  float currentValue() const { return _currentValue; }
  float targetValue() const { return _targetValue; }
  size_t perkMarkersQueued() const { return perkIconsQue.size(); }

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SetUp();
  void SetUpStage();
  void Place(size_t perkIndex, int point);
  void OnFigureReached();
  void OnBossCrash();
  static void Hide(engine::RectTransform* marker);
  engine::RectTransform* PerkIcon(size_t index) const;

  Fields _fields;
  float _pointsOnBar = 0.0f;
  float _currentValue = 0.0f;
  float _targetValue = 1.0f;
  int xPos = 2;
  int reachedFiguresCount = 0;
  int reachedPerksCount = 0;
  // Markers on the bar, first due first, in lists with room made at the start (a deque would take
  // a new block now and then as markers come and go).
  std::vector<engine::Ref<engine::RectTransform>> perkIconsQue;
  std::vector<engine::Ref<engine::RectTransform>> bossIconsQue;
  engine::Subscription _onStartNewGame;
  engine::Subscription _onBossCrash;
  engine::Subscription _onReachFigure;
  engine::Subscription _onPowerUp;
};

}  // namespace game
