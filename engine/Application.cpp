/*
 * Keeps the application's facts in one state object that the static accessors read and write
 * through TheApplication. The setters just store what they are given, except that the data path
 * loses its trailing slashes and a change of focus is announced to subscribers. Opening an address
 * is delegated to the installed opener.
 */
#include "engine/Application.h"

#include <utility>

#include "engine/Log.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

struct ApplicationState {
  std::string persistentDataPath = ".";
  std::string productName = "Brickfire";
  std::string identifier = "com.brickfire.game";
  int targetFrameRate = -1;
  int vSyncCount = 1;
  bool focused = true;
  Event<bool> focusChanged;
  UrlOpener* urlOpener = nullptr;
};

ApplicationState& TheApplication() {
  static WorldLocal<ApplicationState> state;
  return *state;
}

}  // namespace

// The reference points into the shared state, so a later SetPersistentDataPath changes the string
// a caller still holds; copy it to keep the old value.
const std::string& Application::persistentDataPath() { return TheApplication().persistentDataPath; }

// A lone slash is kept so that the root folder does not become an empty path: "/data//" is stored
// as "/data", while "/" stays as it is.
void Application::SetPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  TheApplication().persistentDataPath = std::move(path);
}

const std::string& Application::productName() { return TheApplication().productName; }
const std::string& Application::identifier() { return TheApplication().identifier; }

void Application::SetProductInfo(std::string productName, std::string identifier) {
  TheApplication().productName = std::move(productName);
  TheApplication().identifier = std::move(identifier);
}

bool Application::OpenURL(const std::string& url) {
  if (UrlOpener* opener = TheApplication().urlOpener) return opener->Open(url);
  Debug::Log("OpenURL: no browser in this run: " + url);
  return false;
}

void Application::SetUrlOpener(UrlOpener* opener) { TheApplication().urlOpener = opener; }

int Application::targetFrameRate() { return TheApplication().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
  TheApplication().targetFrameRate = framesPerSecond;
}

bool Application::isFocused() { return TheApplication().focused; }

void Application::SetFocused(bool focused) {
  // Reporting the same focus twice raises nothing.
  if (TheApplication().focused == focused) return;
  TheApplication().focused = focused;
  // Raised after the new value is stored, so a handler that asks isFocused sees the new state.
  TheApplication().focusChanged.Raise(focused);
}

Event<bool>& Application::focusChanged() { return TheApplication().focusChanged; }

int QualitySettings::vSyncCount() { return TheApplication().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { TheApplication().vSyncCount = count; }

}  // namespace engine
