#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

// Reads the whole file; nothing when it cannot be opened or read.
std::optional<Bytes> ReadFileBytes(const std::string& path);
std::optional<std::string> ReadFileText(const std::string& path);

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
