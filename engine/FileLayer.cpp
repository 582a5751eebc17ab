#include "engine/FileLayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/Log.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

// Reads errno itself, so it must run before another call can change it.
std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked: if 4 of 10 go out, the next pass sends the remaining
    // 6.
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// A file that did not exist: never one already there, nor the target of a link in its place.
int CreateNew(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

class SystemFileLayer : public FileLayer {
 public:
  std::optional<std::string> WriteSynced(const std::string& path, const void* data,
                                         size_t size) override {
    int fd = CreateNew(path);
    if (fd < 0 && errno == EEXIST) {
      // A temporary's name is this process's own, so whatever holds it is a leftover of an
      // earlier process with the same pid or was planted there, a link perhaps: it goes (a link
      // is unlinked, never followed) and the file is made anew.
      Debug::LogWarning("Removed " + path + ", which was in the place of a new temporary file");
      ::unlink(path.c_str());
      fd = CreateNew(path);
    }
    if (fd < 0) return ErrnoText("cannot create", path);
    std::optional<std::string> error;
    if (!WriteAll(fd, static_cast<const uint8_t*>(data), size)) {
      error = ErrnoText("cannot write", path);
    } else if (::fsync(fd) != 0) {
      error = ErrnoText("cannot sync", path);
    }
    if (::close(fd) != 0 && !error) error = ErrnoText("cannot close", path);
    return error;
  }

  std::optional<std::string> Rename(const std::string& from, const std::string& to) override {
    if (std::rename(from.c_str(), to.c_str()) != 0) return ErrnoText("cannot replace", to);
    return std::nullopt;
  }

  void SyncFolder(const std::string& folder) override {
    // A path without a slash has an empty folder, which here means the current directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }

  FileRead Read(const std::string& path, size_t cap) override { return ReadFileWithin(path, cap); }

  bool Exists(const std::string& path) override {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
  }

  void Remove(const std::string& path) override { ::unlink(path.c_str()); }
};

}  // namespace

FileLayer& FileLayer::System() {
  static SystemFileLayer layer;
  return layer;
}

namespace {

WorldLocal<FileLayer*>& SavesLayer() {
  static WorldLocal<FileLayer*> layer;
  return layer;
}

}  // namespace

FileLayer& FileLayer::ForSaves() {
  FileLayer* layer = *SavesLayer();
  return layer != nullptr ? *layer : System();
}

void FileLayer::UseForSaves(FileLayer* layer) { *SavesLayer() = layer; }

std::string TemporaryPathFor(const std::string& path) {
  std::string out;
  TemporaryPathFor(path, out);
  return out;
}

void TemporaryPathFor(const std::string& path, std::string& out) {
  // The atomic counter separates threads and the pid separates processes: pid 812 on its first
  // call turns "save" into "save.tmp812.0".
  static std::atomic<unsigned> counter{0};
  std::array<char, TEMPORARY_SUFFIX_ROOM> suffix;
  // With 32-bit numbers the suffix needs at most 4 + 10 + 1 + 10 = 25 characters, so it fits.
  char* end = suffix.data() + suffix.size();
  char* at = std::copy_n(".tmp", 4, suffix.data());
  at = std::to_chars(at, end, ::getpid()).ptr;
  *at++ = '.';
  at = std::to_chars(at, end, counter++).ptr;
  out.assign(path).append(suffix.data(), at);
}

namespace {

// Where the run of digits that ends at `end` begins.
size_t DigitsEndingAt(std::string_view text, size_t end) {
  while (end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9') --end;
  return end;
}

// Whether a file name is one TemporaryPathFor makes: "<name>.tmp<pid>.<n>", with a name of at
// least one character on one line. Read from its end, by hand: compiling a regular expression
// for it cost every start some four million instructions.
bool IsTemporaryName(std::string_view name) {
  const size_t counter = DigitsEndingAt(name, name.size());
  if (counter == name.size() || counter == 0 || name[counter - 1] != '.') return false;
  const size_t pid = DigitsEndingAt(name, counter - 1);
  if (pid == counter - 1 || pid < 4 || name.substr(pid - 4, 4) != ".tmp") return false;
  const std::string_view stem = name.substr(0, pid - 4);
  return !stem.empty() && stem.find_first_of("\n\r") == std::string_view::npos;
}

}  // namespace

int RemoveLeftoverTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!IsTemporaryName(entry.path().filename().string())) continue;
    // Links go too, dangling or not (the link itself, never its target); a folder stays.
    const std::filesystem::file_type type = entry.symlink_status(error).type();
    if (type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::symlink) {
      continue;
    }
    if (std::filesystem::remove(entry.path(), error)) ++removed;
  }
  return removed;
}

}  // namespace engine
