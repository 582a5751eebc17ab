/*
 * Checks that a data folder has one holder at a time, that odd lock files are refused, and that
 * leftovers of interrupted saves are cleared away. The tests work on real temporary folders:
 * Acquire gives a lock object or an error text, and the folder is free again when that object or
 * its process ends. Links to a second folder show that nothing outside is created, changed or
 * removed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "engine/DataFolderLock.h"
#include "engine/FileLayer.h"
#include "engine/Files.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

TEST(DataFolderLockTest, OneHolderPerFolderAndAnyNumberOfFolders) {
  testing_support::TempFolder first;
  testing_support::TempFolder second;
  std::string error;
  std::optional<DataFolderLock> held = DataFolderLock::Acquire(first.path(), error);
  ASSERT_TRUE(held) << error;
  // The refusal must also work within one process. POSIX record locks belong to the process and
  // would let this second attempt through.
  EXPECT_FALSE(DataFolderLock::Acquire(first.path(), error));
  EXPECT_EQ(error, "the data folder " + first.path() + " is in use by another game");
  EXPECT_TRUE(DataFolderLock::Acquire(second.path(), error)) << "games on other folders go on";
  // Destroying the object releases the folder; there is no separate unlock call.
  held.reset();
  EXPECT_TRUE(DataFolderLock::Acquire(first.path(), error)) << "free again once released";
}

// The game never makes a link or a pipe there: opening through one could create or lock a file
// outside the folder, and replacing it could let a game that holds the replaced file share the
// folder with this one.
TEST(DataFolderLockTest, ALockFileThatIsNotAPlainFileIsRefusedAndNothingOutsideIsTouched) {
  testing_support::TempFolder outside;
  // The result is true on failure, hence ASSERT_FALSE for a successful write.
  ASSERT_FALSE(WriteFileAtomically(outside / "victim", std::string("precious")));
  const struct {
    const char* what;
    std::function<void(const std::string& lock)> plant;
    const char* reason;
  } cases[] = {
      {"a link to a file outside",
       [&](const std::string& lock) { std::filesystem::create_symlink(outside / "victim", lock); },
       " is a symbolic link, which the game never makes; remove it"},
      {"a dangling link",
       [&](const std::string& lock) { std::filesystem::create_symlink(outside / "absent", lock); },
       " is a symbolic link, which the game never makes; remove it"},
      {"a pipe", [](const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); },
       " is not a plain file, which the game never makes; remove it"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // Each case gets its own folder, so a planted link or pipe cannot affect the next one.
    testing_support::TempFolder folder;
    const std::string lock = folder / DataFolderLock::FILE_NAME;
    test.plant(lock);
    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(folder.path(), error));
    EXPECT_EQ(error, lock + test.reason);
    EXPECT_EQ(ReadFileText(outside / "victim"), "precious");
    // Opening the dangling link with permission to create would make this file appear.
    EXPECT_FALSE(std::filesystem::exists(outside / "absent"));
    // This removes the link itself, not the file it points to.
    std::filesystem::remove(lock);
    EXPECT_TRUE(DataFolderLock::Acquire(folder.path(), error)) << "fine once it is removed";
  }
}

TEST(DataFolderLockTest, AKilledHolderLeavesTheFolderFree) {
  testing_support::TempFolder folder;
  // The child reports through this pipe, so the parent need not guess how long locking takes.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must not return into the test runner, so it waits here until it is killed. Its lock
  // object is never destroyed, which leaves the release to the system.
  if (child == 0) {
    std::string error;
    std::optional<DataFolderLock> lock = DataFolderLock::Acquire(folder.path(), error);
    char byte = lock ? 1 : 0;
    (void)!::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  // This blocks until the child has tried to lock. A byte of 1 means that it holds the folder.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  std::string error;
  EXPECT_FALSE(DataFolderLock::Acquire(folder.path(), error)) << "the other process holds it";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The wait above ensures that the child is gone; right after the signal alone it might still
  // hold the lock.
  EXPECT_TRUE(DataFolderLock::Acquire(folder.path(), error)) << error;
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(DataFolderLockTest, OnlyTemporariesOfSavesAreRemoved) {
  testing_support::TempFolder folder;
  // A leftover is a name followed by ".tmp", digits, a dot and digits up to the end. The kept
  // names each break this somewhere: "x.tmp1." lacks the last number, ".tmp1.2" has nothing in
  // front, and "x.tmp1.2b" goes on after it.
  const char* leftovers[] = {"Storage.dat.tmp123.0", "Preferences.json.tmp9.17"};
  const char* kept[] = {"Storage.dat", "Storage.dat.bak", "Storage.dat.damaged", "notes.tmp",
                        "x.tmp12",     "x.tmpa.1",        "brickfire.lock",      ".tmp1.2",
                        "x.tmp1.",     "x.tmp.1",         "x.tmp1.2b",           "x\n.tmp1.2",
                        "ContentCheck.txt"};
  for (const char* name : leftovers)
    ASSERT_FALSE(WriteFileAtomically(folder / name, std::string("x")));
  for (const char* name : kept) ASSERT_FALSE(WriteFileAtomically(folder / name, std::string("x")));
  // Links at temporary names go as well, dangling or not, and never what they point to.
  testing_support::TempFolder outside;
  ASSERT_FALSE(WriteFileAtomically(outside / "victim", std::string("precious")));
  const std::string danglingLink = folder / "Storage.dat.tmp77.3";
  const std::string outsideLink = folder / "Storage.dat.tmp77.4";
  std::filesystem::create_symlink(outside / "absent", danglingLink);
  std::filesystem::create_symlink(outside / "victim", outsideLink);
  const std::string folderOfThatName = folder / "Storage.dat.tmp77.5";
  std::filesystem::create_directory(folderOfThatName);

  // Two files and two links are counted; the directory is not, although its name fits.
  EXPECT_EQ(RemoveLeftoverTemporaries(folder.path()), 4);
  for (const char* name : leftovers) EXPECT_FALSE(FileExists(folder / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(FileExists(folder / name)) << name;
  for (const std::string& link : {danglingLink, outsideLink}) {
    // The status of the link itself is needed, since following a dangling link would report it as
    // absent even if it were still there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link))) << link;
  }
  EXPECT_EQ(ReadFileText(outside / "victim"), "precious");
  EXPECT_TRUE(std::filesystem::is_directory(folderOfThatName)) << "not something a save leaves";
}

}  // namespace
}  // namespace engine
