#pragma once
// Key-value preferences (integers and texts) in one file of the data folder, "Preferences.json".
// Every change is written at once, atomically. A damaged file is reported and set aside as
// "Preferences.json.damaged" (then ".damaged.2" and so on, never over an earlier copy; the oldest
// goes when all are taken) so that nothing is silently lost, and the preferences start empty.
//
// Saving allocates nothing once the file has been read: the file's names, the text buffer and
// its writer are kept. Setting a key that is not yet stored allocates unless Reserve made room
// for it beforehand.

#include <cstddef>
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
  // Makes room, ahead of play, for a later SetInt or SetString of `key` with a text of up to
  // `textLength` characters, so that the call allocates nothing. Stores nothing: the key is
  // still absent until it is set.
  static void Reserve(std::string_view key, size_t textLength = 0);

  // Forgets what was read, so the next call reads the file of the current data folder again
  // (after the data folder changed).
  static void Reload();
};

}  // namespace engine
