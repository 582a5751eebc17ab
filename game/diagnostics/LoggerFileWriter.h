#pragma once
// The log file's writer: any thread queues messages (a queue insertion and a wake-up, never the
// file), one background thread formats them and appends them to the file in the order they were
// queued. A message that cannot be appended stays first and is tried again every 5 ms.
//
// The file is `<folder>/<product> (<UTC start, yyyy-MM-dd HH-mm-ss>).log`, UTF-8 without a
// byte-order mark; each entry is `dd/MM/yyyy HH:mm:ss:ffff [Level]: text` ended by a carriage
// return alone. Past `maxFileBytes` the writer goes on in a new file of the same start with a part
// number (" 2", " 3", ...), and only the newest `keptFiles` log files of the product stay in the
// folder. Dispose writes what is queued, waiting at most the time given, then stops the thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/diagnostics/LogMessage.h"
#include "game/diagnostics/LoggerFileAppender.h"

namespace game::LoggerFile {

struct LogFileLimits {
  size_t maxFileBytes = 4u << 20;
  size_t keptFiles = 5;
};

class LoggerFileWriter {
 public:
  static constexpr const char* DateFormat = "yyyy-MM-dd HH-mm-ss";
  static constexpr const char* MessageFormat = "{0:dd/MM/yyyy HH:mm:ss:ffff} [{1}]: {2}\r";
  // In characters (UTF-8 code points); a longer text is replaced by a notice with its preview.
  static constexpr int32_t MAX_MESSAGE_LENGHT = 3500;
  static constexpr std::chrono::milliseconds RETRY_DELAY{5};
  static constexpr std::chrono::milliseconds IDLE_WAIT{500};
  static constexpr std::chrono::milliseconds DISPOSE_WAIT{2000};
  static constexpr size_t DEADLINE_CHECK_EVERY = 256;

  LoggerFileWriter(std::string folder, std::string productName, LogFileLimits limits = {});
  ~LoggerFileWriter();
  LoggerFileWriter(const LoggerFileWriter&) = delete;
  LoggerFileWriter& operator=(const LoggerFileWriter&) = delete;

  // Queues a message; from any thread, never throws.
  void Write(LogMessage message) noexcept;
  // Every message queued before the call is written, unless `wait` passes first; then the
  // thread stops. Messages written after it are dropped.
  void Dispose(std::chrono::milliseconds wait = DISPOSE_WAIT);

  // The file now written (it changes when the size limit starts a new one).
  std::string FilePath() const;
  // Messages dropped because Dispose's wait ran out.
  size_t Dropped() const;

  // The file entry of a message.
  static std::string FormatEntry(const LogMessage& message);
  // The file name's start time.
  static std::string FormatStartTime(std::chrono::system_clock::time_point time);

 private:
  void WorkLoop();
  // False when Dispose's wait has run out before the message was written.
  bool AppendWithRetry(const LogMessage& message, size_t index);
  bool PastDisposeDeadline() const;
  void StartNextFile();
  void RemoveOldFiles() const;

  const std::string _folder;
  const std::string _productName;
  const LogFileLimits _limits;
  const std::string _startTime;
  std::string _filePath;  // the writer thread's; read by others under _mutex
  int _part = 1;
  size_t _fileBytes = 0;
  std::unique_ptr<LoggerFileAppender> _appender;

  mutable std::mutex _mutex;
  std::condition_variable _mre;
  std::vector<LogMessage> _messages;  // under _mutex
  bool _disposing = false;            // under _mutex
  std::chrono::steady_clock::time_point _disposeDeadline;
  size_t _dropped = 0;  // under _mutex
  std::thread _workThread;
};

}  // namespace game::LoggerFile
