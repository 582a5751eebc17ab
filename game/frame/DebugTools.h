#pragma once
// Whether the development tools are on: the tuning panels, the development keys (a false boss
// warning, killing the boss) and the file logger that content may start. Off in every build
// unless the program is started with --debug, so no player meets them. One per world.

namespace game {

class DebugTools {
 public:
  static bool Enabled();
  static void SetEnabled(bool enabled);
};

}  // namespace game
