#pragma once
// The low-health pulse of the tank's bar: while the bar shows less than `_below` of the health,
// its fill beats between its own colour and `_color`, `_hertz` times a second of game time, so
// the danger is seen without reading the number. Back to its own colour above the mark, when
// the bar hides, and under the reduce-motion setting.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/HealthBar.h"

namespace game {

class HealthPulse : public engine::Component {
 public:
  struct Fields {
    engine::Ref<HealthBar> _healthBar;
    engine::Ref<engine::MeshRenderer> _fill;
    float _below = 0.25f;
    engine::Color _color{1.0f, 0.23f, 0.19f, 1.0f};
    float _hertz = 2.0f;
    template <class V>
    void VisitFields(V& visit) {
      visit("_healthBar", _healthBar);
      visit("_fill", _fill);
      visit("_below", _below);
      visit("_color", _color);
      visit("_hertz", _hertz);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  bool IsPulsing() const { return _pulsing; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Stop();

  Fields _fields;
  bool _pulsing = false;
  engine::Color _own;  // the fill's colour when the pulse began
};

}  // namespace game
