/*
 * Runs bounded reads, whole-file replacement and the reusable AtomicFile against real files in a
 * new temporary folder for each test. The write calls return an error that is empty on success, so
 * EXPECT_FALSE on one means the write worked. Entries are counted after writing because a
 * temporary left beside the target would show up as one more.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

TEST(FilesTest, ABoundedReadTakesAFileUpToItsCapAndNoLarger) {
  testing_support::TempFolder folder;
  const std::string path = folder / "record.dat";
  EXPECT_FALSE(WriteFileAtomically(path, std::string("12345")));
  const FileRead atCap = ReadFileWithin(path, 5);
  EXPECT_EQ(atCap.outcome, FileRead::Outcome::Read);
  EXPECT_EQ(std::string(atCap.bytes.begin(), atCap.bytes.end()), "12345");
  // The cap is inclusive: five bytes pass with a cap of 5. With 4 the read is refused whole and
  // gives back no first part of the file.
  const FileRead overCap = ReadFileWithin(path, 4);
  EXPECT_EQ(overCap.outcome, FileRead::Outcome::Unreadable);
  EXPECT_EQ(overCap.error, "it holds 5 bytes, more than the 4 a file of its kind may hold");
  EXPECT_TRUE(overCap.bytes.empty());
  // A missing file has its own outcome and no error text, so a caller can tell it from one that
  // exists but was refused.
  const FileRead missing = ReadFileWithin(folder / "absent.dat", 4);
  EXPECT_EQ(missing.outcome, FileRead::Outcome::Missing);
  EXPECT_EQ(missing.error, "");
}

TEST(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
  testing_support::TempFolder folder;
  const std::string path = folder / "record.dat";
  EXPECT_FALSE(WriteFileAtomically(path, std::string("first version")));
  // The second text is shorter on purpose: written over the old bytes in place, it would leave
  // "secondversion".
  EXPECT_FALSE(WriteFileAtomically(path, std::string("second")));
  EXPECT_EQ(ReadFileText(path), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(FilesTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
  testing_support::TempFolder folder;
  const std::string path = folder / "record.dat";
  ASSERT_FALSE(WriteFileAtomically(path, std::string("kept")));
  // A folder where the file should go cannot be replaced by a file.
  const std::string blocked = folder / "blocked";
  std::filesystem::create_directory(blocked);
  const auto error = WriteFileAtomically(blocked, std::string("new"));
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(blocked), std::string::npos) << *error;
  // A missing folder fails before anything is written.
  EXPECT_TRUE(WriteFileAtomically(folder / "missing/record.dat", std::string("x")));
  EXPECT_EQ(ReadFileText(path), "kept");
  // The two entries are record.dat and the blocked folder. A temporary left by the failed
  // replacement would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST(FilesTest, AnAtomicFileWritesAgainAndAgainWithoutAllocating) {
  testing_support::TempFolder folder;
  AtomicFile file(folder / "Preferences.json");
  const std::string texts[] = {"first", "second, longer", "third"};
  const uint64_t before = testing_support::allocationCount.load();
  bool written = true;
  // Write comes before `written` in the condition, so a failed write does not skip the later ones.
  // The results are gathered in one flag to keep test assertions out of the counted stretch.
  for (const std::string& text : texts) written = !file.Write(text.data(), text.size()) && written;
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadFileText(file.path()), "third");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left";
}

}  // namespace
}  // namespace engine
