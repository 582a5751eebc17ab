#pragma once
// Process-wide application facts: where saved data lives, the product's names and the frame
// pacing the game asks of the window.

#include <string>

#include "engine/Event.h"

namespace engine {

// Opens a web address or a document in the system's browser; the platform installs one.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address could not be handed over.
  virtual bool Open(const std::string& url) = 0;
};

class Application {
 public:
  // The persistent data folder, without a trailing "/". Set once at start-up by the program
  // (the platform's preference path, or --data-dir); tests point it at a temporary folder.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);

  static const std::string& productName();
  static const std::string& identifier();
  static void SetProductInfo(std::string productName, std::string identifier);

  // Frame pacing requested by the game; the window honours it, a headless run ignores it.
  // -1 means "as fast as possible".
  // Hands the address to the installed opener; without one (headless runs) it is only logged
  // and false is returned.
  static bool OpenURL(const std::string& url);
  // nullptr restores the logging-only opener. Not owned.
  static void SetUrlOpener(UrlOpener* opener);

  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Whether the window has the player's attention: false while it is out of focus or minimised
  // (a phone's app in the background). The window reports changes; headless runs stay focused.
  static bool isFocused();
  static void SetFocused(bool focused);
  // Raised on every change of isFocused, with the new value.
  static Event<bool>& focusChanged();
};

class QualitySettings {
 public:
  // 0 turns vertical sync off; n > 0 waits for n vertical blanks per frame.
  static int vSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace engine
