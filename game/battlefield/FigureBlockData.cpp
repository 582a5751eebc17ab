/*
 * Loads one cell's settings, which FigureBase::BuildCell later reads through the getters.
 */
#include "game/battlefield/FigureBlockData.h"

#include "engine/content/Fields.h"

namespace game {

void FigureBlockData::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
