/*
 * Moves log messages from any thread into size-limited files through one background thread. Write
 * shortens an overlong text and queues it; WorkLoop swaps the whole queue out and passes each
 * message to AppendWithRetry, which formats it, turns to a new file when the current one is full,
 * and repeats until the append succeeds or the dispose deadline has passed. The mutex guards the
 * queue, the dispose state, the drop count and changes of the path, while the appender and the
 * byte count are used by the writer thread alone.
 */
#include "game/diagnostics/LoggerFileWriter.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace game::LoggerFile {
namespace {

// The writer only keeps up with the game; it must never take the game's time.
constexpr int WRITER_NICENESS = 10;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
size_t CodePointCount(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  }));
}

// The first `count` code points of the text, never a part of one.
std::string_view FirstCodePoints(std::string_view text, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) continue;
    // Cuts at the lead byte after the last wanted code point, so that one keeps all its bytes: two
    // code points of "aéb" give three bytes.
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

std::tm UtcTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return utc;
}

}  // namespace

const char* LogMessageTypeName(LogMessageType type) {
  switch (type) {
    case LogMessageType::Error:
      return "Error";
    case LogMessageType::Assert:
      return "Assert";
    case LogMessageType::Warning:
      return "Warning";
    case LogMessageType::Log:
      return "Log";
    case LogMessageType::Exception:
      return "Exception";
  }
  return "Log";
}

LoggerFileWriter::LoggerFileWriter(std::string folder, std::string productName,
                                   LogFileLimits limits)
    : _folder(std::move(folder)),
      _productName(std::move(productName)),
      _limits(limits),
      _startTime(FormatStartTime(std::chrono::system_clock::now())) {
  _filePath = _folder + "/" + _productName + " (" + _startTime + ").log";
  RemoveOldFiles();
  // Started last, because the thread uses the path and the other members at once.
  _workThread = std::thread([this] { WorkLoop(); });
}

LoggerFileWriter::~LoggerFileWriter() {
  Dispose();
}

std::string LoggerFileWriter::FormatStartTime(std::chrono::system_clock::time_point time) {
  const std::tm utc = UtcTime(time);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &utc);
  return text;
}

std::string LoggerFileWriter::FormatEntry(const LogMessage& message) {
  const std::tm utc = UtcTime(message.Time);
  const auto sinceSecond = message.Time.time_since_epoch() % std::chrono::seconds(1);
  // The fraction is in ten-thousandths of a second: 123456 microseconds give 1234.
  const auto tenThousandths =
      std::chrono::duration_cast<std::chrono::microseconds>(sinceSecond).count() / 100;
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d %02d:%02d:%02d:%04d", utc.tm_mday,
                utc.tm_mon + 1, utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(tenThousandths));
  std::string entry;
  entry.reserve(message.Message.size() + 48);
  entry.append(stamp).append(" [").append(LogMessageTypeName(message.Type)).append("]: ");
  entry.append(message.Message).push_back('\r');
  return entry;
}

void LoggerFileWriter::Write(LogMessage message) noexcept {
  try {
    const size_t length = CodePointCount(message.Message);
    if (length > static_cast<size_t>(MAX_MESSAGE_LENGHT)) {
      message.Message = "Message is to long " + std::to_string(length) + ". Preview: " +
                        std::string(FirstCodePoints(message.Message, MAX_MESSAGE_LENGHT));
    }
    {
      const std::lock_guard lock(_mutex);
      // Checked under the same lock as the push, so nothing joins the queue once disposing has
      // begun.
      if (_disposing) {
        ++_dropped;
        return;
      }
      _messages.push_back(std::move(message));
    }
    _mre.notify_one();
  } catch (...) {
    // Logging must never fail the caller; a message that could not be queued is lost.
  }
}

void LoggerFileWriter::Dispose(std::chrono::milliseconds wait) {
  {
    const std::lock_guard lock(_mutex);
    // Only the first call sets the deadline; a later one, such as the destructor's, cannot extend
    // it.
    if (!_disposing) {
      _disposing = true;
      _disposeDeadline = std::chrono::steady_clock::now() + wait;
    }
  }
  _mre.notify_one();
  if (_workThread.joinable()) _workThread.join();
}

std::string LoggerFileWriter::FilePath() const {
  const std::lock_guard lock(_mutex);
  return _filePath;
}

size_t LoggerFileWriter::Dropped() const {
  const std::lock_guard lock(_mutex);
  return _dropped;
}

void LoggerFileWriter::WorkLoop() {
#ifdef SYS_gettid  // the web build has no thread ids to lower
  // On Linux a thread id here lowers this thread alone, not the whole process.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), WRITER_NICENESS);
#endif
  std::vector<LogMessage> batch;
  std::unique_lock lock(_mutex);
  while (true) {
    _mre.wait_for(lock, IDLE_WAIT, [this] { return !_messages.empty() || _disposing; });
    if (_messages.empty()) {
      // Reached only with an empty queue, so messages queued before Dispose are still taken up
      // first.
      if (_disposing) return;
      continue;
    }
    batch.swap(_messages);
    // The lock must be released before appending: file work would hold up Write, and the calls
    // below lock the same mutex, which is not recursive.
    lock.unlock();
    size_t written = 0;
    while (written < batch.size() && AppendWithRetry(batch[written], written)) ++written;
    lock.lock();
    // With 10 in the batch, 4 written and 3 more queued, 6 + 3 = 9 are counted as dropped.
    if (written < batch.size()) {
      // Disposing, and the wait ran out: what is left goes.
      _dropped += batch.size() - written + _messages.size();
      _messages.clear();
      return;
    }
    batch.clear();
  }
}

bool LoggerFileWriter::PastDisposeDeadline() const {
  const std::lock_guard lock(_mutex);
  return _disposing && std::chrono::steady_clock::now() > _disposeDeadline;
}

bool LoggerFileWriter::AppendWithRetry(const LogMessage& message, size_t index) {
  // A long queue is written well within the wait; the clock is read now and then only.
  if (index % DEADLINE_CHECK_EVERY == DEADLINE_CHECK_EVERY - 1 && PastDisposeDeadline()) {
    return false;
  }
  const std::string entry = FormatEntry(message);
  // An entry larger than the limit still goes into an empty file, since starting another would not
  // make it fit.
  if (_fileBytes > 0 && _fileBytes + entry.size() > _limits.maxFileBytes) StartNextFile();
  while (true) {
    // After a change of path the old appender is replaced, and its destructor closes the finished
    // file.
    if (!_appender || _appender->FileName != _filePath) {
      _appender = std::make_unique<LoggerFileAppender>(_filePath);
    }
    if (_appender->Append(entry)) {
      _fileBytes += entry.size();
      return true;
    }
    // Until Dispose is called there is no deadline, so a failing append is retried indefinitely
    // and later messages wait behind it, which keeps their order.
    if (PastDisposeDeadline()) return false;
    std::this_thread::sleep_for(RETRY_DELAY);
  }
}

void LoggerFileWriter::StartNextFile() {
  ++_part;
  {
    const std::lock_guard lock(_mutex);
    _filePath =
        _folder + "/" + _productName + " (" + _startTime + ") " + std::to_string(_part) + ".log";
  }
  _fileBytes = 0;
  RemoveOldFiles();
}

void LoggerFileWriter::RemoveOldFiles() const {
  namespace fs = std::filesystem;
  struct LogFile {
    fs::file_time_type time;
    fs::path path;
  };
  std::vector<LogFile> files;
  const std::string prefix = _productName + " (";
  std::error_code error;
  for (fs::directory_iterator it(_folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || name.size() < 4 || name.substr(name.size() - 4) != ".log") {
      continue;
    }
    // The current file is left out here because it is counted separately below and must never be
    // removed.
    if (!it->is_regular_file(error) || it->path().string() == _filePath) continue;
    files.push_back({it->last_write_time(error), it->path()});
  }
  // The file about to be written counts as the newest.
  const size_t keepOthers = _limits.keptFiles > 0 ? _limits.keptFiles - 1 : 0;
  if (files.size() <= keepOthers) return;
  std::sort(files.begin(), files.end(), [](const LogFile& a, const LogFile& b) {
    return a.time != b.time ? a.time < b.time : a.path < b.path;
  });
  // Goes from the oldest up: with keptFiles 5 and 7 other files, keepOthers is 4 and indexes 0 to
  // 2 are removed.
  for (size_t i = 0; i + keepOthers < files.size(); ++i) fs::remove(files[i].path, error);
}

}  // namespace game::LoggerFile
