/*
 * Loads the pool tag that a guide point reports through Tag.
 */
#include "game/bosses/RocketHelpPoint.h"

#include "engine/content/Fields.h"

namespace game {
void RocketHelpPoint::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

}  // namespace game
