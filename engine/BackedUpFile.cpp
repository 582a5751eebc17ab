/*
 * Replaces a file by way of a synced temporary and renames, and moves damaged files out of the way
 * under numbered names. Mind the results: an empty optional means success from SaveWithBackup but
 * failure from SetAsideDamaged.
 */
#include "engine/BackedUpFile.h"

#include <filesystem>

#include "engine/Log.h"

namespace engine {

std::string BackupPathFor(const std::string& path) {
  return path + ".bak";
}

std::optional<std::string> SaveWithBackup(const std::string& path, const void* data, size_t size,
                                          FileLayer& files) {
  const std::string temporary = TemporaryPathFor(path);
  // The file itself is untouched until the new bytes are synced, so a failed write costs just the
  // temporary.
  if (std::optional<std::string> error = files.WriteSynced(temporary, data, size)) {
    files.Remove(temporary);
    return error;
  }
  // From here until the next rename the file is missing and the backup holds its content.
  std::optional<std::string> backupError;
  // A first save has nothing to back up. An error here is held back until the new content is in
  // place.
  if (files.Exists(path)) backupError = files.Rename(path, BackupPathFor(path));
  if (std::optional<std::string> error = files.Rename(temporary, path)) {
    files.Remove(temporary);
    return error;
  }
  files.SyncFolder(std::filesystem::path(path).parent_path().string());
  if (backupError) Debug::LogWarning("Saved " + path + " without a backup: " + *backupError);
  return std::nullopt;
}

std::optional<std::string> SetAsideDamaged(const std::string& path, FileLayer& files) {
  const std::string first = path + ".damaged";
  for (int number = 1; number <= MAX_DAMAGED_KEPT; ++number) {
    const std::string name = number == 1 ? first : first + "." + std::to_string(number);
    if (files.Exists(name)) continue;
    // Rename returns an error text, so a value here means the move failed.
    if (files.Rename(path, name)) return std::nullopt;
    return name;
  }
  return std::nullopt;
}

}  // namespace engine
