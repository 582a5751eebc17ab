#pragma once
// Layer 8 of the game, analytics (on the layers below; it hears the status events of frame, the
// ad events of ads and the play timer of battlefield, and nothing below calls it): the collector,
// the level and ad reports it sends, and the start-up of the analytics, attribution and social
// SDKs. Registers the components of this layer.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterAnalyticsComponents(engine::ComponentRegistry& registry);
}
