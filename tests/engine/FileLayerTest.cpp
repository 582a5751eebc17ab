// What a save writes through: a temporary beside the file, which must be a new file of the data
// folder even when something was planted at its name beforehand.

#include "engine/FileLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/BackedUpFile.h"
#include "engine/Files.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The temporary names the next `count` saves of `path` will use ("<path>.tmp<pid>.<counter>").
std::vector<std::string> NextTemporaryNames(const std::string& path, unsigned count) {
  const std::string current = TemporaryPathFor(path);
  const size_t dot = current.rfind('.');
  const unsigned long counter = std::stoul(current.substr(dot + 1));
  std::vector<std::string> names;
  for (unsigned n = 1; n <= count; ++n) {
    names.push_back(current.substr(0, dot + 1) + std::to_string(counter + n));
  }
  return names;
}

TEST(FileLayerTest, WhatIsPlantedAtATemporaryNameIsNeverWrittenThrough) {
  testing_support::TempFolder data;
  testing_support::TempFolder outside;
  testing_support::LogCapture log;
  const std::string path = data / "Storage.dat";
  ASSERT_FALSE(WriteFileAtomically(outside / "victim", std::string("precious")));
  // The next three saves of `path` find a link to a file outside, a link to a name outside that
  // does not exist yet, and a folder.
  const std::vector<std::string> names = NextTemporaryNames(path, 3);
  const std::string& first = names[0];
  const std::string& second = names[1];
  const std::string& third = names[2];
  fs::create_symlink(outside / "victim", first);
  fs::create_symlink(outside / "absent", second);
  fs::create_directory(third);

  // Both ways a save writes: with a backup, and the plain replacement of a settings file.
  EXPECT_FALSE(SaveWithBackup(path, "one", 3));
  EXPECT_EQ(ReadFileText(path), "one");
  EXPECT_FALSE(WriteFileAtomically(path, std::string("two")));
  EXPECT_EQ(ReadFileText(path), "two");
  EXPECT_EQ(ReadFileText(outside / "victim"), "precious");
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "absent")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(first)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(second)));
  EXPECT_EQ(log.Messages(LogType::Warning),
            (std::vector<std::string>{
                "Removed " + first + ", which was in the place of a new temporary file",
                "Removed " + second + ", which was in the place of a new temporary file"}));

  // A folder cannot be unlinked: that save is refused, with the reason, and the file kept.
  const std::optional<std::string> refused = WriteFileAtomically(path, std::string("three"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, "cannot create " + third + ": File exists");
  EXPECT_EQ(ReadFileText(path), "two");
  EXPECT_TRUE(fs::is_directory(third));
}

}  // namespace
}  // namespace engine
