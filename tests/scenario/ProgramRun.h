#pragma once
// Runs the real program, as a player's shell would, and hands back what it printed on standard
// output (standard error is dropped) with its exit code.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/TestSupport.h"

namespace scenario {

struct ProgramRun {
  int exitCode;
  std::string output;
};

inline ProgramRun Brickfire(const std::string& arguments) {
  const std::string command = std::string(BRICKFIRE_BINARY) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A headless run on a fresh data folder of its own: its summary line.
inline std::string PlayHeadless(const std::string& arguments) {
  testing_support::TempFolder data;
  return Brickfire(arguments + " --data-dir " + data.path()).output;
}

}  // namespace scenario
