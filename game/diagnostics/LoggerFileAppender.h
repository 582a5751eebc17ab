#pragma once
// Appends text to one log file. The file is opened for appending on first use and kept open;
// it is created if missing, never through a link. Each Append writes its text with as few
// writes as the system allows, so an entry is never interleaved with another.

#include <mutex>
#include <string>
#include <string_view>

namespace game::LoggerFile {

class LoggerFileAppender {
 public:
  explicit LoggerFileAppender(std::string fileName) : FileName(std::move(fileName)) {}
  ~LoggerFileAppender();
  LoggerFileAppender(const LoggerFileAppender&) = delete;
  LoggerFileAppender& operator=(const LoggerFileAppender&) = delete;

  // False on any failure (the file cannot be opened, the disk is full); a failed append may be
  // tried again, and the file is opened anew then.
  bool Append(std::string_view content);

  const std::string FileName;

 private:
  std::mutex _lockObject;
  int _fd = -1;
};

}  // namespace game::LoggerFile
