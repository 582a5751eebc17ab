/*
 * Loads a text's fields, the shared graphic ones before its own.
 */
#include "engine/ui/UIText.h"

#include "engine/content/Fields.h"

namespace engine {

void UIText::LoadFields(FieldReader& reader) {
  ReadGraphicFields(reader);
  reader.Read(_fields);
}

}  // namespace engine
