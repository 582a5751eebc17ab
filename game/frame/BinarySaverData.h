#pragma once
// Keeps one record in "<name>.dat" in the persistent data folder, as an MS-NRBF object graph,
// with the previous good record beside it as "<name>.dat.bak". A file that is missing, damaged
// or unreadable while its backup is good is replaced by the backup (one warning; the damaged
// file is kept as "<name>.dat.damaged"). Loaded values go through the record's CheckLoaded,
// which clamps what the game cannot use. A record taken from the backup or clamped is saved at
// once.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Application.h"
#include "engine/FileLayer.h"
#include "engine/serialization/Nrbf.h"
#include "game/frame/BaseStoredDataFile.h"
#include "game/frame/ISaverData.h"

namespace game {

// The parts of BinarySaverData that do not depend on the record type.
namespace binary_saver_data {

// Written into the library record of every save file; a reader accepts any library name.
inline constexpr std::string_view LIBRARY_NAME =
    "Brickfire, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// "<name>.dat".
std::string FileNameFor(std::string_view name);
void CreateSaveDirectory(const std::string& saveDirectory);
// Replaces the file, keeping the old one as the backup; a failure is logged and leaves the file
// or its backup holding the last good record. When `damagedInPlace` (a damaged file that could
// not be set aside on load), it is set aside first, or else overwritten without touching the
// backup; the flag is cleared once that file is gone.
void WriteRecord(const std::string& filePath, const engine::nrbf::ClassRecord& record,
                 engine::FileLayer& files, bool& damagedInPlace);
// Takes a record read from a file into the caller's record; empty when it fit, else what did not.
using DecodeRecord = std::function<std::string(const engine::nrbf::ClassRecord& record)>;
struct RecordRead {
  // The path of the file whose record was taken; nothing, with the error logged, when neither
  // the file nor its backup can be used.
  std::optional<std::string> loadedFrom;
  // The file is damaged and is still at its path (it could not be set aside).
  bool damagedInPlace = false;
};
// Reads the file, or its backup when the file cannot be used, through `decode`. Damaged files are
// set aside so that the next save does not overwrite them.
RecordRead ReadRecord(const std::string& filePath, engine::FileLayer& files,
                      const DecodeRecord& decode);
void LogDeserializeFail(const std::string& filePath, const std::string& reason);
// Deletes the file and its backup.
void DeleteRecord(const std::string& filePath);

// Collects a record's fields as members, in visiting order.
struct MemberWriter {
  std::vector<engine::nrbf::Member>& members;

  template <class F>
  void operator()(std::string_view name, const F& field) {
    members.push_back({std::string(name), engine::nrbf::Value(field)});
  }
};

// Copies members into a record's fields; the first member that does not match the field visited
// in its place (by name and type), or a count that differs, is kept as the error.
class MemberReader {
 public:
  explicit MemberReader(const std::vector<engine::nrbf::Member>& members) : _members(members) {}

  template <class F>
  void operator()(std::string_view name, F& field) {
    const size_t index = _visited++;
    if (!_error.empty() || index >= _members.size()) return;
    const engine::nrbf::Member& member = _members[index];
    const F* value = std::get_if<F>(&member.value);
    if (member.name != name || value == nullptr) {
      _error = "member " + std::to_string(index) + " is \"" + member.name + "\" of type " +
               engine::nrbf::PrimitiveTypeName(engine::nrbf::TypeOf(member.value)) +
               ", expected \"" + std::string(name) + "\" of type " +
               engine::nrbf::PrimitiveTypeName(engine::nrbf::PrimitiveTypeOf<F>());
      return;
    }
    field = *value;
  }

  // Empty when every member was read into a field of the same name and type.
  std::string Error() const {
    if (!_error.empty() || _visited == _members.size()) return _error;
    return "the record has " + std::to_string(_members.size()) + " members, expected " +
           std::to_string(_visited);
  }

 private:
  const std::vector<engine::nrbf::Member>& _members;
  size_t _visited = 0;
  std::string _error;
};

}  // namespace binary_saver_data

template <class T>
class BinarySaverData : public ISaverData<T> {
  static_assert(std::is_base_of_v<BaseStoredDataFile, T>,
                "a saved record derives from BaseStoredDataFile");

 public:
  explicit BinarySaverData(std::string_view fileName,
                           engine::FileLayer& files = engine::FileLayer::ForSaves())
      : _fileName(binary_saver_data::FileNameFor(fileName)),
        _saveDirectory(engine::Application::persistentDataPath() + "/"),
        _filePath(_saveDirectory + _fileName),
        _files(files) {
    binary_saver_data::CreateSaveDirectory(_saveDirectory);
  }

  const std::string& filePath() const { return _filePath; }

  void Save(const T& data) override {
    engine::nrbf::ClassRecord record{std::string(T::CLASS_NAME), {}};
    binary_saver_data::MemberWriter writer{record.members};
    // VisitMembers hands out mutable fields, so it runs on a copy; records are a few numbers.
    T copy = data;
    copy.VisitMembers(writer);
    binary_saver_data::WriteRecord(_filePath, record, _files, _damagedInPlace);
  }

  std::optional<T> Load() override {
    T data;
    const binary_saver_data::RecordRead read = binary_saver_data::ReadRecord(
        _filePath, _files, [&data](const engine::nrbf::ClassRecord& record) {
          return Decode(record, data);
        });
    _damagedInPlace = read.damagedInPlace;
    if (!read.loadedFrom) return std::nullopt;
    bool corrected = *read.loadedFrom != _filePath;
    if constexpr (requires { data.CheckLoaded(*read.loadedFrom); }) {
      corrected |= data.CheckLoaded(*read.loadedFrom);
    }
    // What was taken from the backup or clamped is saved at once, so that its warning is written
    // once, not at every start until the next save.
    if (corrected) Save(data);
    return data;
  }

  // Takes the record's members into `data`; empty when they fit, else what did not.
  static std::string Decode(const engine::nrbf::ClassRecord& record, T& data) {
    if (record.className != T::CLASS_NAME) {
      return "the record is a \"" + record.className + "\", expected \"" +
             std::string(T::CLASS_NAME) + "\"";
    }
    data = T();
    binary_saver_data::MemberReader reader(record.members);
    data.VisitMembers(reader);
    return reader.Error();
  }

  void Clear() override { binary_saver_data::DeleteRecord(_filePath); }

 private:
  std::string _fileName;
  std::string _saveDirectory;
  std::string _filePath;
  engine::FileLayer& _files;
  bool _damagedInPlace = false;
};

}  // namespace game
