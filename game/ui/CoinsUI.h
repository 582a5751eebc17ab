#pragma once
// The coin icon of the in-game coin counter: a short scale punch each time coins are earned. A
// new punch replaces the running one, so quick earnings never stack into a growing icon.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"

namespace game {

class CoinsUI : public engine::Component {
 public:
  static constexpr int VIBRATIONS = 10;

  struct Fields {
    engine::Ref<engine::GameObject> coinIcon;
    float punchScaleValue = 0.1f;
    float punchScaleDuration = 0.1f;  // seconds
    template <class V>
    void VisitFields(V& visit) {
      visit("coinIcon", coinIcon);
      visit("punchScaleValue", punchScaleValue);
      visit("punchScaleDuration", punchScaleDuration);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Plays the punch; `value` is not used.
  void UpdateCoins(double value);
  bool IsPunching() const { return _punching; }

 protected:
  void Awake() override;

 private:
  engine::Routine Punch();
  void ResetScale();

  Fields _fields;
  glm::vec3 _startScale{1.0f};
  bool _punching = false;
  engine::RoutineHandle _punch;
};

}  // namespace game
