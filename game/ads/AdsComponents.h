#pragma once
// Registers the components of advertising: the facade, the download queue, the test show and
// the consent panel.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterAdsComponents(engine::ComponentRegistry& registry);
}
