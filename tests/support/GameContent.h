#pragma once
// The game's own content folder as the program loads it: every component registered and the
// collision layers named.

#include <memory>

#include "engine/content/Content.h"
#include "engine/content/EngineComponents.h"
#include "game/GameComponents.h"

namespace testing_support {

inline std::unique_ptr<engine::Content> LoadGameContent() {
  auto content = std::make_unique<engine::Content>(engine::Content::DefaultRoot());
  content->ApplyLayerNames();
  engine::RegisterEngineComponents(content->components());
  game::RegisterGameComponents(content->components());
  return content;
}

}  // namespace testing_support
