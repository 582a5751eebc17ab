#pragma once
// One line of the debug log on its way to the log file: its text, its level and when it was
// logged (UTC).

#include <chrono>
#include <cstdint>
#include <string>

namespace game::LoggerFile {

enum class LogMessageType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogMessageTypeName(LogMessageType type);

struct LogMessage {
  LogMessage(std::string message, LogMessageType type)
      : Message(std::move(message)), Type(type), Time(std::chrono::system_clock::now()) {}
  LogMessage(std::string message, LogMessageType type, std::chrono::system_clock::time_point time)
      : Message(std::move(message)), Type(type), Time(time) {}

  std::string Message;
  LogMessageType Type;
  std::chrono::system_clock::time_point Time;
};

}  // namespace game::LoggerFile
