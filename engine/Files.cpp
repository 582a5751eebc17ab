#include "engine/Files.h"

#include "engine/FileLayer.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace engine {

namespace {

// The whole file in blocks through the C library's stream: a stream of the C++ library costs tens
// of thousands of instructions a file in its set-up and copies, and a start reads dozens.
template <class Container>
std::optional<Container> ReadWholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  Container data;
  char block[16384];
  while (const size_t read = std::fread(block, 1, sizeof block, file)) {
    data.insert(data.end(), block, block + read);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return data;
}

}  // namespace

std::optional<Bytes> ReadFileBytes(const std::string& path) { return ReadWholeFile<Bytes>(path); }

std::optional<std::string> ReadFileText(const std::string& path) {
  return ReadWholeFile<std::string>(path);
}

AtomicFile::AtomicFile(std::string path)
    : _path(std::move(path)), _folder(std::filesystem::path(_path).parent_path().string()) {
  _temporary.reserve(_path.size() + TEMPORARY_SUFFIX_ROOM);
}

std::optional<std::string> AtomicFile::Write(const void* data, size_t size) {
  FileLayer& files = FileLayer::System();
  TemporaryPathFor(_path, _temporary);
  std::optional<std::string> error = files.WriteSynced(_temporary, data, size);
  if (!error) error = files.Rename(_temporary, _path);
  if (error) {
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
  return std::filesystem::is_directory(path, error);
}

bool DeleteFile(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return !error;
}

}  // namespace engine
