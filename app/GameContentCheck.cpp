/*
 * Reads the program's own settings out of the content; the first bad value leaves as a
 * ContentError, which the check turns into one more entry in the engine's fault list.
 */
#include "app/GameContentCheck.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/ContentError.h"

namespace app {
namespace {

std::string ReadName(const nlohmann::json& settings, const char* key, std::string fallback,
                     const std::string& file) {
  // A missing key keeps the fallback, but a key that is present with another type, null included,
  // throws.
  const auto found = settings.find(key);
  if (found == settings.end()) return fallback;
  if (!found->is_string()) throw engine::ContentError(file + ": \"" + key + "\" must be a text");
  return found->get<std::string>();
}

}  // namespace

GameSettings ReadGameSettings(engine::Content& content) {
  const std::string file = content.root() + "/settings.json";
  const nlohmann::json& settings = content.settings();
  GameSettings game;
  game.productName = ReadName(settings, "productName", game.productName, file);
  game.identifier = ReadName(settings, "identifier", game.identifier, file);
  if (const auto mediation = settings.find("mediation"); mediation != settings.end()) {
    try {
      game.mediation.ReadSettings(*mediation);
    } catch (const std::invalid_argument& error) {
      // Rethrown as ContentError so that the message names the file and the handler in
      // CheckGameContent catches it.
      throw engine::ContentError(file + ": " + error.what());
    }
  }
  return game;
}

engine::ContentCheckResult CheckGameContent(engine::Content& content) {
  engine::ContentCheckResult result = engine::CheckContent(content);
  try {
    ReadGameSettings(content);
  } catch (const engine::ContentError& error) {
    // An unreadable file or a name that is no text is among the engine's faults already.
    if (std::find(result.errors.begin(), result.errors.end(), error.what()) == result.errors.end()) {
      // Duplicates are recognised by their exact text, so the same fault worded differently would
      // be listed twice.
      result.errors.emplace_back(error.what());
    }
  }
  return result;
}

}  // namespace app
