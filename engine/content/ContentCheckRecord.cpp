#include "engine/content/ContentCheckRecord.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// FNV-1a taken eight bytes at a time (each step is still a bijection of the hash, so a change of
// one word always changes it): a content folder of a few hundred kilobytes hashes in a few
// hundred thousand instructions, a hundredth of the check it spares.
class ContentHasher {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
      uint64_t word;
      std::memcpy(&word, bytes + at, sizeof word);
      Mix(word);
    }
    for (; at < size; ++at) Mix(bytes[at]);
  }
  void Add(std::string_view text) {
    const uint64_t size = text.size();
    Add(&size, sizeof size);  // so that "ab" + "c" and "a" + "bc" differ
    Add(text.data(), text.size());
  }
  uint64_t value() const { return hash_; }

 private:
  void Mix(uint64_t word) { hash_ = (hash_ ^ word) * 1099511628211ull; }

  uint64_t hash_ = 14695981039346656037ull;
};

// The JSON files of a content subfolder as the check walks them: sorted by name.
std::vector<std::string> ContentRecordFilesOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The whole line of a record of `version`.
std::string ContentRecordLine(uint64_t version) {
  char line[64];
  std::snprintf(line, sizeof line, "content checked %016" PRIx64 "\n", version);
  return line;
}

}  // namespace

std::optional<uint64_t> ContentVersion(const std::string& contentRoot, std::string_view program) {
  if (program.empty()) return std::nullopt;
  ContentHasher hasher;
  hasher.Add(program);
  const auto addFile = [&](const std::string& relativePath) {
    hasher.Add(relativePath);
    // A file that cannot be read hashes as absent: the full check then reports it.
    const std::optional<std::string> text =
        ReadFileText(contentRoot + "/" + relativePath, CONTENT_FILE_CAP);
    hasher.Add(text ? std::string_view(*text) : std::string_view("\0missing", 8));
  };
  addFile("settings.json");
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const std::string& name : ContentRecordFilesOf(contentRoot + "/" + folder)) {
      addFile(std::string(folder) + "/" + name);
    }
  }
  return hasher.value();
}

ContentCheckRecord::ContentCheckRecord(const std::string& dataFolder)
    : path_(dataFolder + "/" + FILE_NAME) {}

bool ContentCheckRecord::Remembers(uint64_t version) const {
  const std::string expected = ContentRecordLine(version);
  // Read no further than the record's length: a folder, a device or a pipe in its place is no
  // record.
  const std::optional<std::string> text = ReadFileText(path_, expected.size());
  return text && *text == expected;
}

std::optional<std::string> ContentCheckRecord::Remember(uint64_t version) const {
  return WriteFileAtomically(path_, ContentRecordLine(version));
}

}  // namespace engine
