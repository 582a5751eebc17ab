/*
 * Runs the content check over small content folders written to disk and compares the errors it
 * returns. ContentFolder writes the files and checks them through a new Content that knows the
 * engine's components, so type and field names are judged against real ones. The tables pair a set
 * of files with the errors expected of it, and the number of errors is tested before their text,
 * so a fault reported twice fails as surely as one that is missed. The constants and ChainPrefab
 * supply the texts that several cases share.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/Files.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/EngineComponents.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

// A content folder made of the given files (path relative to the folder, then the text).
class ContentFolder {
 public:
  // Uses a non-fatal expectation, since a fatal one cannot stand in a constructor: a failed write
  // is reported and the remaining files are still written.
  explicit ContentFolder(const std::map<std::string, std::string>& files) {
    for (const auto& [path, text] : files) {
      std::filesystem::create_directories(std::filesystem::path(folder / path).parent_path());
      EXPECT_FALSE(WriteFileAtomically(folder / path, text));
    }
  }
  // An empty root means this folder; a test passes another to check a path that is missing or is
  // not a folder. A new Content is made for the call, so nothing loaded by an earlier check is
  // reused. The components have to be registered before the check runs, or the types that the
  // files name would be unknown.
  ContentCheckResult Check(const std::string& root = "") const {
    Content content(root.empty() ? folder.path() : root);
    RegisterEngineComponents(content.components());
    return CheckContent(content);
  }
  testing_support::TempFolder folder;
};

// Names the scene "Start", so a folder with these settings also needs scenes/Start.json to be free
// of faults.
const std::string SETTINGS = R"({"scenes": ["Start"], "layers": ["Default", "Player"]})";
// Copies the prefab "Shell", so a folder with this scene needs prefabs/Shell.json as well.
const std::string SCENE = R"({"objects": [{"name": "Shot", "prefab": "Shell"},
                                          {"name": "Camera", "components": [{"type": "Camera"}]}]})";
const std::string EMPTY_SCENE = R"({"objects": []})";
const std::string PREFAB = R"({"name": "Shell", "components": [{"type": "SphereCollider"}]})";
// The component type is known and the field is not, which leaves exactly one fault to report.
const std::string BAD_PREFAB =
    R"({"name": "Shell", "components": [{"type": "SphereCollider", "fields": {"_radiuss": 1}}]})";
// A prefab with a copy of another as its child: a fault of the other lies there alone.
const std::string NAMING_PREFAB =
    R"({"name": "Gun", "children": [{"name": "Ammo", "prefab": "Shell"}]})";

TEST(ContentCheckTest, SoundContentHasNoFaultAndEveryFileIsChecked) {
  const ContentFolder content(
      {{"settings.json", SETTINGS}, {"scenes/Start.json", SCENE}, {"prefabs/Shell.json", PREFAB}});
  const ContentCheckResult result = content.Check();
  EXPECT_EQ(result.errors, std::vector<std::string>{});
  // The settings, one scene and one prefab make three.
  EXPECT_EQ(result.filesChecked, 3);
}

TEST(ContentCheckTest, EachFaultIsReportedOnceNamingWhereItLies) {
  // Both scenes copy the faulty prefab, so its fault could turn up three times: once in its own
  // file and once through either scene. The single error expected names the prefab's file.
  const ContentFolder content({{"settings.json", SETTINGS},
                               {"scenes/Start.json", SCENE},
                               {"scenes/Other.json", SCENE},
                               {"prefabs/Shell.json", BAD_PREFAB}});
  const ContentCheckResult result = content.Check();
  ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
  EXPECT_EQ(result.errors[0], content.folder / "prefabs/Shell.json" +
                                  ": object \"Shell\": SphereCollider._radiuss is not a field of "
                                  "this component");
}

// A prefab of `depth` objects, each the only child of the one before ("Chain/a/a/...").
std::string ChainPrefab(int depth) {
  // The first loop opens the children and the second closes them, leaving the root's brace for the
  // end. A depth of 3 gives {"name": "Chain", "children": [{"name": "a", "children": [{"name":
  // "a"}]}]}; a depth of 1 skips both loops and gives the root alone.
  std::string text = R"({"name": "Chain")";
  for (int i = 1; i < depth; ++i) text += R"(, "children": [{"name": "a")";
  for (int i = 1; i < depth; ++i) text += "}]";
  return text + "}";
}

TEST(ContentCheckTest, MissingAndMalformedFilesAreNamed) {
  // The root counts as the first object, so a path with MAX_OBJECT_DEPTH children below it names
  // the first object past the limit. The chain of ten thousand expects this same text, which means
  // the check has to stop at that object and not go on to the deepest.
  std::string chainTooDeep = "prefabs/Chain.json: object \"Chain";
  for (int i = 1; i <= MAX_OBJECT_DEPTH; ++i) chainTooDeep += "/a";
  chainTooDeep += "\": objects nest more than " + std::to_string(MAX_OBJECT_DEPTH) + " deep";
  // Apart from the case about the missing folder of scenes, the sets of files include a scene even
  // where it plays no part. Without one, the missing folder would be a second error and the count
  // below would fail.
  const struct {
    const char* name;
    std::map<std::string, std::string> files;
    std::string error;  // relative to the folder
  } cases[] = {
      {"no settings.json", {{"scenes/Start.json", EMPTY_SCENE}}, "settings.json: is missing"},
      {"settings.json not an object",
       {{"settings.json", "[1, 2]"}, {"scenes/Start.json", EMPTY_SCENE}},
       "settings.json: the file must hold a JSON object"},
      {"settings.json not JSON",
       {{"settings.json", "{"}, {"scenes/Start.json", EMPTY_SCENE}},
       "settings.json: not valid JSON"},
      // The parser reads the text without its layout: words it parted stay apart, and a fault
      // is placed in the text as written.
      {"two numbers parted by a space only",
       {{"settings.json", R"({"scenes": [], "x": [1 2]})"}, {"scenes/Start.json", EMPTY_SCENE}},
       "settings.json: not valid JSON"},
      {"a fault on the fourth line",
       {{"settings.json", "{\n  \"scenes\": [],\n\n  \"x\" 1\n}"},
        {"scenes/Start.json", EMPTY_SCENE}},
       "settings.json: not valid JSON: [json.exception.parse_error.101] parse error at line 4,"},
      {"a scene named but missing",
       {{"settings.json", SETTINGS}, {"scenes/Other.json", EMPTY_SCENE}},
       "settings.json: \"scenes\" names \"Start\", but "},
      {"a prefab named but missing",
       {{"settings.json", SETTINGS}, {"scenes/Start.json", SCENE}},
       "prefabs/Shell.json: is missing"},
      {"no scenes folder", {{"settings.json", "{}"}}, "scenes: the folder of scenes is missing"},
      {"a wrong field in a scene",
       {{"settings.json", SETTINGS},
        {"scenes/Start.json",
         R"({"objects": [{"name": "Camera", "components": [{"type": "Camera", "fields": {"x": 1}}]}]})"}},
       "scenes/Start.json: object \"Camera\": Camera.x is not a field of this component"},
      // Numbers the game cannot hold fail here, not in the physics when the object wakes.
      {"a child position past a float's range",
       {{"settings.json", R"({"scenes": []})"}, {"scenes/Empty.json", EMPTY_SCENE},
        {"prefabs/Shell.json",
         R"({"name": "Shell", "children": [{"name": "Core", "position": [1e308, 0, 0]}]})"}},
       "prefabs/Shell.json: object \"Shell/Core\": \"position\" must hold finite numbers"},
      {"a number field past a float's range",
       {{"settings.json", R"({"scenes": []})"}, {"scenes/Empty.json", EMPTY_SCENE},
        {"prefabs/Shell.json",
         R"({"name": "Shell", "components": [{"type": "SphereCollider", "fields": {"radius": 1e39}}]})"}},
       "prefabs/Shell.json: object \"Shell\": SphereCollider.radius is out of range"},
      {"a vector field past a float's range",
       {{"settings.json", R"({"scenes": []})"}, {"scenes/Empty.json", EMPTY_SCENE},
        {"prefabs/Shell.json",
         R"({"name": "Shell", "components": [{"type": "SphereCollider", "fields": {"center": [0, -1e300, 0]}}]})"}},
       "prefabs/Shell.json: object \"Shell\": SphereCollider.center is out of range"},
      {"objects one deeper than the limit",
       {{"settings.json", R"({"scenes": []})"}, {"scenes/Empty.json", EMPTY_SCENE},
        {"prefabs/Chain.json", ChainPrefab(MAX_OBJECT_DEPTH + 1)}},
       chainTooDeep},
      // Each level of a parsed value costs memory: the text is refused before it is parsed.
      {"values nested past the parser's bound",
       {{"settings.json", std::string(Content::MAX_JSON_DEPTH + 1, '[') +
                              std::string(Content::MAX_JSON_DEPTH + 1, ']')},
        {"scenes/Empty.json", EMPTY_SCENE}},
       "settings.json: values nest more than " + std::to_string(Content::MAX_JSON_DEPTH) + " deep"},
      // Deep enough to overflow the stack of a loader that recursed without a bound.
      {"objects nested ten thousand deep",
       {{"settings.json", R"({"scenes": []})"}, {"scenes/Empty.json", EMPTY_SCENE}, {"prefabs/Chain.json", ChainPrefab(10000)}},
       chainTooDeep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ContentFolder content(c.files);
    const ContentCheckResult result = content.Check();
    // Fatal, because the next line reads the first error and there must be one to read.
    ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
    // The folder's path is put in front of the expected text, which may stop short of the full
    // message: for JSON faults the parser's own wording follows it.
    EXPECT_NE(result.errors[0].find(content.folder / c.error), std::string::npos)
        << result.errors[0];
  }
  // No files are written, but the folder itself exists; "nowhere" below it does not.
  const ContentFolder empty({});
  EXPECT_EQ(
      empty.Check(empty.folder / "nowhere").errors,
      std::vector<std::string>{"content folder " + (empty.folder / "nowhere") + ": is missing"});
  // A root that exists but is a plain file gets a message of its own, not the one for a missing
  // path.
  const ContentFolder file(std::map<std::string, std::string>{{"settings.json", "{}"}});
  EXPECT_EQ(file.Check(file.folder / "settings.json").errors,
            std::vector<std::string>{"content folder " + (file.folder / "settings.json") +
                                     ": is not a folder"});
}

TEST(ContentCheckTest, ObjectsNestedUpToTheLimitPass) {
  // The deepest chain allowed. Together with the case one deeper above, it fixes the limit
  // exactly. The scenes here are not listed in the settings, which is no fault either.
  const ContentFolder content({{"settings.json", R"({"scenes": []})"}, {"scenes/Empty.json", EMPTY_SCENE},
                               {"scenes/Start.json", EMPTY_SCENE},
                               {"prefabs/Chain.json", ChainPrefab(MAX_OBJECT_DEPTH)}});
  EXPECT_EQ(content.Check().errors, std::vector<std::string>{});
}

TEST(ContentCheckTest, AFaultInAPrefabCopiedByAnotherIsReportedOnlyInThePrefab) {
  // Gun cannot be built without the broken Shell, yet it adds no error of its own.
  const ContentFolder content({{"settings.json", R"({"scenes": []})"}, {"scenes/Empty.json", EMPTY_SCENE},
                               {"scenes/Start.json", R"({"objects": []})"},
                               {"prefabs/Gun.json", NAMING_PREFAB},
                               {"prefabs/Shell.json", "{ broken"}});
  const ContentCheckResult result = content.Check();
  ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
  // A result of 0 from rfind with a start of 0 means the message begins with this text. The
  // parser's details after it are left open.
  EXPECT_EQ(result.errors[0].rfind(content.folder / "prefabs/Shell.json: not valid JSON", 0), 0u);
}

// A scene on a base: its own objects are checked on top of the base's, their references finding
// the base's objects; a fault is named in the file it lies in, and a broken base is named in its
// own file and, as before, in each scene on it, whichever of the two comes first.
TEST(ContentCheckTest, AScenesOwnObjectsAreCheckedOnTopOfItsBase) {
  const std::string base = R"({"objects": [{"name": "Label", "components": [{"type": "UIText"}]}]})";
  const std::string brokenBase =
      R"({"objects": [{"name": "Label", "components": [{"type": "UIText", "fields": {"_bad": 1}}]}]})";
  // Builds a scene on baseName with one object of its own, whose input field refers to target by
  // name. "Label" exists in the base alone, so that reference resolves only if the base's objects
  // are there first; "Missing" exists in neither.
  const auto onBase = [](const std::string& baseName, const std::string& target) {
    return R"({"base": ")" + baseName + R"(", "objects": [{"name": "Field", "components": [)" +
           R"({"type": "UIInputField", "fields": {"_textComponent": ")" + target + R"("}}]}]})";
  };
  // The same text is expected behind either file name, because the scene on a broken base repeats
  // the base's fault under its own name.
  const std::string labelFault = R"(: object "Label": UIText._bad is not a field of this component)";
  const struct {
    const char* name;
    // The names decide which scene comes first: "Base" sorts before "Variant", and "Avariant"
    // before "Zbase". The expected errors are listed in that same order.
    std::string baseName, variantName, baseText, variantText;
    std::vector<std::string> errors;  // the files' names in front
  } cases[] = {
      {"sound, the base checked first", "Base", "Variant", base, onBase("Base", "Label"), {}},
      {"sound, the scene on the base first", "Zbase", "Avariant", base, onBase("Zbase", "Label"), {}},
      {"a reference of its own to nothing", "Base", "Variant", base, onBase("Base", "Missing"),
       {"Variant.json"}},
      {"a broken base", "Base", "Variant", brokenBase, onBase("Base", "Label"),
       {"Base.json" + labelFault, "Variant.json" + labelFault}},
      {"a broken base, the scene on it first", "Zbase", "Avariant", brokenBase, onBase("Zbase", "Label"),
       {"Avariant.json" + labelFault, "Zbase.json" + labelFault}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ContentFolder content({{"settings.json", R"({"scenes": []})"},
                                 {"scenes/" + c.baseName + ".json", c.baseText},
                                 {"scenes/" + c.variantName + ".json", c.variantText}});
    const ContentCheckResult result = content.Check();
    // The settings and two scenes are counted even when a scene has a fault.
    EXPECT_EQ(result.filesChecked, 3);
    ASSERT_EQ(result.errors.size(), c.errors.size()) << ::testing::PrintToString(result.errors);
    for (size_t i = 0; i < c.errors.size(); ++i) {
      // Compares the beginning of the message, so the case that gives just "Variant.json" tests
      // which file is named and leaves the wording open.
      EXPECT_EQ(result.errors[i].rfind(content.folder / ("scenes/" + c.errors[i]), 0), 0u) << result.errors[i];
    }
  }
}

}  // namespace
}  // namespace engine
