/*
 * Reads and writes save files for the record template, which supplies the decoding as a callback.
 * A load tries the file, then its backup, and moves a damaged file aside so that the next save
 * cannot destroy it. If that move fails, a flag travels back to the caller and into the next
 * WriteRecord, which then keeps the damaged file from becoming the backup. Failures are logged,
 * not thrown, and a load reports them by leaving loadedFrom empty.
 */
#include "game/frame/BinarySaverData.h"

#include "engine/BackedUpFile.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace game::binary_saver_data {
namespace {

// One file's attempt: whether its record was taken, else why not.
struct Attempt {
  engine::FileRead::Outcome outcome = engine::FileRead::Outcome::Missing;
  bool taken = false;
  std::string problem;
};

// The checks run from cheapest to strictest: the bytes must be there, parse as an object graph,
// and then fit the record. `problem` is worded to follow the file's path in a log line.
Attempt TryRead(const std::string& path, engine::FileLayer& files, const DecodeRecord& decode) {
  Attempt attempt;
  engine::FileRead read = files.Read(path, engine::SAVED_FILE_CAP);
  attempt.outcome = read.outcome;
  if (read.outcome == engine::FileRead::Outcome::Missing) {
    attempt.problem = "is missing";
  } else if (read.outcome == engine::FileRead::Outcome::Unreadable) {
    attempt.problem = "cannot be read: " + read.error;
  } else if (engine::nrbf::ReadResult result = engine::nrbf::Read(read.bytes); !result.record) {
    attempt.problem = "is damaged: " + result.error;
  } else if (std::string error = decode(*result.record); !error.empty()) {
    // A failed decode may already have changed the caller's record, so `decode` must start from a
    // fresh one on each call, as BinarySaverData::Decode does.
    attempt.problem = "is damaged: " + error;
  } else {
    attempt.taken = true;
  }
  return attempt;
}

// Sets a damaged file aside; says where it went, for the log line about it, and whether it went.
std::string KeepDamaged(const std::string& path, engine::FileLayer& files, bool& leftInPlace) {
  // `leftInPlace` is only ever raised here, never cleared, so the caller has to start it at false.
  if (std::optional<std::string> kept = engine::SetAsideDamaged(path, files)) {
    return "the damaged file is kept as " + *kept;
  }
  leftInPlace = true;
  return "the damaged file cannot be moved aside";
}

}  // namespace

std::string FileNameFor(std::string_view name) { return std::string(name) + ".dat"; }

// A failure is only logged; the caller carries on, and later saves report their own errors.
void CreateSaveDirectory(const std::string& saveDirectory) {
  if (!engine::CreateDirectories(saveDirectory)) {
    engine::Debug::LogError("SaverData, create directory fail, Directory: " + saveDirectory);
  }
}

void WriteRecord(const std::string& filePath, const engine::nrbf::ClassRecord& record,
                 engine::FileLayer& files, bool& damagedInPlace) {
  // Tries the move again, since what blocked it during the load may have passed. When it works,
  // the save goes on as for a good file.
  if (damagedInPlace && engine::SetAsideDamaged(filePath, files)) damagedInPlace = false;
  const engine::Bytes bytes = engine::nrbf::Write(record, LIBRARY_NAME);
  if (std::optional<std::string> error = engine::SaveWithBackup(
          filePath, bytes.data(), bytes.size(), files,
          damagedInPlace ? engine::CurrentFile::Damaged : engine::CurrentFile::Good)) {
    engine::Debug::LogError("SaverData, Save, write fail, File: " + filePath + ", " + *error);
    return;
  }
  // Reached only after a successful write, so a failed save keeps the flag for the next attempt.
  damagedInPlace = false;
}

RecordRead ReadRecord(const std::string& filePath, engine::FileLayer& files,
                      const DecodeRecord& decode) {
  using Outcome = engine::FileRead::Outcome;
  RecordRead read;
  const Attempt primary = TryRead(filePath, files, decode);
  if (primary.taken) {
    read.loadedFrom = filePath;
    return read;
  }

  const std::string backupPath = engine::BackupPathFor(filePath);
  const Attempt backup = TryRead(backupPath, files, decode);
  if (backup.taken) {
    std::string message = "SaverData, Load, " + filePath + " " + primary.problem +
                          "; the backup " + backupPath + " is loaded instead";
    // A missing file leaves nothing to move aside; the backup is simply taken in its place.
    if (primary.outcome != Outcome::Missing) {
      message += "; " + KeepDamaged(filePath, files, read.damagedInPlace);
    }
    engine::Debug::LogWarning(message);
    read.loadedFrom = backupPath;
    return read;
  }

  // With neither file present, as on a first start, this error is the only line logged.
  if (primary.outcome == Outcome::Missing) {
    engine::Debug::LogError("SaverData, Load, not find file: " + filePath);
  } else {
    LogDeserializeFail(filePath, primary.problem);
    // Building this message is what moves the file and sets the flag, so the call must stay even
    // if the log line goes.
    engine::Debug::LogWarning("SaverData, Load, " +
                              KeepDamaged(filePath, files, read.damagedInPlace));
  }
  if (backup.outcome != Outcome::Missing) {
    // A damaged backup is only ever replaced by a good record, so it needs no flag of its own.
    bool backupInPlace = false;
    engine::Debug::LogWarning("SaverData, Load, the backup " + backupPath + " " + backup.problem +
                              " too; " + KeepDamaged(backupPath, files, backupInPlace));
  }
  return read;
}

void LogDeserializeFail(const std::string& filePath, const std::string& reason) {
  engine::Debug::LogError("SaverData, Load, Deserialize fail, File: " + filePath);
  // The error line is fixed; what was wrong follows on a line of its own.
  engine::Debug::LogWarning("SaverData, Load, Deserialize fail, reason: the file " + reason);
}

// Each path is tried on its own, so a failure on the first does not spare the backup. Copies set
// aside as damaged are not touched.
void DeleteRecord(const std::string& filePath) {
  // The backup goes too, or the next start would bring the cleared record back from it.
  for (const std::string& path : {filePath, engine::BackupPathFor(filePath)}) {
    if (!engine::DeleteFile(path)) {
      engine::Debug::LogError("SaverData, Clear, delete fail, File: " + path);
    }
  }
}

}  // namespace game::binary_saver_data
