/*
 * Opens or creates the folder's lock file, checks the opened descriptor and locks it without
 * waiting; the returned object owns that descriptor, and closing it releases the lock.
 */
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::string& folder,
                                                      std::string& error) {
  const std::string path = folder + "/" + FILE_NAME;
  // The lock belongs to the open file, so without O_CLOEXEC a program started by the game could
  // inherit it and keep the folder locked.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno == ELOOP ? path + " is a symbolic link, which the game never makes; remove it"
                           : "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = path + " is not a plain file, which the game never makes; remove it";
    ::close(fd);
    return std::nullopt;
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    error = errno == EWOULDBLOCK ? "the data folder " + folder + " is in use by another game"
                                 : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd);
    return std::nullopt;
  }
  return DataFolderLock(fd);
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    // With -1 here the source's destructor cannot close the descriptor just taken over.
    other.fd_ = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  // The file stays on disk: after an unlink, one game could hold the old file while another locks
  // a new one.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
