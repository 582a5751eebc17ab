#pragma once
// The silent trace channel: the ad code and a few screens trace through it, and tracing is off,
// so every call accepts its message and writes nothing.

#include <string_view>

namespace engine {

class DebugLogger {
 public:
  static void Log(std::string_view) {}
  static void LogWarning(std::string_view) {}
  static void LogError(std::string_view) {}
  template <class... Args>
  static void LogFormat(std::string_view, const Args&...) {}
  template <class... Args>
  static void LogWarningFormat(std::string_view, const Args&...) {}
  template <class... Args>
  static void LogErrorFormat(std::string_view, const Args&...) {}
};

}  // namespace engine
