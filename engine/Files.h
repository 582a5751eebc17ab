#pragma once
// Bounded whole-file reads and crash-safe whole-file writes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

// The most a file from outside the program may hold, by kind: anything larger is damaged, and is
// never read whole (a link to a device, or a file grown by a fault, would take all memory).
inline constexpr size_t SAVED_FILE_CAP = size_t{1} << 20;     // saves, backups, preferences
inline constexpr size_t CONTENT_FILE_CAP = size_t{16} << 20;  // a scene, prefab or settings file

struct FileRead {
  enum class Outcome { Read, Missing, Unreadable };
  Outcome outcome = Outcome::Missing;
  Bytes bytes;        // when Read
  std::string error;  // when Unreadable: why
};

// Reads a plain file of at most `cap` bytes. A pipe, device or folder in its place is refused
// without waiting on it, and a larger file is refused after reading no more than `cap` + 1 bytes.
FileRead ReadFileWithin(const std::string& path, size_t cap);
// The same, as bytes or text; nothing when the file is missing or refused.
std::optional<Bytes> ReadFileBytes(const std::string& path, size_t cap = CONTENT_FILE_CAP);
std::optional<std::string> ReadFileText(const std::string& path, size_t cap = CONTENT_FILE_CAP);

// Replaces the file at `path` so that at every moment the folder holds either the old or the new
// content: the bytes go to a temporary file beside it, are flushed and fsynced, and the temporary
// file is renamed over the old one. On failure the old file is untouched, the temporary file is
// removed and the returned text says what failed; on success it returns nothing.
std::optional<std::string> WriteFileAtomically(const std::string& path, const void* data,
                                               size_t size);
std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& text);

// One file replaced again and again as above (a settings file saved on every change): the names
// of its temporary file and of its folder are made once, so a write allocates nothing unless it
// fails.
class AtomicFile {
 public:
  explicit AtomicFile(std::string path);

  const std::string& path() const { return _path; }
  // As WriteFileAtomically.
  std::optional<std::string> Write(const void* data, size_t size);

 private:
  std::string _path;
  std::string _folder;
  std::string _temporary;  // rewritten in place for each write
};

bool FileExists(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool CreateDirectories(const std::string& path);
// Deletes the file if it exists; true unless deleting failed.
bool DeleteFile(const std::string& path);

}  // namespace engine
