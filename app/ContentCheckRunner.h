#pragma once
// brickfire --check-content [DIR]: the start-up check of the content folder, run alone.

#include <string>

namespace app {

// Lists each fault on stderr and a one-line result on stdout; 0 when the content is sound, 1
// otherwise. An empty folder name means the game's own content folder.
int RunContentCheck(const std::string& folder);

}  // namespace app
