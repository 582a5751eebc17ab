// Runs the real program headless, as a player's machine would, and checks what it leaves behind.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/DataFolderLock.h"
#include "engine/Files.h"
#include "engine/content/Content.h"
#include "tests/scenario/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

using scenario::Brickfire;
using scenario::ProgramRun;

// The MS-NRBF stream of {CountGamePlay = 0, Level = 1, Coins = 0.0} of class "GameStorage+Stat".
engine::Bytes FreshStorageBytes() {
  // Builds by hand the save a new player must get, so the tests compare the game's file with bytes
  // that do not come from the game's own writer. The records follow in stream order: header,
  // library, class with its member names, types and values, end. Order and count both matter,
  // since the comparison is byte for byte.
  const std::string library = "Brickfire, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  engine::Bytes bytes{0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  // Writes a text as its length and then its characters. The format spends seven bits of each
  // length byte on the number, so a single byte is enough below 128; the longest text here, the
  // library name, has 64 characters. A text of 128 or more would need a second length byte.
  auto text = [&](const std::string& value) {
    bytes.push_back(static_cast<uint8_t>(value.size()));
    bytes.insert(bytes.end(), value.begin(), value.end());
  };
  bytes.insert(bytes.end(), {0x0C, 2, 0, 0, 0});
  text(library);
  bytes.insert(bytes.end(), {0x05, 1, 0, 0, 0});
  text("GameStorage+Stat");
  // The member count, four bytes with the lowest first. It must match the number of names written
  // next, and the types and values after them keep the order of those names.
  bytes.insert(bytes.end(), {3, 0, 0, 0});
  text("CountGamePlay");
  text("Level");
  text("Coins");
  bytes.insert(bytes.end(), {0, 0, 0, 8, 8, 6, 2, 0, 0, 0});
  // The values without names or separators: four bytes for CountGamePlay (0), four for Level (1)
  // and eight for Coins (0.0), which makes 16. Only the fifth byte is not zero, the low byte of
  // the level.
  bytes.insert(bytes.end(), {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  bytes.push_back(0x0B);
  return bytes;
}

// A run that stays in the menu still leaves a save behind. It is compared as raw bytes, so a
// changed field order, type or library name fails here even if the game could read its own new
// layout.
TEST(HeadlessRunTest, FreshDataFolderGetsFreshProgressInTheExactLayout) {
  testing_support::TempFolder data;
  const ProgramRun run = Brickfire("--headless --frames 60 --data-dir " + data.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json summary = nlohmann::json::parse(run.output);
  EXPECT_EQ(summary["frames"], 60);
  // Without --dt a frame lasts a sixtieth of a second, so 60 frames add up to 1.0. The tolerance
  // leaves room for the rounding of repeated additions.
  EXPECT_NEAR(summary["time"].get<double>(), 1.0, 1e-4);
  EXPECT_EQ(summary["status"], "Menu");
  EXPECT_EQ(summary["level"], 1);
  EXPECT_EQ(summary["levels_won"], 0);
  EXPECT_EQ(summary["runs"], 0);
  EXPECT_EQ(summary["coins"], 0.0);
  // Only the presence of the key is checked here, not its value.
  EXPECT_TRUE(summary.contains("errors"));
  EXPECT_EQ(engine::ReadFileBytes(data / "Storage.dat"), FreshStorageBytes());
}

// Two folders are used because a second run in the first one would start from the progress saved
// there and could not print the same line. Consent is given beforehand so that 200 frames, about
// 3.3 seconds, get past the start-up scene and into a game.
TEST(HeadlessRunTest, SameSeedGivesTheSameLineAndPlayCountsARun) {
  testing_support::TempFolder first;
  testing_support::TempFolder second;
  scenario::AcceptConsent(first);
  scenario::AcceptConsent(second);
  const ProgramRun a = Brickfire("--headless --play --frames 200 --seed 3 --data-dir " + first.path());
  const ProgramRun b = Brickfire("--headless --play --frames 200 --seed 3 --data-dir " + second.path());
  // The whole output is compared, so nothing that differs between runs, such as the folder's path
  // or the time of day, may enter the summary.
  EXPECT_EQ(a.output, b.output);
  const nlohmann::json summary = nlohmann::json::parse(a.output);
  EXPECT_EQ(summary["runs"], 1);
  // The next start reads the game played back from the file.
  const ProgramRun again = Brickfire("--headless --frames 1 --data-dir " + first.path());
  EXPECT_EQ(nlohmann::json::parse(again.output)["errors"], 0);
}

// Exit code 2 stands for a command line that cannot be used, as opposed to 1 for a start that was
// refused for its content or its data folder. The three calls cover a value that is not a number,
// an unknown flag and an unknown word for a known flag.
TEST(HeadlessRunTest, BadFlagsExitWithTwoAndHelpListsTheOptions) {
  EXPECT_EQ(Brickfire("--headless --frames lots").exitCode, 2);
  EXPECT_EQ(Brickfire("--bogus").exitCode, 2);
  EXPECT_EQ(Brickfire("--headless --ads no-fil").exitCode, 2);
  const ProgramRun help = Brickfire("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--frames", "--seconds", "--seed", "--dt", "--play",
                             "--data-dir", "--ads", "--offline"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
}

// With no backup beside the damaged file, the game falls back to fresh progress, so the new save
// must equal FreshStorageBytes.
TEST(HeadlessRunTest, DamagedSaveIsReplacedAndTheRunGoesOn) {
  testing_support::TempFolder data;
  // The length 9 is given because the text starts with a zero byte, at which a plain C string
  // would end: two control bytes and the seven letters of "garbage". The write returns an error
  // when it fails, hence ASSERT_FALSE.
  ASSERT_FALSE(engine::WriteFileAtomically(data / "Storage.dat", std::string("\x00\x01garbage", 9)));
  const ProgramRun run = Brickfire("--headless --frames 5 --data-dir " + data.path());
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(run.output)["level"], 1);
  EXPECT_EQ(engine::ReadFileBytes(data / "Storage.dat"), FreshStorageBytes());
  EXPECT_EQ(engine::ReadFileText(data / "Storage.dat.damaged"), std::string("\x00\x01garbage", 9))
      << "the damaged file is kept for the player";
}

// The counterpart of the test above: here earlier saves have left a Storage.dat.bak, and that is
// taken before fresh progress.
TEST(HeadlessRunTest, ADamagedSaveWithABackupGoesOnFromTheBackup) {
  testing_support::TempFolder data;
  scenario::AcceptConsent(data);
  const std::string play = "--headless --play --frames 200 --data-dir " + data.path();
  ASSERT_EQ(Brickfire(play).exitCode, 0);
  ASSERT_EQ(Brickfire(play).exitCode, 0);
  // Two games played: the file says 2, its backup 1.
  ASSERT_FALSE(engine::WriteFileAtomically(data / "Storage.dat", std::string("damaged")));
  // Standard error is included because the message about the backup is looked for in the output.
  const ProgramRun run = Brickfire(play, true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("the backup " + (data / "Storage.dat.bak") + " is loaded instead"),
            std::string::npos) << run.output;
  EXPECT_EQ(engine::ReadFileText(data / "Storage.dat.damaged"), "damaged");
  // Messages and summary arrive mixed in one text, and the parser accepts nothing but JSON. The
  // last "{\"frames\"" marks where the summary begins, so whatever was logged before it is cut
  // away.
  const std::string summary = run.output.substr(run.output.rfind("{\"frames\""));
  // Going on from the backup does not count as an error in the summary.
  EXPECT_EQ(nlohmann::json::parse(summary)["errors"], 0);
}

// A second game on a folder in use would undo the first one's progress when it saves.
TEST(HeadlessRunTest, ASecondGameOnTheSameDataFolderIsRefusedAndSavesNothing) {
  testing_support::TempFolder data;
  std::string error;
  // The test process itself plays the part of the first game and holds the lock while the program
  // is started as a second process.
  std::optional<engine::DataFolderLock> first = engine::DataFolderLock::Acquire(data.path(), error);
  ASSERT_TRUE(first) << error;
  const ProgramRun second = Brickfire("--headless --play --frames 5 --data-dir " + data.path(), true);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.output.find("the data folder " + data.path() + " is in use"), std::string::npos)
      << second.output;
  // The refusal comes before anything is saved: the folder has no save even though --play was
  // asked for.
  EXPECT_FALSE(engine::FileExists(data / "Storage.dat"));
  // Destroying the lock object releases the folder. The run after it must succeed, which shows
  // that the refusal came from the held lock and not from something left on disk.
  first.reset();
  EXPECT_EQ(Brickfire("--headless --frames 1 --data-dir " + data.path()).exitCode, 0);
}

// The link points to a file that does not exist yet. If the program opened the lock through the
// link and created it, "lock" would appear in the other folder, so its absence is checked along
// with the message.
TEST(HeadlessRunTest, ALockFileThatIsALinkStopsTheStartWithTheReason) {
  testing_support::TempFolder data;
  testing_support::TempFolder outside;
  const std::string lock = data / engine::DataFolderLock::FILE_NAME;
  std::filesystem::create_symlink(outside / "lock", lock);
  const ProgramRun run = Brickfire("--headless --play --frames 5 --data-dir " + data.path(), true);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find(lock + " is a symbolic link"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(outside / "lock"));
  EXPECT_FALSE(engine::FileExists(data / "Storage.dat"));
}

// Leftovers are recognised by their names, so a file the player put in the folder must survive.
// One of the leftovers is a link whose target is missing, which has to be removed as a link.
TEST(HeadlessRunTest, TemporariesOfAKilledGameGoWhenTheFolderIsOpened) {
  testing_support::TempFolder data;
  ASSERT_FALSE(engine::WriteFileAtomically(data / "Storage.dat.tmp4242.0", std::string("half")));
  ASSERT_FALSE(engine::WriteFileAtomically(data / "notes.txt", std::string("mine")));
  std::filesystem::create_symlink(data / "gone", data / "Preferences.json.tmp4242.1");
  ASSERT_EQ(Brickfire("--headless --frames 1 --data-dir " + data.path()).exitCode, 0);
  EXPECT_FALSE(engine::FileExists(data / "Storage.dat.tmp4242.0"));
  // symlink_status looks at the link itself. A plain exists would follow it to the missing target
  // and answer false even if the link were still there.
  EXPECT_FALSE(std::filesystem::exists(
      std::filesystem::symlink_status(data / "Preferences.json.tmp4242.1")));
  EXPECT_TRUE(engine::FileExists(data / "notes.txt"));
}

// 1e-46 is above zero but smaller than the smallest float, about 1.4e-45, so stored as a float it
// becomes 0 and time would stand still. It is refused like any other bad flag, with code 2 and
// before a save is written.
TEST(HeadlessRunTest, AFrameTooShortForTheClockExitsWithTwo) {
  testing_support::TempFolder data;
  const ProgramRun run = Brickfire("--headless --seconds 1 --dt 1e-46 --data-dir " + data.path(), true);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--dt needs a number of seconds from 0.0001 to 1"), std::string::npos);
  EXPECT_FALSE(engine::FileExists(data / "Storage.dat"));
}

// A copy of the game's content with one file changed.
class BrokenContent {
 public:
  // Copies the contents of the default root straight into the folder, so paths such as
  // prefabs/PlayerBullet.json are the same in both and edits never reach the real content.
  BrokenContent() {
    std::filesystem::copy(engine::Content::DefaultRoot(), folder.path(),
                          std::filesystem::copy_options::recursive);
  }
  // Replaces a file of the copy, or adds one. A failed ASSERT here is recorded but returns only
  // from this method; the calling test goes on.
  void Write(const std::string& file, const std::string& text) const {
    ASSERT_FALSE(engine::WriteFileAtomically(folder / file, text));
  }
  // Goes to Brickfire as its environment argument, which puts it before the command, so it holds
  // for that one run and not for the test process.
  std::string Environment() const { return "BRICKFIRE_CONTENT=" + folder.path(); }
  testing_support::TempFolder folder;
};

// The search resumes one character after each hit, so overlapping hits count separately: "aa" is
// found twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Adds a field that no component knows to a prefab used throughout play. The run is asked for 20
// seconds of play, so a fault reported each time the prefab is used would show up many times;
// exactly one mention is accepted.
TEST(HeadlessRunTest, AContentFaultStopsTheGameBeforePlayReportedOnce) {
  BrokenContent content;
  std::string bullet = *engine::ReadFileText(content.folder / "prefabs/PlayerBullet.json");
  const size_t components = bullet.find("\"fields\": {");
  // Without this check a missing marker would go unnoticed: npos + 11 wraps round to 10, and the
  // new field would land in the middle of other text.
  ASSERT_NE(components, std::string::npos);
  // The marker is 11 characters long, so the insertion falls right after the opening brace. The
  // comma at the end joins the new field to those that follow.
  bullet.insert(components + 11, "\"_speeed\": 3, ");
  content.Write("prefabs/PlayerBullet.json", bullet);
  testing_support::TempFolder data;
  const ProgramRun run = Brickfire("--headless --play --autoplay --seconds 20 --data-dir " +
                                       data.path(), true, content.Environment());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Occurrences(run.output, "_speeed"), 1u) << run.output;
  EXPECT_NE(run.output.find(content.folder / "prefabs/PlayerBullet.json"), std::string::npos);
  EXPECT_EQ(run.output.find("{\"frames\""), std::string::npos) << "no frame was played";
  EXPECT_FALSE(engine::FileExists(data / "Storage.dat"));

  // The check on its own must reach the same verdict as the start, with the same single report.
  const ProgramRun check = Brickfire("--check-content " + content.folder.path(), true);
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(Occurrences(check.output, "_speeed"), 1u) << check.output;
  EXPECT_NE(check.output.find("1 fault"), std::string::npos) << check.output;
}

// A start remembers the check its content passed; a change after it is checked in full again, and
// a damaged record only costs a full check.
TEST(HeadlessRunTest, AContentFaultAfterAPassedCheckIsStillFound) {
  // The three runs share one data folder, since the record of a passed check is kept there and
  // each run must meet what the one before left.
  BrokenContent content;
  testing_support::TempFolder data;
  const std::string run = "--headless --frames 1 --data-dir " + data.path();
  ASSERT_EQ(Brickfire(run, true, content.Environment()).exitCode, 0);
  const std::string record = data / "ContentCheck.txt";
  ASSERT_TRUE(engine::FileExists(record));

  ASSERT_FALSE(engine::WriteFileAtomically(record, std::string("content checked \xff\n")));
  EXPECT_EQ(Brickfire(run, true, content.Environment()).exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so 0 means that the text
  // begins with these words. A missing file gives an empty text and npos.
  EXPECT_EQ(engine::ReadFileText(record).value_or("").rfind("content checked ", 0), 0u);

  // The record now speaks for the content as it was before this edit, so the next start must
  // notice the change instead of relying on it.
  std::string bullet = *engine::ReadFileText(content.folder / "prefabs/PlayerBullet.json");
  bullet.insert(bullet.find("\"fields\": {") + 11, "\"_speeed\": 3, ");
  content.Write("prefabs/PlayerBullet.json", bullet);
  const ProgramRun broken = Brickfire(run, true, content.Environment());
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_EQ(Occurrences(broken.output, "_speeed"), 1u) << broken.output;
}

// What the check lets through starts: a fault the game would meet later (in the physics, in
// the ad service's settings, deep in a tree of objects) fails the check and the start alike,
// named where it lies, before any frame.
TEST(HeadlessRunTest, HostileContentFailsTheCheckAndTheStartAlike) {
  // Builds the nested prefab as plain text. Each round of the first loop opens a list and an
  // object, each round of the second closes both, and the last brace closes the root; one round
  // would give {"name": "Chain", "children": [{"name": "a"}]}.
  std::string chain = R"({"name": "Chain")";
  for (int i = 0; i < 10000; ++i) chain += R"(, "children": [{"name": "a")";
  for (int i = 0; i < 10000; ++i) chain += "}]";
  chain += "}";
  const struct {
    const char* name;
    const char* file;
    // Takes the file's present text and returns the whole new text.
    std::function<std::string(std::string)> edit;
    // A part of the message that both the check and the start must print.
    const char* fault;
  } cases[] = {
      {"a child position of 1e308", "prefabs/PlayerTank.json",
       [](std::string text) {
         // Puts the position first inside the first child's braces. 1e308 still fits a double but
         // is far beyond the largest float, about 3.4e38, so it turns infinite when narrowed.
         const size_t child = text.find("\"children\"");
         return text.insert(text.find('{', child) + 1, "\"position\": [1e308, 0, 0], ");
       },
       "\"position\" must hold finite numbers"},
      {"an ad service delay of \"soon\"", "settings.json",
       [](std::string text) {
         const size_t delay = text.find("\"initDelay\": ");
         // Replaces key and value up to the next comma and leaves the comma in place, so the rest
         // of the file stays valid JSON and only the kind of the value is wrong.
         return text.replace(delay, text.find(',', delay) - delay, "\"initDelay\": \"soon\"");
       },
       "settings.json: \"mediation.initDelay\" must be a number of seconds from 0 to 3600, not "
       "\"soon\""},
      {"objects nested 10,000 deep", "prefabs/Chain.json",
       [&chain](std::string) { return chain; }, "\": objects nest more than 64 deep"},
  };
  // Each case works on a new copy of the content, so a fault from one round cannot be the reason
  // another fails.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BrokenContent content;
    // The chain's edit ignores the text it is given, so an empty one will do if the file is not
    // there to read.
    content.Write(c.file, c.edit(engine::ReadFileText(content.folder / c.file).value_or("")));
    const ProgramRun check = Brickfire("--check-content " + content.folder.path(), true);
    EXPECT_EQ(check.exitCode, 1);
    // The output shown on a failure is cut to 2000 characters, as a message about such content
    // could be very long.
    EXPECT_NE(check.output.find(c.fault), std::string::npos) << check.output.substr(0, 2000);
    testing_support::TempFolder data;
    const ProgramRun start =
        Brickfire("--headless --frames 5 --data-dir " + data.path(), true, content.Environment());
    EXPECT_EQ(start.exitCode, 1);
    EXPECT_NE(start.output.find(c.fault), std::string::npos) << start.output.substr(0, 2000);
    EXPECT_EQ(start.output.find("{\"frames\""), std::string::npos) << "no frame was played";
  }
}

// The unchanged content has to pass; otherwise the tests above could fail their runs for a fault
// other than the one they plant.
TEST(HeadlessRunTest, TheGamesContentPassesItsCheck) {
  const ProgramRun check = Brickfire("--check-content", true);
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_NE(check.output.find("0 faults"), std::string::npos) << check.output;
}

// The window's libraries, the sound's among them, load with a window only: a headless run links
// none of them (the loader lists what it opens).
TEST(HeadlessRunTest, AHeadlessRunLoadsNoWindowOrSoundLibrary) {
  // LD_DEBUG is read by the dynamic loader, which writes its list to standard error, so that
  // stream has to be part of the output.
  testing_support::TempFolder data;
  const ProgramRun run =
      Brickfire("--headless --frames 1 --data-dir " + data.path(), true, "LD_DEBUG=libs");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Guards the checks below, which look for absent names: without any list from the loader they
  // would all pass and prove nothing.
  ASSERT_NE(run.output.find("libstdc++"), std::string::npos) << "the loader said nothing";
  // The names carry no version or ending, so any version of a library is caught.
  for (const char* library : {"libSDL2", "libasound", "libpulse", "libepoxy", "libstb",
                              "libbrickfire_window"}) {
    EXPECT_EQ(run.output.find(library), std::string::npos) << library;
  }
}

// The window, through the library the program opens for it (under Xvfb where it is installed).
TEST(HeadlessRunTest, TheProgramOpensItsWindowLibraryForAScreenshot) {
  // The shell's command -v returns a nonzero status when the tool is not found; the test is then
  // skipped rather than failed.
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed: the screenshot needs a display";
  }
  // The environment text below ends in xvfb-run -a, so the program runs as its argument, on a
  // display number that is free. SDL's dummy driver stands in for a sound card.
  testing_support::TempFolder data;
  // The OpenGL driver keeps what it allocates to the end of the process.
  const ProgramRun run = Brickfire("--screenshot " + (data / "shot.png") + " --frames 3 --data-dir " +
                                       data.path(),
                                   true, "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("window library"), std::string::npos) << run.output;
  ASSERT_TRUE(engine::FileExists(data / "shot.png")) << run.output;
  // A size above 1000 bytes rules out an empty file or one holding little more than a header.
  EXPECT_GT(std::filesystem::file_size(data / "shot.png"), 1000u);
}

// A first launch without internet under every fault at once: the consent panel comes up, the bot
// accepts, and the run plays on with the ads' counters in the summary.
TEST(HeadlessRunTest, AFirstLaunchOfflineUnderChaosPlaysOnAndReportsItsAds) {
  // The folder is left without AcceptConsent, so the run has to get past the panel by itself.
  testing_support::TempFolder data;
  const ProgramRun run = Brickfire("--headless --play --autoplay --offline --ads chaos --seconds 30 --data-dir " +
                                   data.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json summary = nlohmann::json::parse(run.output);
  // Formations passed show that the game scene was reached and played, not just that the program
  // ended well.
  EXPECT_GT(summary["formations_passed"].get<int>(), 0) << run.output;
  // How many ads succeed or fail is left open; only the keys must be there.
  for (const char* key : {"ads_shown", "ads_rewarded", "ads_failed"}) {
    EXPECT_TRUE(summary.contains(key)) << key;
  }
  // The acceptance must have reached the disk, where the next start looks for it.
  EXPECT_NE(engine::ReadFileText(data / "Preferences.json").value_or("").find("\"PrivacyPolicyAccept\": 1"),
            std::string::npos);
}

}  // namespace
