#pragma once
// Layer 2 of the game, advertising (on frame): the facade every screen calls, the ad units, the
// mediation module and the consent panel it opens. Registers the components of this layer.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterAdsComponents(engine::ComponentRegistry& registry);
}
