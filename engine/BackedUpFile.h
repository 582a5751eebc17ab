#pragma once
// A file that keeps its previous good content beside it as "<path>.bak", and the set-aside copies
// of damaged files.
//
// Saving writes the new bytes to a temporary file and syncs them, renames the file over the
// backup, renames the temporary over the file and syncs the folder. After a crash at any instant
// the file holds the new or the last content, or it is missing and the backup holds the last
// content; the backup holds the last or the one before it.

#include <optional>
#include <string>

#include "engine/FileLayer.h"

namespace engine {

// At most this many damaged copies of one file are kept; the oldest goes to make room.
inline constexpr int MAX_DAMAGED_KEPT = 5;

std::string BackupPathFor(const std::string& path);

// What is at the path before a save: a good record, which becomes the backup, or a damaged one
// that could not be set aside, which is overwritten so that it never replaces a good backup.
enum class CurrentFile { Good, Damaged };

// Nothing on success, else what failed; the file and its backup are then as they were, or the
// backup already holds the last content (see above). A failure to make the backup is logged as a
// warning and does not stop the new content from being saved.
std::optional<std::string> SaveWithBackup(const std::string& path, const void* data, size_t size,
                                          FileLayer& files = FileLayer::System(),
                                          CurrentFile current = CurrentFile::Good);

// Moves a damaged file aside as "<path>.damaged", then "<path>.damaged.2", ".3" and so on up to
// MAX_DAMAGED_KEPT, never over an earlier copy; the numbers go in order of age, and when all are
// taken the oldest is removed and the others move down one. Returns the new name; nothing when
// the rename failed, in which case the file stays where it was.
std::optional<std::string> SetAsideDamaged(const std::string& path,
                                           FileLayer& files = FileLayer::System());

}  // namespace engine
