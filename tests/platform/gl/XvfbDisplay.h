#pragma once
// A private X server for the tests that open a real window: Xvfb started on a free display
// (it reports the number once it accepts clients, so nothing waits on the clock), used through
// DISPLAY, and stopped with the object. Tests skip with a message when Xvfb is not installed.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace testing_support {

class XvfbDisplay {
 public:
  static bool Installed() { return Find().has_value(); }

  XvfbDisplay() {
    const auto program = Find();
    if (!program) return;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The server goes with the test process, even when that one crashes.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(pipeEnds[0]);
      const std::string fd = std::to_string(pipeEnds[1]);
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDERR_FILENO);
      execl(program->c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
            "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeEnds[1]);
    // Xvfb writes its display number when it is ready: this read is the start-up wait.
    std::string number;
    char c;
    while (pid_ > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    // No sound card on a test machine; SDL's dummy driver keeps the mixer quiet about it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  ~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool ready() const { return !display_.empty(); }

 private:
  static std::optional<std::string> Find() {
    for (const char* candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
      if (access(candidate, X_OK) == 0) return candidate;
    }
    return std::nullopt;
  }

  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace testing_support
