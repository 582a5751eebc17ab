#pragma once
// `brickfire events`: the analytics events recorded in a data folder (analytics.jsonl after its
// rotated files, oldest first) as a table of time, event and parameters, or with --json the
// recorded lines as they are; with --follow it then prints each new line as a running game
// writes it, across rotations, until stopped. A damaged line is shown as such (in the table; on
// the error stream with --json, so the output stays JSON lines) and skipped, never fatal.
//
// The files are read as plain files only, a line at most MAX_LINE bytes: a pipe or device in a
// file's place is refused without waiting on it, and a longer line counts as damaged.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {

inline constexpr size_t MAX_LINE = 64 * 1024;

// The recorded files of `folder`, oldest first: analytics.N.jsonl ... analytics.1.jsonl, then
// analytics.jsonl, those that exist.
std::vector<std::string> AnalyticsFilesOldestFirst(const std::string& folder);

// Prints what the options ask for the folder; with follow, polls every `pollSeconds` until
// `stop` says so. 0, or 1 when the folder cannot be read at all.
int PrintEvents(const EventsOptions& options, const std::string& folder, std::ostream& out,
                std::ostream& err, const std::function<bool()>& stop, double pollSeconds = 0.25);

// The command: the folder of --data-dir or the user's, until Ctrl-C with --follow.
int RunEvents(const EventsOptions& options);

}  // namespace app
