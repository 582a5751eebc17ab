#pragma once
// Runs the real program, as a player's shell would, and hands back what it printed on standard
// output (standard error is dropped unless asked for) with its exit code.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine/Files.h"
#include "tests/support/TestSupport.h"

namespace scenario {

struct ProgramRun {
  int exitCode;
  std::string output;
};

// `environment` goes before the command ("BRICKFIRE_CONTENT=..."); with `withErrors` the output
// holds what the program wrote to standard error too.
inline ProgramRun Brickfire(const std::string& arguments, bool withErrors = false,
                            const std::string& environment = "") {
  const std::string command = environment + " " + std::string(BRICKFIRE_BINARY) + " " +
                              arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A data folder whose player accepted the privacy policy on an earlier start: no consent panel
// holds back the game scene (two seconds of the start-up scene, then a few frames of loading).
inline void AcceptConsent(const testing_support::TempFolder& data) {
  engine::WriteFileAtomically(data / "Preferences.json", std::string("{\"PrivacyPolicyAccept\": 1}"));
}

// A headless run on a fresh data folder of its own: its summary line.
inline std::string PlayHeadless(const std::string& arguments) {
  testing_support::TempFolder data;
  return Brickfire(arguments + " --data-dir " + data.path()).output;
}

}  // namespace scenario
