/*
 * Wraps two SDL calls, turning their C results into a string or a bool.
 */
#include "platform/sdl2/SdlServices.h"

#include <SDL.h>

#include "engine/Log.h"

namespace platform::sdl2 {

std::string PrefPath(const std::string& organisation, const std::string& productName) {
  char* path = SDL_GetPrefPath(organisation.c_str(), productName.c_str());
  if (!path) return "";
  // The buffer is SDL's allocation, so it is copied and then released with SDL_free. Trimming
  // stops at one character, leaving a bare "/" intact.
  std::string folder(path);
  SDL_free(path);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  engine::Debug::LogWarning("OpenURL: cannot open " + url + ": " + SDL_GetError());
  return false;
}

}  // namespace platform::sdl2
