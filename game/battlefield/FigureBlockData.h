#pragma once
// One cell of a figure's layout, on a child object of the figure template: the object's local
// position, in cells, is the cell's place in the formation.

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/content/FieldsFwd.h"
#include "game/battlefield/BlockTypes.h"
#include "game/frame/ColorsTypes.h"

namespace game {

class FigureBlockData : public engine::Component {
 public:
  struct Fields {
    ColorBlockType _color = ColorBlockType::GREEEN;  // used by default and moving line figures
    game::TankType _variant = game::TankType::NOTANK;
    MoveType _tankMove = MoveType::None;        // a TANK_BLOCK cell's mover
    AttackType _tankAttack = AttackType::None;  // a TANK_BLOCK cell's turret
    float _hpMultiplier = 1.0f;                 // share of the figure's hit points
    template <class V>
    void VisitFields(V& visit) {
      visit("_color", _color);
      visit("_variant", _variant);
      visit("_tankMove", _tankMove);
      visit("_tankAttack", _tankAttack);
      visit("_hpMultiplier", _hpMultiplier);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  ColorBlockType ColorType() const { return _fields._color; }
  game::TankType TankVariant() const { return _fields._variant; }
  MoveType TankMove() const { return _fields._tankMove; }
  AttackType TankAttack() const { return _fields._tankAttack; }
  float HpMultiplier() const { return _fields._hpMultiplier; }
  // In cells, relative to the figure.
  glm::vec3 Position() const { return transform().localPosition(); }

 private:
  Fields _fields;
};

// A tank cell: the same data and defaults.
class FigureTankData : public FigureBlockData {};

}  // namespace game
