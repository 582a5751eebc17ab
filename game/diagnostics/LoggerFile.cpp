#include "game/diagnostics/LoggerFile.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/WorldLocal.h"

namespace game::LoggerFile {
namespace {

struct LoggerState {
  // The writer outlives the subscription: a line logged while it goes finds no listener.
  std::unique_ptr<LoggerFileWriter> _writer;
  engine::Subscription _receiver;
  bool isInit = false;

  ~LoggerState() {
    _receiver.Reset();
    _writer.reset();
  }
};

LoggerState& TheLogger() {
  static engine::WorldLocal<LoggerState> state;
  return *state;
}

LogMessageType TypeOf(engine::LogType type) {
  switch (type) {
    case engine::LogType::Log:
      return LogMessageType::Log;
    case engine::LogType::Warning:
      return LogMessageType::Warning;
    case engine::LogType::Error:
      return LogMessageType::Error;
    case engine::LogType::Exception:
      return LogMessageType::Exception;
  }
  return LogMessageType::Log;
}

}  // namespace

void Logger::Initialization(LogFileLimits limits) {
  LoggerState& logger = TheLogger();
  if (logger.isInit) {
    engine::Debug::LogWarning("Logger. Initialization already done!");
    return;
  }
  const std::string folder = WorkDirectory();
  if (!engine::CreateDirectories(folder)) {
    engine::Debug::LogError("Logger. Cannot create the log folder " + folder);
    return;
  }
  logger._writer =
      std::make_unique<LoggerFileWriter>(folder, engine::Application::productName(), limits);
  // The log hands an exception over as two lines of level Exception, the message and then where
  // it was thrown, so each line is one entry.
  logger._receiver = engine::Debug::AddListener(
      [writer = logger._writer.get()](engine::LogType type, std::string_view message) {
        writer->Write(LogMessage(std::string(message), TypeOf(type)));
      });
  logger.isInit = true;
}

void Logger::Dispose() {
  LoggerState& logger = TheLogger();
  logger._receiver.Reset();
  logger._writer.reset();
  logger.isInit = false;
}

bool Logger::IsInit() {
  return TheLogger().isInit;
}

std::string Logger::WorkDirectory() {
  return engine::Application::persistentDataPath() + "/Logs";
}

LoggerFileWriter* Logger::Writer() {
  return TheLogger()._writer.get();
}

}  // namespace game::LoggerFile
