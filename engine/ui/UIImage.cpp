/*
 * Loads an image's fields, passing the fill amount through its setter so that it ends up within 0
 * to 1.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"

namespace engine {

void UIImage::LoadFields(FieldReader& reader) {
  ReadGraphicFields(reader);
  reader.Read(_fields);
  SetFillAmount(_fields._fillAmount);
}

void UIImage::SetFillAmount(float amount) {
  // NaN is tested apart because std::clamp would not bring it into range.
  _fields._fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
