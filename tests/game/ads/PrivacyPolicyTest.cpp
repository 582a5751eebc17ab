// The consent panel: its one pending callback, the stored acceptance, and the two documents
// opened through the platform's opener.

#include "game/ads/PrivacyPolicy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui/UIText.h"
#include "tests/support/TestSupport.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using testing_support::AdsWorld;

// Stands in for the platform's opener: it keeps the addresses in the order they were asked for and
// reports success, so a test can check what would have been opened without anything leaving the
// process.
class FakeUrlOpener final : public engine::UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// A world with one consent panel wired up: the component sits on the parent object and the panel
// it shows and hides is a child, so hiding the child leaves the component itself active.
struct PanelWorld : AdsWorld {
  PanelWorld() {
    engine::Application::SetUrlOpener(&opener);
    object = world->CreateGameObject("PrivacyPolicy");
    panelObject = world->CreateGameObject("Panel", &object->transform());
    panel = object->AddComponent<PrivacyPolicy>();
    PrivacyPolicy::Fields fields;
    fields._panel = engine::Ref<engine::GameObject>(panelObject);
    panel->SetFields(fields);
    // Runs one frame only after the fields are set, so the component already has its panel when
    // that frame reaches it.
    Step(FRAME);
  }
  // The application holds a plain pointer to a member of this struct. Members are destroyed before
  // the AdsWorld base, so without this reset the pointer would dangle while the base is torn down.
  ~PanelWorld() { engine::Application::SetUrlOpener(nullptr); }

  FakeUrlOpener opener;
  engine::GameObject* object;
  engine::GameObject* panelObject;
  PrivacyPolicy* panel;
};

// There is room for one pending callback. A second Show does not drop the first requester: it
// answers it at once, then takes its place and waits for OnAccept.
TEST(PrivacyPolicyTest, ASecondShowAnswersTheFirstRequesterAndAcceptingAnswersTheSecond) {
  PanelWorld world;
  std::vector<std::string> answers;
  int shown = 0;
  int hidden = 0;
  engine::Subscription onShow = PrivacyPolicy::OnShowEvent.Subscribe([&] { ++shown; });
  engine::Subscription onHide = PrivacyPolicy::OnHideEvent.Subscribe([&] { ++hidden; });
  PrivacyPolicy::Show([&](bool accepted) { answers.push_back(accepted ? "first:true" : "first:false"); });
  EXPECT_TRUE(PrivacyPolicy::IsShow());
  EXPECT_TRUE(world.panelObject->activeSelf());
  PrivacyPolicy::Show([&](bool accepted) { answers.push_back(accepted ? "second:true" : "second:false"); });
  // The displaced requester hears true although nobody has pressed accept yet; the second one has
  // heard nothing so far.
  EXPECT_EQ(answers, std::vector<std::string>{"first:true"});
  world.panel->OnAccept();
  EXPECT_EQ(answers, (std::vector<std::string>{"first:true", "second:true"}));
  EXPECT_FALSE(PrivacyPolicy::IsShow());
  EXPECT_FALSE(world.panelObject->activeSelf());
  // The show event is raised for both requests, even though the panel was already open, while the
  // hide event comes once, with the accept: replacing a request does not close the panel.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(hidden, 1);
}

TEST(PrivacyPolicyTest, OnlyAStoredOneCountsAsAcceptedAndItSurvivesARestart) {
  PanelWorld world;
  // Acceptance means exactly 1. Other non-zero values such as 2 and -1 count as not accepted, so
  // the check must not turn into a test for non-zero.
  for (const int stored : {0, 2, -1}) {
    engine::Preferences::SetInt(PrivacyPolicyData::ACCEPT, stored);
    EXPECT_FALSE(PrivacyPolicyData::IsAccepted()) << stored;
  }
  PrivacyPolicy::Show({});
  world.panel->OnAccept();
  // Reads the preferences again as a restart would, so the two checks below see what accepting
  // really stored.
  engine::Preferences::Reload();
  // The key is spelled out here instead of using the constant: changing its text would make
  // players who have already accepted be asked again.
  EXPECT_EQ(engine::Preferences::GetInt("PrivacyPolicyAccept"), 1);
  EXPECT_TRUE(PrivacyPolicyData::IsAccepted());
}

TEST(PrivacyPolicyTest, TheDocumentsOpenWhileThePanelStaysAndTheShippedOnesExist) {
  // Before the world: the panel, destroyed with it, still answers the request.
  bool answered = false;
  PanelWorld world;
  PrivacyPolicy::Show([&](bool) { answered = true; });
  world.panel->OnTermsOfService();
  world.panel->OnPrivacyPolicy();
  ASSERT_EQ(world.opener.opened.size(), 2u);
  EXPECT_EQ(world.opener.opened[1], PrivacyPolicy::URLPrivacyPolicy());
  EXPECT_TRUE(PrivacyPolicy::IsShow());
  EXPECT_FALSE(answered);
  for (const std::string& url : world.opener.opened) {
    ASSERT_EQ(url.rfind("file://", 0), 0u) << url << ": the shipped documents are local";
    EXPECT_TRUE(std::filesystem::exists(url.substr(7))) << url;
  }
}

// With a document view, a local document opens in it over the consent (which stays, unanswered)
// and nothing goes to the system's opener; a close hides it; a document that cannot be read says
// so; an address that is not local still goes to the opener.
TEST(PrivacyPolicyTest, LocalDocumentsOpenInTheirOwnReadableView) {
  // Before the world: the panel, destroyed with it, still answers the request.
  bool answered = false;
  PanelWorld world;
  engine::World& w = *world.world;
  engine::GameObject* view = w.CreateGameObject("Document", &world.object->transform());
  engine::GameObject* title = w.CreateGameObject("Title", &view->transform());
  engine::GameObject* text = w.CreateGameObject("Text", &view->transform());
  PrivacyPolicy::Fields fields;
  fields._panel = engine::Ref<engine::GameObject>(world.panelObject);
  fields._documentPanel = engine::Ref<engine::GameObject>(view);
  fields._documentTitle = engine::Ref<engine::UIText>(title->AddComponent<engine::UIText>());
  fields._documentText = engine::Ref<engine::UIText>(text->AddComponent<engine::UIText>());
  // Replaces the whole set given by PanelWorld, which is why the panel reference is filled in
  // again next to the three document fields.
  world.panel->SetFields(fields);
  PrivacyPolicy::Show([&](bool) { answered = true; });
  testing_support::LogCapture log;

  struct Case {
    // A pointer to the member function, so both buttons go through the same checks in one loop.
    void (PrivacyPolicy::*open)();
    const char* heading;
  };
  for (const Case c : {Case{&PrivacyPolicy::OnTermsOfService, "Terms of Service"},
                       Case{&PrivacyPolicy::OnPrivacyPolicy, "Privacy Policy"}}) {
    SCOPED_TRACE(c.heading);
    (world.panel->*c.open)();
    EXPECT_TRUE(world.panel->IsDocumentShown());
    EXPECT_EQ(fields._documentTitle->text(), c.heading);
    // The exact wording is left free; the length only rules out an empty or nearly empty page.
    EXPECT_GT(world.panel->DocumentText()->text().size(), 40u);
    EXPECT_EQ(world.panel->DocumentText()->text().find('<'), std::string::npos) << "no markup shows";
    world.panel->OnCloseDocument();
    EXPECT_FALSE(world.panel->IsDocumentShown());
  }
  EXPECT_TRUE(world.opener.opened.empty());
  EXPECT_TRUE(PrivacyPolicy::IsShow());
  EXPECT_FALSE(answered);

  // The first address is the terms, the second the privacy policy: one local file that does not
  // exist and one address that is not local, to take both other paths.
  world.panel->SetAddresses("file:///nonexistent/brickfire/terms.html", "https://127.0.0.1/privacy");
  world.panel->OnTermsOfService();
  EXPECT_TRUE(world.panel->IsDocumentShown());
  // The view opens even when reading fails and carries the message in place of the text; the
  // failure is also logged as a warning.
  EXPECT_NE(world.panel->DocumentText()->text().find("cannot be read"), std::string::npos);
  EXPECT_FALSE(log.Messages(engine::LogType::Warning).empty());
  world.panel->OnPrivacyPolicy();
  // Comparing the whole list also shows that the unreadable local file was not handed to the
  // opener as a fallback.
  EXPECT_EQ(world.opener.opened, std::vector<std::string>{"https://127.0.0.1/privacy"});
}

// A plain AdsWorld has no PrivacyPolicy component. Show then answers false inside the call itself,
// with no frame stepped, so a requester is not left waiting for a panel that cannot appear.
TEST(PrivacyPolicyTest, WithoutAPanelTheRequesterHearsNoAtOnce) {
  AdsWorld ads;
  std::vector<bool> answers;
  PrivacyPolicy::Show([&](bool accepted) { answers.push_back(accepted); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(PrivacyPolicy::IsShow());
}

}  // namespace
}  // namespace game
