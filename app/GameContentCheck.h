#pragma once
// The game's reading of its content, shared by a start and `--check-content`, so that what
// passes the check starts: the settings the program takes (names, the ad service's timings)
// and every scene and prefab built in a scratch world (engine::CheckContent).

#include <string>

#include "engine/content/Content.h"
#include "engine/content/ContentCheck.h"
#include "services/mediation/MediationBehaviour.h"

namespace app {

struct GameSettings {
  std::string productName = "Brickfire";
  std::string identifier = "com.brickfire.game";
  services::mediation::MediationBehaviour mediation;  // its timings and consent state
};

// The settings of content/settings.json; throws engine::ContentError naming the file and key.
GameSettings ReadGameSettings(engine::Content& content);

// Every fault of the content, each once. `content` must have the game's components registered.
engine::ContentCheckResult CheckGameContent(engine::Content& content);

}  // namespace app
