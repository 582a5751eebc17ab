/*
 * Registers the widget component types with the content registry in one call; a widget type
 * missing from this list is not registered here.
 */
#include "engine/ui/UIComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"

namespace engine {

void RegisterUIComponents(ComponentRegistry& registry) {
  registry.Register<Canvas, RectTransform, UIImage, UIText, UIButton, UIInputField>();
}

}  // namespace engine
