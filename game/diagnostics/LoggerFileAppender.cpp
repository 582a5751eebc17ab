#include "game/diagnostics/LoggerFileAppender.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace game::LoggerFile {

LoggerFileAppender::~LoggerFileAppender() {
  if (_fd >= 0) ::close(_fd);
}

bool LoggerFileAppender::Append(std::string_view content) {
  const std::lock_guard lock(_lockObject);
  if (_fd < 0) {
    _fd = ::open(FileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (_fd < 0) return false;
  }
  while (!content.empty()) {
    const ssize_t written = ::write(_fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // Opened again on the next try: the file may have been removed or its disk freed.
      ::close(_fd);
      _fd = -1;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace game::LoggerFile
