/*
 * Tests saving one record to a binary file and loading it back, with a backup beside it and
 * damaged files set aside. A save puts the new record in the main file and normally leaves the
 * previous one as the backup; a load turns to that backup when the main file cannot be used. A
 * saver can be given a file layer, so tests pass ones that crash at a chosen step, refuse a read
 * or refuse a rename. The fixture points the data path at a folder that the saver's constructor
 * creates, so a saver must be made before raw bytes are written there.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/BackedUpFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/frame/BinarySaverData.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::nrbf::ClassRecord;

// The record most tests save. Its class name and the names, types and order given in VisitMembers
// are what a stored file must match; a difference in any of them makes Load return nothing.
struct TestStat : BaseStoredDataFile {
  static constexpr std::string_view CLASS_NAME = "GameStorage+Stat";
  int32_t CountGamePlay = 0;
  int32_t Level = 1;
  double Coins = 0;

  template <class V>
  void VisitMembers(V& visit) {
    visit("CountGamePlay", CountGamePlay);
    visit("Level", Level);
    visit("Coins", Coins);
  }
};

// A record of another type, stored under the same file name in one test.
struct TestCharacteristicStat : BaseStoredDataFile {
  static constexpr std::string_view CLASS_NAME = "PlayerCharacteristic+Stat";
  int32_t PowerLevel = 0;
  int32_t HealthLevel = 0;

  template <class V>
  void VisitMembers(V& visit) {
    visit("PowerLevel", PowerLevel);
    visit("HealthLevel", HealthLevel);
  }
};

// These must match the logged text exactly. The first two are followed by the path alone and
// compared as whole lines; the write failure goes on with a comma and a reason, so only its
// beginning is compared.
const std::string NOT_FIND = "SaverData, Load, not find file: ";
const std::string DESERIALIZE_FAIL = "SaverData, Load, Deserialize fail, File: ";
const std::string WRITE_FAIL = "SaverData, Save, write fail, File: ";

// Each test gets a fresh data folder that does not exist yet, and the lines it logs.
class BinarySaverDataTest : public ::testing::Test {
 protected:
  // The path is built from folder, which works because folder is declared before dataPath and
  // members are initialised in the order of declaration.
  BinarySaverDataTest() : dataPath(folder / "data/deeper") {
    engine::Application::SetPersistentDataPath(dataPath);
  }

  std::string FilePath() const { return dataPath + "/Storage.dat"; }

  // Opening a stream does not create folders, so this needs a saver to have been constructed
  // first. The file's earlier content is cut away.
  void WriteRaw(const engine::Bytes& bytes) const {
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // A file that cannot be read and an empty one both come back as empty bytes, so this alone does
  // not prove that the file exists.
  engine::Bytes FileBytes() const {
    return engine::ReadFileBytes(FilePath()).value_or(engine::Bytes{});
  }

  testing_support::TempFolder folder;
  testing_support::LogCapture log;
  std::string dataPath;
};

void ExpectStat(const std::optional<TestStat>& stat, int32_t count, int32_t level, double coins) {
  // A failed assertion returns from this helper only, which keeps the lines below from reading an
  // empty optional; the calling test goes on.
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->CountGamePlay, count);
  EXPECT_EQ(stat->Level, level);
  EXPECT_EQ(stat->Coins, coins);
}

TEST_F(BinarySaverDataTest, SavedRecordLoadsBackFromNameDotDat) {
  BinarySaverData<TestStat> saver("Storage");
  EXPECT_TRUE(fs::is_directory(dataPath));

  // The empty braces initialise the base class, which comes first in an aggregate. The second save
  // is there to turn the first record into the backup.
  saver.Save(TestStat{{}, 3, 7, 1234.5});
  saver.Save(TestStat{{}, 4, 8, 0.25});
  // Loads through a new saver, so the values must come from the disk and not from the object that
  // saved them.
  ExpectStat(BinarySaverData<TestStat>("Storage").Load(), 4, 8, 0.25);

  // The file is one stream of our library and no temporary file is left beside it.
  const engine::Bytes bytes = FileBytes();
  // The literal is split after the escape because a hex escape takes in each hex digit that
  // follows, and the B of Brickfire is one.
  const std::string library =
      "\x40"
      "Brickfire, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(library), std::string::npos);
  engine::nrbf::ReadResult read = engine::nrbf::Read(bytes);
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(read.record->className, "GameStorage+Stat");
  // Beside it only the backup, which holds the record saved before.
  EXPECT_EQ(std::distance(fs::directory_iterator(dataPath), fs::directory_iterator()), 2);
  // Moves the backup over the main file, so that an ordinary load shows which record it held.
  fs::rename(FilePath() + ".bak", FilePath());
  ExpectStat(BinarySaverData<TestStat>("Storage").Load(), 3, 7, 1234.5);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(BinarySaverDataTest, MissingFileLogsNotFind) {
  EXPECT_FALSE(BinarySaverData<TestStat>("Storage").Load());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{NOT_FIND + FilePath()});
}

TEST_F(BinarySaverDataTest, UnreadableFilesAndOtherRecordsLogDeserializeFail) {
  // Builds a stream with the right class and library name, so that a case using it differs from a
  // good file only in its members.
  auto stat = [](std::vector<engine::nrbf::Member> members) {
    return engine::nrbf::Write({"GameStorage+Stat", std::move(members)},
                               binary_saver_data::LIBRARY_NAME);
  };
  const engine::nrbf::Member count{"CountGamePlay", int32_t{2}};
  const engine::nrbf::Member level{"Level", int32_t{3}};
  const engine::nrbf::Member coins{"Coins", 4.0};
  const engine::Bytes good = stat({count, level, coins});
  // Proves that the unchanged stream is readable; otherwise the cases below could fail for a
  // reason they share and still look right.
  ASSERT_TRUE(engine::nrbf::Read(good).record);

  const struct {
    const char* name;
    engine::Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"truncated to a few bytes", engine::Bytes(good.begin(), good.begin() + 10)},
      {"one byte short", engine::Bytes(good.begin(), good.end() - 1)},
      {"text", {'s', 'a', 'v', 'e', '\n'}},
      {"another class name",
       engine::nrbf::Write({"GameStorage+Stats", {count, level, coins}}, "Brickfire")},
      {"another member name", stat({count, level, {"coins", 4.0}})},
      {"one member fewer", stat({count, level})},
      {"one member more", stat({count, level, coins, {"Extra", int32_t{0}}})},
      {"Coins as Single", stat({count, level, {"Coins", 4.0f}})},
      {"Coins as Int64", stat({count, level, {"Coins", int64_t{4}}})},
      {"Level as UInt32", stat({count, {"Level", uint32_t{3}}, coins})},
      {"members in another order", stat({level, count, coins})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // The saver comes first because its constructor creates the folder that WriteRaw needs.
    BinarySaverData<TestStat> saver("Storage");
    WriteRaw(c.bytes);
    EXPECT_FALSE(saver.Load());
    // No backup exists here, so the load has nothing to turn to and must log exactly one error.
    // With a good backup the same damage gives only a warning.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{DESERIALIZE_FAIL + FilePath()});
  }
}

TEST_F(BinarySaverDataTest, RecordOfAnotherTypeIsTreatedLikeAnUnreadableOne) {
  // Both savers use the name Storage and so the same file; only the class name and members inside
  // tell the records apart.
  BinarySaverData<TestCharacteristicStat>("Storage").Save(TestCharacteristicStat{{}, 2, 3});
  EXPECT_FALSE(BinarySaverData<TestStat>("Storage").Load());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{DESERIALIZE_FAIL + FilePath()});
}

TEST_F(BinarySaverDataTest, FileOfAnotherLibraryLoads) {
  BinarySaverData<TestStat> saver("Storage");
  // Written by hand: library id 9 named "Other", values 5, 6, 0.5.
  engine::Bytes bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00,
                      0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x09, 0x00, 0x00, 0x00, 0x05};
  // Appends the characters alone, without a length or an end mark, so the bytes pushed around each
  // call must supply whatever the format needs there.
  auto text = [&bytes](std::string_view name) {
    bytes.insert(bytes.end(), name.begin(), name.end());
  };
  text("Other");
  bytes.insert(bytes.end(), {0x05, 0x01, 0x00, 0x00, 0x00, 0x10});
  text("GameStorage+Stat");
  bytes.insert(bytes.end(), {0x03, 0x00, 0x00, 0x00, 0x0D});
  text("CountGamePlay");
  bytes.push_back(0x05);
  text("Level");
  bytes.push_back(0x05);
  text("Coins");
  bytes.insert(bytes.end(),
               {0x00, 0x00, 0x00, 0x08, 0x08, 0x06, 0x09, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
                0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, 0x0B});
  WriteRaw(bytes);
  // The class and members match TestStat and only the library differs, so this shows that the
  // library name is not part of the check.
  ExpectStat(saver.Load(), 5, 6, 0.5);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// Lowers the process's file size limit, the way a full disk stops a write part-way.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the saver can report.
    _oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &_old);
    rlimit limit = _old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may raise
    // the soft one again without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back before the signal handler, so there is no moment when the low limit is in
  // force and the signal could end the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _oldSignal);
  }

 private:
  rlimit _old{};
  void (*_oldSignal)(int) = nullptr;
};

TEST_F(BinarySaverDataTest, SaveStoppedPartWayLeavesTheOldFile) {
  BinarySaverData<TestStat> saver("Storage");
  saver.Save(TestStat{{}, 1, 2, 3.0});
  const engine::Bytes old = FileBytes();
  // The next save is cut at 16 bytes, so a record known to be longer guarantees that it cannot
  // fit.
  ASSERT_GT(old.size(), 16u);
  {
    // The limit holds for the whole process, so the block keeps it to this one save and lifts it
    // before any check runs.
    FileSizeLimit limit(16);
    EXPECT_NO_THROW(saver.Save(TestStat{{}, 4, 5, 6.0}));
  }
  EXPECT_EQ(FileBytes(), old);
  ASSERT_EQ(log.Errors().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the line begins with this text.
  EXPECT_EQ(log.Errors()[0].rfind(WRITE_FAIL + FilePath() + ", ", 0), 0u) << log.Errors()[0];
  // Only the old main file may be there: the failed save must remove its temporary and must not
  // have made a backup.
  EXPECT_EQ(std::distance(fs::directory_iterator(dataPath), fs::directory_iterator()), 1);
  log.Clear();
  ExpectStat(saver.Load(), 1, 2, 3.0);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(BinarySaverDataTest, SaveIntoALostDataFolderLogsTheFailure) {
  const struct {
    const char* name;
    bool replaceByFile;
  } cases[] = {{"folder removed", false}, {"folder replaced by a plain file", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    BinarySaverData<TestStat> saver("Storage");
    // Removed after the constructor has created it, so that the failure falls in Save and not in
    // the set-up.
    fs::remove_all(dataPath);
    if (c.replaceByFile) std::ofstream(dataPath) << "keep";
    EXPECT_NO_THROW(saver.Save(TestStat{}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind(WRITE_FAIL + FilePath() + ", ", 0), 0u) << log.Errors()[0];
    if (c.replaceByFile) {
      EXPECT_EQ(engine::ReadFileText(dataPath), "keep");
      fs::remove(dataPath);
    }
  }
}

TEST_F(BinarySaverDataTest, ClearDeletesTheFileAndItsBackup) {
  BinarySaverData<TestStat> saver("Storage");
  saver.Save(TestStat{});
  // The second save creates the backup, without which the check on the .bak file would prove
  // nothing.
  saver.Save(TestStat{});
  saver.Clear();
  EXPECT_FALSE(fs::exists(FilePath()));
  EXPECT_FALSE(fs::exists(FilePath() + ".bak")) << "or the cleared record would come back";
  // Clearing again with nothing left to delete must not log an error.
  saver.Clear();
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
  EXPECT_FALSE(saver.Load());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{NOT_FIND + FilePath()});
}

// The real file system, stopped at one step the way a crash stops the process: a write that is
// cut part-way, or a rename that never happens, and nothing after it.
class CrashingFileLayer : public engine::FileLayer {
 public:
  // Not derived from std::exception, so a handler for standard exceptions inside the saver would
  // not catch it and the crash reaches the test.
  struct Crash {};
  explicit CrashingFileLayer(int crashAtStep) : _crashAtStep(crashAtStep) {}

  std::optional<std::string> WriteSynced(const std::string& path, const void* data,
                                         size_t size) override {
    if (Step()) {
      // Leaves the first half of the data on disk, 50 bytes of 100 for example, before the process
      // "dies".
      System().WriteSynced(path, data, size / 2);
      throw Crash{};
    }
    return System().WriteSynced(path, data, size);
  }
  std::optional<std::string> Rename(const std::string& from, const std::string& to) override {
    if (Step()) throw Crash{};
    return System().Rename(from, to);
  }
  void SyncFolder(const std::string& folder) override {
    if (Step()) throw Crash{};
    System().SyncFolder(folder);
  }
  // Read and Exists do not count as steps, because they change nothing on disk and a crash there
  // would leave the same state as one at the next change.
  engine::FileRead Read(const std::string& path, size_t cap) override {
    return System().Read(path, cap);
  }
  bool Exists(const std::string& path) override { return System().Exists(path); }
  void Remove(const std::string& path) override {
    if (Step()) throw Crash{};
    System().Remove(path);
  }

 private:
  // Counts from 0 and is true for one call only: with 0 the first change crashes, with 2 the
  // third. A number past the last change never matches, so the save completes.
  bool Step() { return _step++ == _crashAtStep; }
  int _crashAtStep;
  int _step = 0;
};

TEST_F(BinarySaverDataTest, ACrashAtEveryStepOfASaveLeavesTheLastOrTheNewRecord) {
  bool completed = false;
  // Each round starts from an empty folder with record 2 as the main file and record 1 as the
  // backup, then moves the crash one step later. The first round without a crash is the last.
  for (int step = 0; !completed; ++step) {
    SCOPED_TRACE("crash at step " + std::to_string(step));
    fs::remove_all(dataPath);
    BinarySaverData<TestStat>("Storage").Save(TestStat{{}, 1, 1, 1.0});
    BinarySaverData<TestStat>("Storage").Save(TestStat{{}, 2, 2, 2.0});
    CrashingFileLayer crashing(step);
    try {
      BinarySaverData<TestStat>("Storage", crashing).Save(TestStat{{}, 3, 3, 3.0});
      // Reached only when Save did not throw, which means that the crash step lay beyond its last
      // change.
      completed = true;
    } catch (const CrashingFileLayer::Crash&) {
    }
    // The next start: temporaries of the dead process go, then the record loads.
    engine::RemoveLeftoverTemporaries(dataPath);
    // Drops what was logged before, so that the check for errors below is about this load alone.
    log.Clear();
    const std::optional<TestStat> loaded = BinarySaverData<TestStat>("Storage").Load();
    ASSERT_TRUE(loaded);
    // Record 1 would mean that more was lost than the save in progress, so it counts as a failure
    // although it is a good record.
    EXPECT_TRUE(loaded->CountGamePlay == 2 || loaded->CountGamePlay == 3) << loaded->CountGamePlay;
    if (completed) {
      EXPECT_EQ(loaded->CountGamePlay, 3);
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    // And saving goes on from there, with a backup again.
    BinarySaverData<TestStat>("Storage").Save(TestStat{{}, 4, 4, 4.0});
    ExpectStat(BinarySaverData<TestStat>("Storage").Load(), 4, 4, 4.0);
    EXPECT_TRUE(fs::exists(FilePath() + ".bak"));
    // Stops the loop if a save never gets through, which would otherwise go on for ever.
    ASSERT_LT(step, 20) << "the save never completed";
  }
}

// A file layer whose reads of one file fail, as a file without read permission does.
class UnreadableFileLayer : public engine::FileLayer {
 public:
  explicit UnreadableFileLayer(std::string unreadable) : _unreadable(std::move(unreadable)) {}
  std::optional<std::string> WriteSynced(const std::string& path, const void* data,
                                         size_t size) override {
    return System().WriteSynced(path, data, size);
  }
  std::optional<std::string> Rename(const std::string& from, const std::string& to) override {
    return System().Rename(from, to);
  }
  void SyncFolder(const std::string& folder) override { System().SyncFolder(folder); }
  engine::FileRead Read(const std::string& path, size_t cap) override {
    // Other paths go to the real file system, and so does the chosen path while nothing exists
    // there, so a missing file is still reported as missing and not as unreadable.
    if (path != _unreadable || !System().Exists(path)) return System().Read(path, cap);
    return {engine::FileRead::Outcome::Unreadable, {}, "Permission denied"};
  }
  bool Exists(const std::string& path) override { return System().Exists(path); }
  void Remove(const std::string& path) override { System().Remove(path); }

 private:
  std::string _unreadable;
};

TEST_F(BinarySaverDataTest, AFileThatCannotBeUsedIsReplacedByItsBackupAndKept) {
  // Here spoil ruins the main file at the path it is given, problem is what the warning must say
  // right after that path, and kept tells whether a .damaged copy must remain. Only the missing
  // file leaves nothing to keep.
  const struct {
    const char* name;
    std::function<void(const std::string&)> spoil;
    bool unreadable;
    const char* problem;
    bool kept;
  } cases[] = {
      {"missing", [](const std::string& path) { fs::remove(path); }, false, " is missing", false},
      {"truncated", [](const std::string& path) { fs::resize_file(path, 20); }, false,
       " is damaged: at byte", true},
      {"text", [](const std::string& path) { std::ofstream(path) << "{}"; }, false,
       " is damaged: at byte 0", true},
      {"a record of another type",
       [](const std::string& path) {
         // Saving the other record pushes record 2 into the backup, so the backup is deleted and
         // the odd file parked under another name. Records 1 and 2 are then saved afresh, which
         // makes record 1 the backup again, before the odd file goes over the main one.
         BinarySaverData<TestCharacteristicStat>("Storage").Save(TestCharacteristicStat{});
         fs::remove(path + ".bak");
         fs::rename(path, path + ".other");
         BinarySaverData<TestStat>("Storage").Save(TestStat{{}, 1, 1, 1.0});
         BinarySaverData<TestStat>("Storage").Save(TestStat{{}, 2, 2, 2.0});
         fs::rename(path + ".other", path);
       },
       false, " is damaged: the record is a \"PlayerCharacteristic+Stat\"", true},
      {"unreadable", [](const std::string&) {}, true, " cannot be read: Permission denied", true},
      // Hostile files: none may hang the start or be read whole.
      {"a pipe",
       [](const std::string& path) {
         // Opening a pipe for reading normally blocks until someone writes to it, so the kind of
         // file has to be found out before any such open.
         fs::remove(path);
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
       },
       false, " cannot be read: it is not a plain file", true},
      {"a link to an endless device",
       [](const std::string& path) {
         // Reads from this device never reach an end, and the path is a link, so the check has to
         // look at what the link points to.
         fs::remove(path);
         fs::create_symlink("/dev/zero", path);
       },
       false, " cannot be read: it is not a plain file", true},
      {"a folder",
       [](const std::string& path) {
         fs::remove(path);
         fs::create_directory(path);
       },
       false, " cannot be read: it is not a plain file", true},
      {"one byte over the cap",
       [](const std::string& path) { fs::resize_file(path, engine::SAVED_FILE_CAP + 1); }, false,
       " cannot be read: it holds 1048577 bytes, more than the 1048576 a file of its kind may hold",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dataPath);
    BinarySaverData<TestStat>("Storage").Save(TestStat{{}, 1, 1, 1.0});
    BinarySaverData<TestStat>("Storage").Save(TestStat{{}, 2, 2, 2.0});
    c.spoil(FilePath());
    // Taken before the load and compared with the .damaged copy afterwards. Where the read gives
    // nothing, both sides fall back to empty bytes.
    const engine::Bytes spoiled = FileBytes();
    UnreadableFileLayer files(c.unreadable ? FilePath() : "");
    log.Clear();
    // Record 1 can only come from the backup, since the main file held record 2 before it was
    // spoiled.
    ExpectStat(BinarySaverData<TestStat>("Storage", files).Load(), 1, 1, 1.0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    const std::vector<std::string> warnings = log.Messages(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("SaverData, Load, " + FilePath() + c.problem, 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("the backup " + FilePath() + ".bak is loaded instead"),
              std::string::npos);
    EXPECT_EQ(fs::exists(FilePath() + ".damaged"), c.kept);
    if (c.kept) {
      EXPECT_NE(warnings[0].find("kept as " + FilePath() + ".damaged"), std::string::npos);
      EXPECT_EQ(engine::ReadFileBytes(FilePath() + ".damaged").value_or(engine::Bytes{}), spoiled);
    }
    // The next save leaves the good backup where it is.
    BinarySaverData<TestStat>("Storage").Save(TestStat{{}, 3, 3, 3.0});
    // Without the main file the load must use the backup. It still gives record 1, so the save of
    // record 3 put nothing over it.
    fs::remove(FilePath());
    ExpectStat(BinarySaverData<TestStat>("Storage").Load(), 1, 1, 1.0);
  }
}

TEST_F(BinarySaverDataTest, DamagedCopiesAreNumberedAndAFewAreKept) {
  BinarySaverData<TestStat>("Storage").Save(TestStat{});
  // Both files are damaged in each round, so no load succeeds and each file gets its own set of
  // copies. The first copy has no number and the next is .damaged.2. Seven rounds with five kept
  // lose rounds 1 and 2, so .damaged holds round 3 and .damaged.5 round 7.
  for (int i = 1; i <= engine::MAX_DAMAGED_KEPT + 2; ++i) {
    std::ofstream(FilePath()) << "damaged " << i;
    std::ofstream(FilePath() + ".bak") << "damaged backup " << i;
    log.Clear();
    EXPECT_FALSE(BinarySaverData<TestStat>("Storage").Load());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{DESERIALIZE_FAIL + FilePath()});
  }
  // The newest copies are kept, in order of age; the two oldest gave way.
  EXPECT_EQ(engine::ReadFileText(FilePath() + ".damaged"), "damaged 3");
  EXPECT_EQ(engine::ReadFileText(FilePath() + ".damaged.2"), "damaged 4");
  EXPECT_EQ(engine::ReadFileText(FilePath() + ".damaged.5"), "damaged 7");
  EXPECT_FALSE(fs::exists(FilePath() + ".damaged.6"));
  EXPECT_EQ(engine::ReadFileText(FilePath() + ".bak.damaged"), "damaged backup 3");
  EXPECT_EQ(engine::ReadFileText(FilePath() + ".bak.damaged.5"), "damaged backup 7");
  EXPECT_FALSE(fs::exists(FilePath()));
  EXPECT_FALSE(fs::exists(FilePath() + ".bak"));
}

// With every slot for damaged copies taken, a damaged file beside a good backup: the backup is
// loaded, the damaged file set aside in place of the oldest copy, and a crash at any step of
// that and of the next save still leaves the progress.
TEST_F(BinarySaverDataTest, AFullSetOfDamagedCopiesNeverCostsTheBackup) {
  bool completed = false;
  for (int step = 0; !completed; ++step) {
    SCOPED_TRACE("crash at step " + std::to_string(step));
    fs::remove_all(dataPath);
    BinarySaverData<TestStat>("Storage").Save(TestStat{{}, 2, 2, 200.0});
    // Leaves the good record only as the backup, which makes it the one copy of the progress that
    // a wrong move could destroy.
    fs::rename(FilePath(), FilePath() + ".bak");
    for (int i = 1; i <= engine::MAX_DAMAGED_KEPT; ++i) {
      // Fills the unnumbered name first and then .damaged.2 up to the highest number, so no slot
      // is free for the new damage.
      std::ofstream(FilePath() + (i == 1 ? ".damaged" : ".damaged." + std::to_string(i)))
          << "old damage " << i;
    }
    std::ofstream(FilePath()) << "new damage";
    CrashingFileLayer crashing(step);
    try {
      // One saver and one layer serve both the load and the save, so the step count runs through
      // both and the crash can fall in either.
      BinarySaverData<TestStat> saver("Storage", crashing);
      ExpectStat(saver.Load(), 2, 2, 200.0);
      // The oldest copy is dropped and the others move down one place: old damage 2 takes the
      // unnumbered name and the new damage gets the last number.
      EXPECT_EQ(engine::ReadFileText(FilePath() + ".damaged.5"), "new damage");
      EXPECT_EQ(engine::ReadFileText(FilePath() + ".damaged"), "old damage 2");
      saver.Save(TestStat{{}, 3, 2, 150.0});
      completed = true;
    } catch (const CrashingFileLayer::Crash&) {
    }
    engine::RemoveLeftoverTemporaries(dataPath);
    const std::optional<TestStat> loaded = BinarySaverData<TestStat>("Storage").Load();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->CountGamePlay == 2 || loaded->CountGamePlay == 3) << loaded->CountGamePlay;
    if (completed) ExpectStat(loaded, 3, 2, 150.0);
    // The bound is higher than for a save alone, because moving the damaged copies during the load
    // also takes steps.
    ASSERT_LT(step, 30) << "the load and save never completed";
  }
}

// A file layer that cannot move anything to a damaged copy's name, as when a copy's name is
// taken by a folder.
class NoSetAsideFileLayer : public engine::FileLayer {
 public:
  std::optional<std::string> WriteSynced(const std::string& path, const void* data,
                                         size_t size) override {
    return System().WriteSynced(path, data, size);
  }
  std::optional<std::string> Rename(const std::string& from, const std::string& to) override {
    // A returned string is the reason for a failure, and an empty optional means success. Only
    // moves to a damaged copy's name are refused, so the renames of an ordinary save still work.
    if (to.find(".damaged") != std::string::npos) return "refused";
    return System().Rename(from, to);
  }
  void SyncFolder(const std::string& folder) override { System().SyncFolder(folder); }
  engine::FileRead Read(const std::string& path, size_t cap) override {
    return System().Read(path, cap);
  }
  bool Exists(const std::string& path) override { return System().Exists(path); }
  void Remove(const std::string& path) override { System().Remove(path); }
};

TEST_F(BinarySaverDataTest, ADamagedFileThatCannotBeSetAsideNeverReplacesTheBackup) {
  BinarySaverData<TestStat>("Storage").Save(TestStat{{}, 2, 2, 200.0});
  fs::rename(FilePath(), FilePath() + ".bak");
  std::ofstream(FilePath()) << "damaged";
  NoSetAsideFileLayer files;
  // The same saver must do the load and the save below, so that the save follows a load which
  // found the main file damaged and could not move it.
  BinarySaverData<TestStat> saver("Storage", files);
  ExpectStat(saver.Load(), 2, 2, 200.0);
  EXPECT_TRUE(log.Contains("cannot be moved aside"));
  // A save normally makes the current main file the backup. Here that would put the damaged text
  // over record 2, so the save has to replace the main file and leave the backup alone.
  saver.Save(TestStat{{}, 3, 3, 300.0});
  ExpectStat(BinarySaverData<TestStat>("Storage").Load(), 3, 3, 300.0);
  // A crash that had lost the new file would still find the backup good.
  fs::remove(FilePath());
  ExpectStat(BinarySaverData<TestStat>("Storage").Load(), 2, 2, 200.0);
}

}  // namespace
}  // namespace game
