/*
 * Reads whole files into memory and replaces files by way of a temporary. Both one-shot write
 * functions end in an AtomicFile built for that single call, which runs the steps through the
 * system FileLayer. The folder and deletion helpers take error codes, so file system failures come
 * back as results.
 */
#include "engine/Files.h"

#include "engine/FileLayer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {

std::optional<Bytes> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // For an empty file this sets failbit on text, not on in, so the result is an empty string.
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// _path is declared before _folder, so it is already set when the folder is derived from it.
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
  // Checked afterwards because create_directories also returns false when the folder was already
  // there.
  return std::filesystem::is_directory(path, error);
}

bool DeleteFile(const std::string& path) {
  std::error_code error;
  // Removing a missing file sets no error, so it counts as success.
  std::filesystem::remove(path, error);
  return !error;
}

}  // namespace engine
