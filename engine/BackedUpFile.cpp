#include "engine/BackedUpFile.h"

#include <filesystem>
#include <vector>

#include "engine/Log.h"

namespace engine {

std::string BackupPathFor(const std::string& path) {
  return path + ".bak";
}

std::optional<std::string> SaveWithBackup(const std::string& path, const void* data, size_t size,
                                          FileLayer& files, CurrentFile current) {
  const std::string temporary = TemporaryPathFor(path);
  if (std::optional<std::string> error = files.WriteSynced(temporary, data, size)) {
    files.Remove(temporary);
    return error;
  }
  // From here until the next rename the file is missing and the backup holds its content.
  std::optional<std::string> backupError;
  if (current == CurrentFile::Good && files.Exists(path)) {
    backupError = files.Rename(path, BackupPathFor(path));
  }
  if (std::optional<std::string> error = files.Rename(temporary, path)) {
    files.Remove(temporary);
    return error;
  }
  files.SyncFolder(std::filesystem::path(path).parent_path().string());
  if (backupError) Debug::LogWarning("Saved " + path + " without a backup: " + *backupError);
  return std::nullopt;
}

std::optional<std::string> SetAsideDamaged(const std::string& path, FileLayer& files) {
  auto slotName = [first = path + ".damaged"](int number) {
    return number == 1 ? first : first + "." + std::to_string(number);
  };
  std::vector<std::string> kept;
  for (int number = 1; number <= MAX_DAMAGED_KEPT; ++number) {
    if (files.Exists(slotName(number))) kept.push_back(slotName(number));
  }
  // The oldest copy gives way: the newest damage is the one the player may ask about.
  if (kept.size() == static_cast<size_t>(MAX_DAMAGED_KEPT)) {
    files.Remove(kept.front());
    kept.erase(kept.begin());
  }
  // The numbers stay in order of age with no gap (a crash may have left one), each copy moving
  // only into a free lower slot, never over another.
  for (size_t index = 0; index < kept.size(); ++index) {
    const std::string target = slotName(static_cast<int>(index) + 1);
    if (kept[index] != target && files.Rename(kept[index], target)) break;
  }
  for (int number = 1; number <= MAX_DAMAGED_KEPT; ++number) {
    const std::string name = slotName(number);
    if (files.Exists(name)) continue;
    if (files.Rename(path, name)) return std::nullopt;
    return name;
  }
  return std::nullopt;
}

}  // namespace engine
