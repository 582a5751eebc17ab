/*
 * Tests the two parts that let a start skip a content check which has already passed: a version
 * computed from the content files and the program's identity, and a small record on disk of the
 * version that passed. The first test changes one input at a time and expects the version to
 * differ. The others write a record and read it back, then put damaged or unusual things at the
 * record's path. The cases of a table work in a new temporary folder each, so the changes of one
 * do not add up with those of the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/Files.h"
#include "engine/content/ContentCheckRecord.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A small content folder of every kind of file the check reads, and one it does not.
class VersionedContent {
 public:
  VersionedContent() {
    for (const auto& [path, text] : std::map<std::string, std::string>{
             {"settings.json", R"({"scenes": ["Start"]})"},
             {"scenes/Start.json", R"({"objects": [{"name": "Shot", "prefab": "Shell"}]})"},
             {"prefabs/Shell.json", R"({"name": "Shell"})"},
             {"prefabs/Gun.json", R"({"name": "Gun"})"},
             {"docs/Notes.html", "<p>notes</p>"}}) {
      Write(path, text);
    }
  }
  void Write(const std::string& path, const std::string& text) const {
    // Creates the folders on the way first, so a case can add a file at a new path.
    fs::create_directories(fs::path(folder / path).parent_path());
    // A fatal assertion ends the function it stands in and cannot be used directly in a
    // constructor, so it sits here. After a failed write the constructor still goes on to its next
    // file.
    ASSERT_FALSE(WriteFileAtomically(folder / path, text));
  }
  // The default is the program the table treats as unchanged, so a case that passes "build-1"
  // afterwards differs in its files alone.
  std::optional<uint64_t> Version(std::string_view program = "build-1") const {
    return ContentVersion(folder.path(), program);
  }
  testing_support::TempFolder folder;
};

TEST(ContentCheckRecordTest, AnyChangeToWhatTheCheckReadsMakesANewVersion) {
  const struct {
    const char* name;
    std::function<void(const VersionedContent&)> change;
    std::string program;  // of the build that checks after the change
  } cases[] = {
      {"a byte of a prefab", [](auto& c) { c.Write("prefabs/Shell.json", R"({"name": "Shels"})"); },
       "build-1"},
      {"a prefab added", [](auto& c) { c.Write("prefabs/Rocket.json", "{}"); }, "build-1"},
      {"a prefab removed", [](auto& c) { fs::remove(c.folder / "prefabs/Gun.json"); }, "build-1"},
      {"a prefab renamed",
       [](auto& c) { fs::rename(c.folder / "prefabs/Gun.json", c.folder / "prefabs/Guns.json"); },
       "build-1"},
      {"bytes moved from one file to the next",
       [](auto& c) {
         // The opening brace of Shell.json moves to the end of Gun.json. Joined in name order, the
         // two files hold the same bytes as before, so a version made from the joined bytes alone
         // would not notice; where one file ends has to count too.
         c.Write("prefabs/Gun.json", R"({"name": "Gun"}{)");
         c.Write("prefabs/Shell.json", R"("name": "Shell"})");
       },
       "build-1"},
      {"a scene", [](auto& c) { c.Write("scenes/Start.json", R"({"objects": []})"); }, "build-1"},
      {"the settings", [](auto& c) { c.Write("settings.json", R"({"scenes": []})"); }, "build-1"},
      {"the settings removed", [](auto& c) { fs::remove(c.folder / "settings.json"); }, "build-1"},
      {"the scenes folder removed", [](auto& c) { fs::remove_all(c.folder / "scenes"); },
       "build-1"},
      {"another build of the program", [](auto&) {}, "build-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VersionedContent content;
    const std::optional<uint64_t> before = content.Version();
    // Without a version to start from, the comparison below would prove nothing.
    ASSERT_TRUE(before);
    c.change(content);
    // A different number passes, and so does no version at all, since both differ from the value
    // held in before.
    EXPECT_NE(content.Version(c.program), before);
  }
  const VersionedContent content;
  const std::optional<uint64_t> before = content.Version();
  content.Write("docs/Notes.html", "<p>other notes</p>");  // not content the check reads
  // Lying in the prefabs folder is not enough to count: this .txt file leaves the version as it
  // was.
  content.Write("prefabs/README.txt", "not a prefab");
  EXPECT_EQ(content.Version(), before);
  EXPECT_EQ(content.Version(""), std::nullopt) << "a program without an identity never skips";
}

TEST(ContentCheckRecordTest, ARecordRemembersOnlyTheVersionThatPassed) {
  const testing_support::TempFolder data;
  const ContentCheckRecord record(data.path());
  EXPECT_FALSE(record.Remembers(0x1234)) << "no record yet";
  // Remember returns nothing on success, so the assertion stops the test if the record could not
  // be written.
  ASSERT_EQ(record.Remember(0x1234), std::nullopt);
  EXPECT_TRUE(record.Remembers(0x1234));
  // The number one higher is refused, so the comparison is with the whole version and not merely
  // with the presence of a record.
  EXPECT_FALSE(record.Remembers(0x1235));
  EXPECT_FALSE(ContentCheckRecord(data / "elsewhere").Remembers(0x1234));
}

TEST(ContentCheckRecordTest, ADamagedOrHostileRecordIsNoRecordAndIsReplaced) {
  // The leading zeros make the text form a full 16 digits wide. With the 16 characters in front
  // and the line break, good is 33 bytes long.
  const uint64_t version = 0x00c0ffee12345678;
  const std::string good = "content checked 00c0ffee12345678\n";
  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;
  } cases[] = {
      {"empty", [](const std::string& path) { ASSERT_FALSE(WriteFileAtomically(path, "")); }},
      {"cut short",
       [&](const std::string& path) {
         // Twenty bytes end after "content checked 00c0", inside the number.
         ASSERT_FALSE(WriteFileAtomically(path, good.substr(0, 20)));
       }},
      {"one byte more",
       [&](const std::string& path) { ASSERT_FALSE(WriteFileAtomically(path, good + "x")); }},
      {"one digit off",
       [](const std::string& path) {
         ASSERT_FALSE(WriteFileAtomically(path, "content checked 00c0ffee12345679\n"));
       }},
      {"upper-case digits",
       [](const std::string& path) {
         ASSERT_FALSE(WriteFileAtomically(path, "content checked 00C0FFEE12345678\n"));
       }},
      {"binary of the same length",
       [&](const std::string& path) {
         ASSERT_FALSE(WriteFileAtomically(path, std::string(good.size(), '\0')));
       }},
      {"huge",
       [&](const std::string& path) {
         std::string text;
         // 100000 copies of 33 bytes make 3.3 million bytes, which begin with a whole record.
         for (int i = 0; i < 100000; ++i) text += good;
         ASSERT_FALSE(WriteFileAtomically(path, text));
       }},
      {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); }},
      // A read of a pipe with no writer would wait for ever.
      {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a link to an endless device",
       [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::TempFolder data;
    const ContentCheckRecord record(data.path());
    c.make(record.path());
    EXPECT_FALSE(record.Remembers(version));
    // A start that then passes the check records it, where a plain file can be written.
    const bool replaceable = !fs::is_directory(record.path());
    EXPECT_EQ(record.Remember(version) == std::nullopt, replaceable);
    EXPECT_EQ(record.Remembers(version), replaceable);
  }
}

}  // namespace
}  // namespace engine
