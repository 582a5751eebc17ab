/*
 * Reads whole files up to a size limit and replaces whole files through a temporary. The public
 * readers share one bounded read and differ only in how much of a failure they pass on. A write
 * goes through the system file layer in a fixed order: synced temporary, rename over the target,
 * folder sync. The remaining helpers use error codes, so a file system error comes back as a
 * result.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/FileLayer.h"

namespace engine {

namespace {

// The bounded read into either kind of container, so that text is read as text and not copied.
// Nothing on success; else the outcome and why, and `data` is left empty.
template <class Container>
std::optional<std::pair<FileRead::Outcome, std::string>> ReadWithin(const std::string& path,
                                                                    size_t cap, Container& data) {
  using Outcome = FileRead::Outcome;
  // Without blocking: opening a pipe for reading would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is an outcome of its own with no text, so callers can tell it from one that
    // exists but cannot be opened.
    if (errno == ENOENT) return std::pair(Outcome::Missing, std::string());
    return std::pair(Outcome::Unreadable,
                     std::string("it cannot be opened: ") + std::strerror(errno));
  }
  const auto tooLarge = [cap](uintmax_t size) {
    return "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(cap) +
           " a file of its kind may hold";
  };
  std::string error;
  struct stat status {};
  // Examines the open descriptor and not the path, so the checks hold for the very file that is
  // read below.
  if (::fstat(fd, &status) != 0) {
    error = std::string("it cannot be examined: ") + std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    error = "it is not a plain file";
  } else if (static_cast<uintmax_t>(status.st_size) > cap) {
    error = tooLarge(static_cast<uintmax_t>(status.st_size));
  } else {
    // Up to one byte past the cap, as the file may grow while it is read.
    data.resize(std::min(static_cast<size_t>(status.st_size), cap) + 1);
    size_t filled = 0;
    while (true) {
      // The spare byte lets an unchanged file reach its end without growing the buffer. With a cap
      // of 10, a file of 10 bytes gets a buffer of 11: one read gives 10, the next gives 0. Had it
      // grown to 12, all 11 would fill and the loop stops here.
      if (filled == data.size()) {
        if (data.size() > cap) break;
        data.resize(std::min(data.size() * 2, cap + 1));
      }
      const ssize_t got = ::read(fd, data.data() + filled, data.size() - filled);
      // A signal interrupted the read before any byte arrived; `filled` is unchanged, so the same
      // read is simply repeated.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = std::string("it cannot be read: ") + std::strerror(errno);
        break;
      }
      if (got == 0) break;
      filled += static_cast<size_t>(got);
    }
    // For a file that grew, the size reported is what was read, at most cap + 1, not its full
    // length.
    if (error.empty() && filled > cap) error = tooLarge(filled);
    data.resize(error.empty() ? filled : 0);
  }
  ::close(fd);
  if (error.empty()) return std::nullopt;
  data = {};
  return std::pair(Outcome::Unreadable, std::move(error));
}

}  // namespace

FileRead ReadFileWithin(const std::string& path, size_t cap) {
  FileRead read;
  if (auto failed = ReadWithin(path, cap, read.bytes)) {
    read.outcome = failed->first;
    read.error = std::move(failed->second);
  } else {
    read.outcome = FileRead::Outcome::Read;
  }
  return read;
}

std::optional<Bytes> ReadFileBytes(const std::string& path, size_t cap) {
  Bytes bytes;
  // A returned value means failure here. Missing and unreadable both become nothing, while an
  // empty file gives an empty list.
  if (ReadWithin(path, cap, bytes)) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadFileText(const std::string& path, size_t cap) {
  std::string text;
  if (ReadWithin(path, cap, text)) return std::nullopt;
  return text;
}

AtomicFile::AtomicFile(std::string path)
    : _path(std::move(path)), _folder(std::filesystem::path(_path).parent_path().string()) {
  _temporary.reserve(_path.size() + TEMPORARY_SUFFIX_ROOM);
}

std::optional<std::string> AtomicFile::Write(const void* data, size_t size) {
  FileLayer& files = FileLayer::System();
  TemporaryPathFor(_path, _temporary);
  std::optional<std::string> error = files.WriteSynced(_temporary, data, size);
  // Renamed only after the bytes are synced; otherwise a crash could leave the final name on
  // incomplete content.
  if (!error) error = files.Rename(_temporary, _path);
  if (error) {
    // Needed after a failed write too, since that may leave a part-written file.
    files.Remove(_temporary);
    return error;
  }
  // The rename itself is durable only once the folder's entry is on disk.
  files.SyncFolder(_folder);
  return std::nullopt;
}

std::optional<std::string> WriteFileAtomically(const std::string& path, const void* data,
                                               size_t size) {
  return AtomicFile(path).Write(data, size);
}

std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& text) {
  return WriteFileAtomically(path, text.data(), text.size());
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool CreateDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // Asks for the end state, so a folder that was already there counts as success and a plain file
  // in its place does not.
  return std::filesystem::is_directory(path, error);
}

bool DeleteFile(const std::string& path) {
  std::error_code error;
  // Removing a path that does not exist sets no error, so that case returns true.
  std::filesystem::remove(path, error);
  return !error;
}

}  // namespace engine
