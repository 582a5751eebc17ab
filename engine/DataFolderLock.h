#pragma once
// One game per data folder: an advisory lock (flock) on "brickfire.lock" in the folder, held
// while the object lives. The system drops it when the process ends in any way, so a killed game
// never leaves its folder locked. Two locks on one folder conflict within one process too.

#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  static constexpr const char* FILE_NAME = "brickfire.lock";

  // The lock of `folder` (which must exist); nothing when another holder has it or the lock file
  // cannot be opened, with the reason in `error`. A link or anything but a plain file in the lock
  // file's place is refused, not replaced: the game never makes one, and a game may still hold
  // the lock on the file the link stands in for, which a fresh file would not conflict with.
  static std::optional<DataFolderLock> Acquire(const std::string& folder, std::string& error);

  DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
