#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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
  EXPECT_FALSE(DataFolderLock::Acquire(first.path(), error));
  EXPECT_EQ(error, "the data folder " + first.path() + " is in use by another game");
  EXPECT_TRUE(DataFolderLock::Acquire(second.path(), error)) << "games on other folders go on";
  held.reset();
  EXPECT_TRUE(DataFolderLock::Acquire(first.path(), error)) << "free again once released";
}

TEST(DataFolderLockTest, AKilledHolderLeavesTheFolderFree) {
  testing_support::TempFolder folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    std::optional<DataFolderLock> lock = DataFolderLock::Acquire(folder.path(), error);
    char byte = lock ? 1 : 0;
    (void)!::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  std::string error;
  EXPECT_FALSE(DataFolderLock::Acquire(folder.path(), error)) << "the other process holds it";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(DataFolderLock::Acquire(folder.path(), error)) << error;
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(DataFolderLockTest, OnlyTemporariesOfSavesAreRemoved) {
  testing_support::TempFolder folder;
  const char* leftovers[] = {"Storage.dat.tmp123.0", "Preferences.json.tmp9.17"};
  const char* kept[] = {"Storage.dat", "Storage.dat.bak", "Storage.dat.damaged", "notes.tmp",
                        "x.tmp12",     "x.tmpa.1",        "brickfire.lock",      ".tmp1.2",
                        "x.tmp1.",     "x.tmp.1",         "x.tmp1.2b",           "x\n.tmp1.2",
                        "ContentCheck.txt"};
  for (const char* name : leftovers)
    ASSERT_FALSE(WriteFileAtomically(folder / name, std::string("x")));
  for (const char* name : kept) ASSERT_FALSE(WriteFileAtomically(folder / name, std::string("x")));
  EXPECT_EQ(RemoveLeftoverTemporaries(folder.path()), 2);
  for (const char* name : leftovers) EXPECT_FALSE(FileExists(folder / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(FileExists(folder / name)) << name;
}

}  // namespace
}  // namespace engine
