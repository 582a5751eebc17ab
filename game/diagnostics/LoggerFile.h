#pragma once
// The file logger: once started, every line of the current game's debug log, from any thread,
// is copied into a log file in the data folder's Logs/ (see LoggerFileWriter.h for the file and
// its entries). A log call costs a queue insertion; one background thread writes the file.
//
// Started by --log-file, or by LoggerDebugStarter where content asks for it with the development
// tools on; it stops with the game (its world), writing what is still queued first.

#include <string>

#include "game/diagnostics/LoggerFileWriter.h"

namespace game::LoggerFile {

class Logger {
 public:
  // Starts the logger; a second start without Dispose warns and changes nothing.
  static void Initialization(LogFileLimits limits = {});
  // Stops it once what is queued is written (within the writer's wait).
  static void Dispose();
  static bool IsInit();
  // The data folder's Logs/, where the files go.
  static std::string WorkDirectory();
  // The running writer; null when not started.
  static LoggerFileWriter* Writer();
};

}  // namespace game::LoggerFile
