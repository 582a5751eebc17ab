#pragma once
// The file operations the saving of a record is made of, one call per step, behind an interface
// so that a test can stop the sequence at any step the way a crash would. The system layer does
// them with POSIX calls on the real file system.

#include <optional>
#include <string>

#include "engine/Files.h"

namespace engine {

class FileLayer {
 public:
  virtual ~FileLayer() = default;

  // Creates `path` as a new file (a temporary's name: whatever is already there, a link
  // included, is removed with a warning, never written through), writes the bytes, syncs them to
  // disk and closes it. Nothing on success; what failed otherwise (a part-written file may be
  // left).
  virtual std::optional<std::string> WriteSynced(const std::string& path, const void* data,
                                                 size_t size) = 0;
  // Renames `from` over `to` in one step.
  virtual std::optional<std::string> Rename(const std::string& from, const std::string& to) = 0;
  // Makes the folder's entries (renames) durable.
  virtual void SyncFolder(const std::string& folder) = 0;
  // As ReadFileWithin.
  virtual FileRead Read(const std::string& path, size_t cap) = 0;
  virtual bool Exists(const std::string& path) = 0;
  virtual void Remove(const std::string& path) = 0;

  // The real file system.
  static FileLayer& System();
  // The layer the game's saved records go through in the current world: the system's, unless
  // another was put in its place (a test that takes a copy of the folder at every step of a
  // save, as a kill at that step would leave it). Null puts the system's back.
  static FileLayer& ForSaves();
  static void UseForSaves(FileLayer* layer);
};

// The name a save writes its bytes to before renaming them over `path`: "<path>.tmp<pid>.<n>",
// unique within the process.
std::string TemporaryPathFor(const std::string& path);
// The same name written into `out`, which allocates nothing when it has room for the path and
// TEMPORARY_SUFFIX_ROOM characters more.
void TemporaryPathFor(const std::string& path, std::string& out);
inline constexpr size_t TEMPORARY_SUFFIX_ROOM = 32;  // ".tmp", a pid, ".", a counter
// Removes the temporaries (names as above: files, or links to anywhere or nowhere) that a process
// killed while saving left in the folder, or that were planted there. Only safe while this
// process holds the folder's lock; returns how many went.
int RemoveLeftoverTemporaries(const std::string& folder);

}  // namespace engine
