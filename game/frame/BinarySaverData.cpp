#include "game/frame/BinarySaverData.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace game::binary_saver_data {

void CreateSaveDirectory(const std::string& saveDirectory) {
  if (!engine::CreateDirectories(saveDirectory)) {
    engine::Debug::LogError("SaverData, create directory fail, Directory: " + saveDirectory);
  }
}

void WriteRecord(const std::string& filePath, const engine::nrbf::ClassRecord& record) {
  const engine::Bytes bytes = engine::nrbf::Write(record, LIBRARY_NAME);
  if (std::optional<std::string> error =
          engine::WriteFileAtomically(filePath, bytes.data(), bytes.size())) {
    engine::Debug::LogError("SaverData, Save, write fail, File: " + filePath + ", " + *error);
  }
}

std::optional<engine::nrbf::ClassRecord> ReadRecord(const std::string& filePath) {
  if (!engine::FileExists(filePath)) {
    engine::Debug::LogError("SaverData, Load, not find file: " + filePath);
    return std::nullopt;
  }
  std::optional<engine::Bytes> bytes = engine::ReadFileBytes(filePath);
  if (!bytes) {
    LogDeserializeFail(filePath, "the file cannot be read");
    return std::nullopt;
  }
  engine::nrbf::ReadResult result = engine::nrbf::Read(*bytes);
  if (!result.record) {
    LogDeserializeFail(filePath, result.error);
    return std::nullopt;
  }
  return std::move(result.record);
}

void LogDeserializeFail(const std::string& filePath, const std::string& reason) {
  engine::Debug::LogError("SaverData, Load, Deserialize fail, File: " + filePath);
  // The error line is fixed; what was wrong follows on a line of its own.
  engine::Debug::LogWarning("SaverData, Load, Deserialize fail, reason: " + reason);
}

void DeleteRecord(const std::string& filePath) {
  if (!engine::DeleteFile(filePath)) {
    engine::Debug::LogError("SaverData, Clear, delete fail, File: " + filePath);
  }
}

}  // namespace game::binary_saver_data
