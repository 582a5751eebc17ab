/*
 * Spawns a row of cubes from a random layout and slides it sideways while play is on.
 * Initialization draws the direction that Update then follows, and uses it to shift a row whose
 * width differs from the field's.
 */
#include "game/battlefield/MoveLineFigure.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"
#include "game/battlefield/GamePlace.h"
#include "game/frame/ProjectContext.h"

namespace game {

void MoveLineFigure::LoadFields(engine::FieldReader& reader) {
  FigureBase::LoadFields(reader);
  reader.Read(_moveFields);
}

void MoveLineFigure::Initialization(double maxHp, FigureComplexity /*complexity*/) {
  // Drawn before the layout check, so the direction is set even when nothing gets built.
  _direction =
      engine::Random::value() > 0.5f ? glm::vec3(-1.0f, 0.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
  if (Variants().empty()) {
    engine::Debug::LogWarning("Figure, " + gameObject().name() + ", has no layout!");
    return;
  }
  const FigureVariant& chosen = Variants()[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int>(Variants().size())))];
  for (const engine::Ref<FigureBlockData>& held : chosen.Data) {
    // Always cubes, whatever kind the cell names.
    if (const FigureBlockData* cell = held.Get()) {
      BuildCell(*cell, maxHp, cell->ColorType(), game::TankType::NOTANK);
    }
  }
  const float excess =
      static_cast<float>(static_cast<int>(chosen.Data.size()) - GamePlace::CountBlock());
  transform().Translate(-_direction * excess * 0.5f * Block::SIZE);
}

void MoveLineFigure::Refresh() {
  FigureBase::Refresh();
  _direction = FIRST_DIRECTION;
}

void MoveLineFigure::Update() {
  if (!ProjectContext::IsPlaying()) return;
  transform().Translate(_direction * _moveFields._speedMove * engine::Time::deltaTime());
}

}  // namespace game
