#pragma once
// Key-value preferences (integers and texts) in one file of the data folder, "Preferences.json".
// Every change is written at once, atomically. A damaged file is reported and set aside as
// "Preferences.json.damaged" (then ".damaged.2" and so on, never over an earlier copy) so that
// nothing is silently lost, and the preferences start empty.

#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Forgets what was read, so the next call reads the file of the current data folder again
  // (after the data folder changed).
  static void Reload();
};

}  // namespace engine
