#pragma once
// The debug log: info, warning and error lines, mirrored to stderr and to listeners.
//
// The log is one per game: its listeners, its mutes and its count of errors belong to the
// current world (see WorldLocal.h), so two games in one process, on two threads or stepped in
// turn on one, never hear each other's lines. Listeners are called on the thread that logged,
// while the line's world is current there.
//
// A line logged with no world current on its thread goes to that thread's own store of per-world
// values. On the thread that builds a game, before its world exists (the program's start-up, a
// test's set-up), the first world made there takes that store over: its listeners and mutes stay,
// and the errors count in that game's summary. On a worker thread, which never has a world, the
// line reaches stderr (and listeners added on that thread) but no game: work done for a game
// hands what it has to say back to the game's thread to log there (as the desktop pinger does).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

const char* LogTypeName(LogType type);

class Debug {
 public:
  using Listener = std::function<void(LogType type, std::string_view message)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogType type, std::string_view message);
  // An exception that stopped some work: two lines of level Exception, the message and then
  // where it was thrown. Counts as one error.
  static void LogException(std::string_view message, std::string_view stackTrace);

  // The current game's lines reach `listener` until the subscription goes.
  [[nodiscard]] static Subscription AddListener(Listener listener);

  // Lines of level Error, and exceptions, logged in the current game: the headless summary's `errors`.
  static int64_t ErrorCount();

  // The current game's lines stay off stderr while the subscription is held (tests that provoke
  // errors, fuzz targets, benchmarks).
  [[nodiscard]] static Subscription MuteEcho();
};

}  // namespace engine
