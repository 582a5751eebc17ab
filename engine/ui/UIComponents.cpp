/*
 * Ties each widget class to the string that content uses for it, so a class can be renamed freely,
 * but changing a string breaks the content that names it.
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
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<UIImage>("UIImage");
  registry.Register<UIText>("UIText");
  registry.Register<UIButton>("UIButton");
  registry.Register<UIInputField>("UIInputField");
}

}  // namespace engine
