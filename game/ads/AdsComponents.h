#pragma once
// Registers the ad components, the consent panel and the internet checker for content.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterAdsComponents(engine::ComponentRegistry& registry);
}
