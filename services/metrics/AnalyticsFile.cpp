#include "services/metrics/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace services::metrics {
namespace {

std::string Why(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

AnalyticsFile::AnalyticsFile(std::string folder, size_t rotateBytes, int keepFiles)
    : _folder(std::move(folder)),
      _path(_folder + "/" + NAME),
      _rotateBytes(rotateBytes),
      _keepFiles(std::max(keepFiles, 1)) {}

AnalyticsFile::~AnalyticsFile() { Close(); }

std::string AnalyticsFile::FileName(int rotation) {
  return rotation == 0 ? std::string(NAME) : "analytics." + std::to_string(rotation) + ".jsonl";
}

void AnalyticsFile::Close() {
  if (_fd >= 0) ::close(_fd);
  _fd = -1;
}

std::optional<std::string> AnalyticsFile::Open() {
  // Non-blocking only for the open itself: a pipe planted in the file's place must not hold the
  // game up until something reads it.
  _fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (_fd < 0) return Why("cannot open", _path);
  struct stat info {};
  if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    Close();
    return _path + " is not a plain file";
  }
  ::fcntl(_fd, F_SETFL, O_APPEND);
  _size = static_cast<size_t>(info.st_size);
  return CutTornTail();
}

std::optional<std::string> AnalyticsFile::CutTornTail() {
  if (_size == 0) return std::nullopt;
  const int reader = ::open(_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (reader < 0) return Why("cannot read", _path);
  char last = 0;
  if (::pread(reader, &last, 1, static_cast<off_t>(_size - 1)) != 1) {
    ::close(reader);
    return Why("cannot read", _path);
  }
  size_t keep = _size;
  if (last != '\n') {
    // Back from the end to the last line break, a block at a time; none at all keeps nothing.
    std::vector<char> block(4096);
    keep = 0;
    for (size_t end = _size - 1; end > 0 && keep == 0;) {
      const size_t start = end > block.size() ? end - block.size() : 0;
      if (::pread(reader, block.data(), end - start, static_cast<off_t>(start)) !=
          static_cast<ssize_t>(end - start)) {
        ::close(reader);
        return Why("cannot read", _path);
      }
      for (size_t i = end - start; i > 0; --i) {
        if (block[i - 1] == '\n') {
          keep = start + i;
          break;
        }
      }
      end = start;
    }
  }
  ::close(reader);
  if (keep == _size) return std::nullopt;
  if (::ftruncate(_fd, static_cast<off_t>(keep)) != 0) return Why("cannot cut the torn line of", _path);
  ::fsync(_fd);
  engine::Debug::LogWarning("Analytics: " + _path + " ended in a line torn by a stop while writing (" +
                            std::to_string(_size - keep) + " bytes); it was cut off");
  _size = keep;
  return std::nullopt;
}

std::optional<std::string> AnalyticsFile::Rotate() {
  Close();
  // Oldest first, so that no rename lands on a file still to be moved.
  std::remove((_folder + "/" + FileName(_keepFiles)).c_str());
  for (int rotation = _keepFiles - 1; rotation >= 0; --rotation) {
    const std::string from = _folder + "/" + FileName(rotation);
    const std::string to = _folder + "/" + FileName(rotation + 1);
    if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT) return Why("cannot rotate", from);
  }
  SyncFolder(_folder);
  return Open();
}

std::optional<std::string> AnalyticsFile::Append(std::string_view lines) {
  if (_fd < 0) {
    if (auto error = Open()) return error;
  }
  if (_size > 0 && _size + lines.size() > _rotateBytes) {
    if (auto error = Rotate()) return error;
  }
  // One write for the whole send; a short one (a full disk) is finished or reported.
  size_t written = 0;
  while (written < lines.size()) {
    const ssize_t done = ::write(_fd, lines.data() + written, lines.size() - written);
    if (done < 0) {
      if (errno == EINTR) continue;
      const std::string error = Why("cannot write", _path);
      // What got out may end in a torn line: the next open cuts it off.
      Close();
      return error;
    }
    written += static_cast<size_t>(done);
  }
  _size += written;
  if (::fsync(_fd) != 0) return Why("cannot sync", _path);
  return std::nullopt;
}

}  // namespace services::metrics
