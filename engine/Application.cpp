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

ApplicationState& State() {
  static WorldLocal<ApplicationState> state;
  return *state;
}

}  // namespace

const std::string& Application::persistentDataPath() { return State().persistentDataPath; }

void Application::SetPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  State().persistentDataPath = std::move(path);
}

const std::string& Application::productName() { return State().productName; }
const std::string& Application::identifier() { return State().identifier; }

void Application::SetProductInfo(std::string productName, std::string identifier) {
  State().productName = std::move(productName);
  State().identifier = std::move(identifier);
}

bool Application::OpenURL(const std::string& url) {
  if (UrlOpener* opener = State().urlOpener) return opener->Open(url);
  Debug::Log("OpenURL: no browser in this run: " + url);
  return false;
}

void Application::SetUrlOpener(UrlOpener* opener) { State().urlOpener = opener; }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
  State().targetFrameRate = framesPerSecond;
}

bool Application::isFocused() { return State().focused; }

void Application::SetFocused(bool focused) {
  if (State().focused == focused) return;
  State().focused = focused;
  State().focusChanged.Raise(focused);
}

Event<bool>& Application::focusChanged() { return State().focusChanged; }

int QualitySettings::vSyncCount() { return State().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { State().vSyncCount = count; }

}  // namespace engine
