/*
 * Loads the list of background sprites and hands them out by index through a static call on the
 * shared instance.
 */
#include "game/abilities/AbilitiesData.h"

#include "engine/Log.h"
#include "engine/content/Fields.h"

namespace game {

void AbilitiesData::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

std::string AbilitiesData::GetSpriteFon(int index) {
  const std::vector<std::string>& fons = Instance()->_fields._fons;
  // With three entries, 0 to 2 pass, while -1 and 3 are logged.
  if (index < 0 || static_cast<size_t>(index) >= fons.size()) {
    engine::Debug::LogError("AbilitiesData, no background at index " + std::to_string(index) +
                            " of " + std::to_string(fons.size()));
    return {};
  }
  return fons[static_cast<size_t>(index)];
}

}  // namespace game
