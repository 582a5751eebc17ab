#pragma once
// The fixed rocket patterns of the small secondary launchers. Their rockets land 6 units short
// of the launcher, across the field, and always carry a blast of 10 whatever the gun's power.
//   CenterRocket     2 salvoes 0.75 s apart: one rocket left, one right, one in the middle
//   LeftRightRocket  3 salvoes 0.5 s apart: one rocket in each half
//   RandomRockets    7 salvoes 0.33 s apart: one rocket anywhere across the field

#include "engine/GameObject.h"
#include "game/bosses/FixedPattern.h"

namespace game {

class RocketPatternBase : public FixedPattern {
 public:
  static constexpr float DAMAGE = 10.0f;
  static constexpr float SHORT_OF_LAUNCHER = 6.0f;
  static constexpr float MARKER_HEIGHT = 0.09f;
  static constexpr float GUIDE_HEIGHT = 9.0f;

  struct Fields {
    engine::Ref<engine::GameObject> shotPoint;  // where the rockets start
    template <class V>
    void VisitFields(V& visit) {
      visit("shotPoint", shotPoint);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  // One rocket aimed at a random x in [minX, maxX].
  void FireRocket(float minX, float maxX);

 private:
  Fields _fields;
};

class CenterRocket : public RocketPatternBase {
 protected:
  const Rhythm& rhythm() const override;
  void Salvo(const engine::Transform& target, float power) override;
};

class LeftRightRocket : public RocketPatternBase {
 protected:
  const Rhythm& rhythm() const override;
  void Salvo(const engine::Transform& target, float power) override;
};

class RandomRockets : public RocketPatternBase {
 protected:
  const Rhythm& rhythm() const override;
  void Salvo(const engine::Transform& target, float power) override;
};

}  // namespace game
