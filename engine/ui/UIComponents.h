#pragma once

namespace engine {

class ComponentRegistry;

// Makes the interface widgets nameable by content: Canvas, RectTransform, UIImage, UIText,
// UIButton and UIInputField.
void RegisterUIComponents(ComponentRegistry& registry);

}  // namespace engine
