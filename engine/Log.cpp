/*
 * Sends each message to stderr and then to the listeners, with one lock over the output, the
 * listener list and the echo switch. That state and one error count are shared by the whole
 * process, while a second error count is kept per world. Errors are counted whether or not echo is
 * on.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/WorldLocal.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Debug::Listener>> listeners;
  int nextId = 1;
  bool echo = true;
};

LogState& TheLog() {
  static LogState state;
  return state;
}

// Atomic because Write raises it outside the log's lock, on whichever thread logs.
std::atomic<int64_t> errorCount{0};

int64_t& WorldErrors() {
  static WorldLocal<int64_t> errors;
  return *errors;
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
  }
  return "info";
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
  if (type == LogType::Error) {
    ++errorCount;
    ++WorldErrors();
  }
  LogState& state = TheLog();
  std::lock_guard lock(state.mutex);
  if (state.echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()),
                 message.data());
  }
  // The mutex is held here and is not recursive, so a listener must not itself log, or add or
  // remove listeners.
  for (auto& [id, listener] : state.listeners) listener(type, message);
}

int Debug::AddListener(Listener listener) {
  LogState& state = TheLog();
  std::lock_guard lock(state.mutex);
  // Ids count up, so a removed listener's id is not handed to a later one.
  int id = state.nextId++;
  state.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Debug::RemoveListener(int id) {
  LogState& state = TheLog();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

int64_t Debug::ErrorCount() { return errorCount.load(); }
int64_t Debug::WorldErrorCount() { return WorldErrors(); }

void Debug::SetEcho(bool echo) {
  LogState& state = TheLog();
  std::lock_guard lock(state.mutex);
  state.echo = echo;
}

}  // namespace engine
