#include "engine/Files.h"

#include "engine/FileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

FileRead ReadFileWithin(const std::string& path, size_t cap) {
  FileRead read;
  // Without blocking: opening a pipe for reading would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return read;
    read.outcome = FileRead::Outcome::Unreadable;
    read.error = std::string("it cannot be opened: ") + std::strerror(errno);
    return read;
  }
  read.outcome = FileRead::Outcome::Unreadable;
  struct stat status {};
  const auto tooLarge = [&](uintmax_t size) {
    read.error = "it holds " + std::to_string(size) + " bytes, more than the " +
                 std::to_string(cap) + " a file of its kind may hold";
  };
  if (::fstat(fd, &status) != 0) {
    read.error = std::string("it cannot be examined: ") + std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    read.error = "it is not a plain file";
  } else if (static_cast<uintmax_t>(status.st_size) > cap) {
    tooLarge(static_cast<uintmax_t>(status.st_size));
  } else {
    // Up to one byte past the cap, as the file may grow while it is read.
    read.bytes.resize(std::min(static_cast<size_t>(status.st_size), cap) + 1);
    size_t filled = 0;
    while (true) {
      if (filled == read.bytes.size()) {
        if (read.bytes.size() > cap) break;
        read.bytes.resize(std::min(read.bytes.size() * 2, cap + 1));
      }
      const ssize_t got = ::read(fd, read.bytes.data() + filled, read.bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        read.error = std::string("it cannot be read: ") + std::strerror(errno);
        break;
      }
      if (got == 0) break;
      filled += static_cast<size_t>(got);
    }
    if (read.error.empty() && filled > cap) {
      tooLarge(filled);
    } else if (read.error.empty()) {
      read.bytes.resize(filled);
      read.outcome = FileRead::Outcome::Read;
    }
  }
  ::close(fd);
  if (read.outcome != FileRead::Outcome::Read) read.bytes = {};
  return read;
}

std::optional<Bytes> ReadFileBytes(const std::string& path, size_t cap) {
  FileRead read = ReadFileWithin(path, cap);
  if (read.outcome != FileRead::Outcome::Read) return std::nullopt;
  return std::move(read.bytes);
}

std::optional<std::string> ReadFileText(const std::string& path, size_t cap) {
  const FileRead read = ReadFileWithin(path, cap);
  if (read.outcome != FileRead::Outcome::Read) return std::nullopt;
  return std::string(read.bytes.begin(), read.bytes.end());
}

AtomicFile::AtomicFile(std::string path)
    : _path(std::move(path)), _folder(std::filesystem::path(_path).parent_path().string()) {
  _temporary.reserve(_path.size() + TEMPORARY_SUFFIX_ROOM);
}

std::optional<std::string> AtomicFile::Write(const void* data, size_t size) {
  FileLayer& files = FileLayer::System();
  TemporaryPathFor(_path, _temporary);
  std::optional<std::string> error = files.WriteSynced(_temporary, data, size);
  if (!error) error = files.Rename(_temporary, _path);
  if (error) {
    files.Remove(_temporary);
    return error;
  }
  // The rename itself is durable only once the folder's entry is on disk.
  files.SyncFolder(_folder);
  return std::nullopt;
}

std::optional<std::string> WriteFileAtomically(const std::string& path, const void* data,
                                               size_t size) {
  return AtomicFile(path).Write(data, size);
}

std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& text) {
  return WriteFileAtomically(path, text.data(), text.size());
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool CreateDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

bool DeleteFile(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return !error;
}

}  // namespace engine
