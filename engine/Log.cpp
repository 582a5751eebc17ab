/*
 * Sends messages to standard error and to listeners, and counts errors. Each entry point reaches
 * the same log state through TheLog. Muting stops only the echo: listeners and the count go on as
 * before.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/WorldLocal.h"

namespace engine {
namespace {

// One game's log.
struct GameLog {
  Event<LogType, std::string_view> listeners;
  Event<> mutes;  // one subscriber for each MuteEcho held
  int64_t errors = 0;
};

GameLog& TheLog() {
  static WorldLocal<GameLog> log;
  return *log;
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log:
      return "info";
    case LogType::Warning:
      return "warning";
    case LogType::Error:
      return "error";
    case LogType::Exception:
      return "exception";
  }
  return "info";
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
  GameLog& log = TheLog();
  // Counted before listeners run, so one that reads ErrorCount sees this error included.
  if (type == LogType::Error) ++log.errors;
  if (log.mutes.SubscriberCount() == 0) {
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()),
                 message.data());
  }
  log.listeners.Raise(type, message);
}

void Debug::LogException(std::string_view message, std::string_view stackTrace) {
  // One exception counts once, though its message and stack trace go out as two entries.
  ++TheLog().errors;
  for (const std::string_view line : {message, stackTrace}) {
    GameLog& log = TheLog();
    if (log.mutes.SubscriberCount() == 0) {
      std::fprintf(stderr, "[exception] %.*s\n", static_cast<int>(line.size()), line.data());
    }
    log.listeners.Raise(LogType::Exception, line);
  }
}

Subscription Debug::AddListener(Listener listener) {
  return TheLog().listeners.Subscribe(std::move(listener));
}

int64_t Debug::ErrorCount() { return TheLog().errors; }

Subscription Debug::MuteEcho() {
  // The handler does nothing; only its presence counts. With two mutes held, releasing one leaves
  // a count of 1 and the echo stays off.
  return TheLog().mutes.Subscribe([] {});
}

}  // namespace engine
