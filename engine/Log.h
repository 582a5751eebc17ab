#pragma once
// The debug log: info, warning and error lines, mirrored to stderr and to any-thread listeners.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error };

const char* LogTypeName(LogType type);

class Debug {
 public:
  // Called on the thread that logged, under the log's lock: keep it short.
  using Listener = std::function<void(LogType type, std::string_view message)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogType type, std::string_view message);

  // Returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Lines of level Error since the process started.
  static int64_t ErrorCount();
  // Those logged on this thread while its current world was current (or before the first world
  // of the thread, which adopts them): one game's own errors, which the headless summary reports.
  static int64_t WorldErrorCount();

  // Whether lines are echoed to stderr (on by default; tests that provoke errors may mute them).
  static void SetEcho(bool echo);
};

}  // namespace engine
