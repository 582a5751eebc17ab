#pragma once
// The content check remembered in the data folder: a start whose content and program are those of
// a start that passed the full check skips it. A version is a hash of every file the check reads
// (settings.json, and the names and bytes of scenes/*.json and prefabs/*.json) and of the program
// that checks them, so a change to any of them, a file added or removed included, checks in full
// again. The record is one short line; a record that is missing, damaged, of another version or
// not a plain file is no record, and the check runs in full.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nothing when the program has no identity (every start then checks in full).
std::optional<uint64_t> ContentVersion(const std::string& contentRoot, std::string_view program);

class ContentCheckRecord {
 public:
  static constexpr const char* FILE_NAME = "ContentCheck.txt";

  explicit ContentCheckRecord(const std::string& dataFolder);

  const std::string& path() const { return path_; }
  // Whether the record says that this version passed the check.
  bool Remembers(uint64_t version) const;
  // Records that this version passed; the text of the failure, if the file could not be written.
  std::optional<std::string> Remember(uint64_t version) const;

 private:
  std::string path_;
};

}  // namespace engine
