#pragma once
// A line of cubes that slides sideways across the field while the game is played, to the left or
// to the right as drawn at its spawn. A line wider than the field starts with its excess on the
// side it moves away from.

#include <glm/vec3.hpp>

#include "game/battlefield/FigureBase.h"

namespace game {

class MoveLineFigure : public FigureBase {
 public:
  struct MoveFields {
    float _speedMove = 2.0f;  // units per second
    template <class V>
    void VisitFields(V& visit) {
      visit("_speedMove", _speedMove);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // True while any live tank cell exists, wherever it is.
  bool IsMoving() override { return HasLiveTank(false); }
  void Initialization(double maxHp, FigureComplexity complexity) override;
  void Refresh() override;

  const glm::vec3& Direction() const { return _direction; }

 protected:
  void Update() override;

 private:
  MoveFields _moveFields;
  static constexpr glm::vec3 FIRST_DIRECTION{1.0f, 0.0f, 0.0f};
  glm::vec3 _direction = FIRST_DIRECTION;
};

}  // namespace game
