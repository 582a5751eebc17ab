#pragma once
// What tells one build of the program from another: the linker's build identifier of the running
// executable, which changes with any change to its code. The remembered content check is kept per
// build, since a new build may read content differently.

#include <string>

namespace app {

// The build identifier in hexadecimal; empty when the executable carries none.
std::string ProgramIdentity();

}  // namespace app
