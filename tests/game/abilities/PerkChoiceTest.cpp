/*
 * Plays the perk offer from its trigger to the closing tip. The fixture wires a tank's perks, the
 * choice panel, the tip and the offer schedule through the same JSON fields that content uses,
 * then enters play. Tests either raise formation and boss events and step frames until the
 * schedule opens the panel, or open it directly with ShowPanel. They answer through a button or
 * OnActivePowerUp, and read the result from the offered list, the pause state, the perk levels and
 * the tip. Objects are built inactive and switched on after loading, and one frame must pass
 * before the schedule hears events.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "game/abilities/AbilityGiver.h"
#include "game/abilities/UISelectAbility.h"
#include "game/battlefield/Generator.h"
#include "game/bosses/BossBase.h"
#include "game/combat/Player.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/AllocationCounter.h"

namespace game {
namespace {

// A perk whose kind, limit and usefulness are plain fields, so a test can take it in or out of the
// candidates between two offers without rebuilding the tank.
class Perk : public Ability {
 public:
  AbilityType type = AbilityType::Laser;
  int maxLevel = 6;
  bool gives = true;
  AbilityType Type() const override { return type; }
  int MaxLevel() const override { return maxLevel; }
  bool HasSomethingToGive() const override { return gives; }
};

// Does nothing itself; the crash event needs a BossBase to carry, and the empty overrides make one
// that can be created.
class PerkChoiceBoss : public BossBase {
 public:
  void Initialization(double, ColorBlockType, game::TankType, float) override {}

 protected:
  void Dead() override {}
  void OnLanded() override {}
  void AttackPhase() override {}
};

// A tank with seven perks (main gun, laser, shield, and a crit and a power family of two each),
// the first three of them its starter perks; the choice panel with its three buttons and tip; the
// offer schedule.
class PerkChoiceTest : public CombatFixture {
 protected:
  // The order matters: `perks` is filled in this order, and tests use index 0 for the main gun, 1
  // for the laser and 2 for the shield. The first three also become the starter perks, so a new
  // kind belongs after them.
  static constexpr AbilityType KINDS[] = {AbilityType::ForwardShoot, AbilityType::Laser,
                                          AbilityType::Shield,       AbilityType::CritS,
                                          AbilityType::CritM,        AbilityType::PowerUpS,
                                          AbilityType::PowerUpL};

  PerkChoiceTest() {
    engine::GameObject* tank = world.CreateGameObject("Tank");
    // The player must not wake before its perk lists are loaded, so the tank stays off until the
    // end of the wiring.
    tank->SetActive(false);
    nlohmann::json abilities = nlohmann::json::array();
    for (AbilityType kind : KINDS) {
      // The number is the enum value, not the index in KINDS, so look perks up through `perks`
      // rather than by a guessed name.
      const std::string name = "Perk" + std::to_string(static_cast<int>(kind));
      auto* perk = world.CreateGameObject(name, &tank->transform())->AddComponent<Perk>();
      perk->type = kind;
      // Even with a one-digit number the description has 41 letters. The effect box below takes
      // two lines of 16 (264 / (30 * 0.55)), so the card has to cut it.
      Load(*perk, {{"_name", name},
                   {"_description", "what " + name + " does, longer than a short text"},
                   {"_icon", "Laser"}});
      perks.push_back(perk);
      abilities.push_back("Tank/" + name);
    }
    // One level only: once the shield is at level 0 it cannot be raised and drops out of the
    // offers.
    perks[2]->maxLevel = 1;
    player = tank->AddComponent<Player>();
    Load(*player, {{"_abilities", abilities},
                   {"firstAbilities", {abilities[0], abilities[1], abilities[2]}}});
    tank->SetActive(true);

    // The panel and the tip start hidden, as in content.
    engine::GameObject* panel = world.CreateGameObject("Panel");
    panel->SetActive(false);
    // The order of this array ties things together: entry i is the button that shows the offered
    // perk i, and OnActivePowerUp(i) picks it.
    nlohmann::json buttons = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Button" + std::to_string(i);
      engine::GameObject* button = world.CreateGameObject(name, &panel->transform());
      button->AddComponent<engine::UIButton>();
      world.CreateGameObject("Icon", &button->transform())->AddComponent<PerkIcon>();
      world.CreateGameObject("Name", &button->transform())->AddComponent<engine::UIText>();
      world.CreateGameObject("Level", &button->transform())->AddComponent<engine::UIText>();
      // Room for two short lines: the fixture's descriptions do not fit whole.
      engine::GameObject* effect = world.CreateGameObject("Effect", &button->transform());
      effect->AddComponent<engine::RectTransform>()->SetSizeDelta({264.0f, 60.0f});
      effect->AddComponent<engine::UIText>()->SetFontSize(30.0f);
      const std::string path = "Panel/" + name;
      buttons.push_back({{"Icon", path + "/Icon"},
                         {"NameText", path + "/Name"},
                         {"LevelText", path + "/Level"},
                         {"EffectText", path + "/Effect"},
                         {"Button", path}});
    }
    engine::GameObject* tip = world.CreateGameObject("Tip");
    tip->SetActive(false);
    tip->AddComponent<engine::RectTransform>();
    world.CreateGameObject("Icon", &tip->transform())->AddComponent<PerkIcon>();
    world.CreateGameObject("Name", &tip->transform())->AddComponent<engine::UIText>();
    world.CreateGameObject("Description", &tip->transform())->AddComponent<engine::UIText>();
    // Added last of the interface, when the tank, the panel, the buttons and the tip that its
    // fields name by path already exist.
    choice = Add<UISelectAbility>("Choice", {{"_dontDestroyOnLoad", false},
                                             {"perkTipFrame", "Tip"},
                                             {"perkTipIcon", "Tip/Icon"},
                                             {"nameText", "Tip/Name"},
                                             {"descriptionText", "Tip/Description"},
                                             {"_player", "Tank"},
                                             {"_panel", "Panel"},
                                             {"_button", buttons}});
    giver = Add<AbilityGiver>("Giver", nlohmann::json::object());
    // The callback writes to `powerUps`, so the subscription is kept in a member declared after it
    // and is destroyed first.
    onPowerUp = UISelectAbility::OnPowerUp.Subscribe([this] { ++powerUps; });
    Play();
    Frames(1);  // the giver subscribes at its start
  }

  static bool Paused() { return ProjectContext::PauseManager().IsPaused(); }
  // Going from Lose straight back to Play is a continue; tests that want a fresh level pass
  // through Menu instead.
  static void Continue() {
    ProjectContext::GameStatus().SetStatus(GameStatus::Status::Lose);
    Play();
  }
  // There is no null check, so `i` must be 0 to 2. It finds the button while the panel is hidden
  // too, which lets a test press a closed panel.
  engine::UIButton& Button(int i) {
    return *world.Find("Panel/Button" + std::to_string(i))->GetComponent<engine::UIButton>();
  }
  // Used in failure messages, to show which perks stood on the panel.
  std::string Offered() const {
    std::string names;
    for (const engine::Ref<Ability>& perk : choice->Offered()) names += perk->Name() + " ";
    return names;
  }
  // Passes formations `from` .. `to`, a second apart, and gives the formations at which a panel
  // opened; every panel is answered with the first button.
  std::vector<int> PassFormations(int from, int to) {
    std::vector<int> opened;
    for (int count = from; count <= to; ++count) {
      Generator::OnPlayerReachFigure.Raise(count);
      // At 60 frames a second the panel is due after about 60 frames; 66 leaves a few to spare.
      // The index starts at 0, so 58 is the 59th step, which allows for one frame of rounding.
      for (int frame = 0; frame < 66; ++frame) {
        Frames(1);
        if (choice->IsShown()) {
          EXPECT_GE(frame, 58) << "the panel opens a second after the formation";
          opened.push_back(count);
          // The panel has to be answered before the next formation, as it pauses the game and an
          // offer due during a pause is dropped.
          Button(0).Click();
          break;
        }
      }
    }
    return opened;
  }

  Player* player = nullptr;
  std::vector<Perk*> perks;
  UISelectAbility* choice = nullptr;
  AbilityGiver* giver = nullptr;
  int powerUps = 0;
  engine::Subscription onPowerUp;
};

TEST_F(PerkChoiceTest, OffersFollowTheFormationsAndABossDeathRestartsTheCount) {
  // The first offer comes at the second formation and the later ones five apart: 2, 2 + 5 = 7, 7 +
  // 5 = 12.
  EXPECT_EQ(PassFormations(1, 12), (std::vector<int>{2, 7, 12}));

  // A mini-boss dies after formation 9 of a fresh level: its offer comes a second later, and the
  // next one after the fifth formation since.
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
  Play();
  EXPECT_EQ(PassFormations(1, 9), (std::vector<int>{2, 7}));
  PerkChoiceBoss* boss = world.CreateGameObject("Boss")->AddComponent<PerkChoiceBoss>();
  // Raising the event directly stands in for a boss fight; the schedule hears of the death the
  // same way.
  BossBase::OnCrashEvent.Raise(*boss);
  Frames(59);
  EXPECT_FALSE(choice->IsShown());
  Frames(2);
  EXPECT_TRUE(choice->IsShown()) << "the boss variant";
  Button(1).Click();
  EXPECT_FALSE(choice->IsShown()) << "no interstitial can be shown: the panel closes at once";
  EXPECT_FALSE(Paused());
  // A fresh level would open at formation 2. Here the boss's death has restarted the count, so the
  // fifth formation is the first to open a panel.
  EXPECT_EQ(PassFormations(1, 6), (std::vector<int>{5}));
}

TEST_F(PerkChoiceTest, AnOfferDueWhilePausedOrOutOfPlayIsDropped) {
  Generator::OnPlayerReachFigure.Raise(2);
  Pause(true);
  // Ninety frames are a second and a half, well past the moment the offer falls due, so it comes
  // up while the game is still paused.
  Frames(90);
  EXPECT_FALSE(choice->IsShown());
  Pause(false);
  Frames(90);
  EXPECT_FALSE(choice->IsShown()) << "not postponed";

  // Formation 7 is the next one on the schedule; this time the run is lost before the second is
  // over.
  Generator::OnPlayerReachFigure.Raise(7);
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Lose);
  Frames(90);
  EXPECT_FALSE(choice->IsShown());
  EXPECT_FALSE(Paused());
}

TEST_F(PerkChoiceTest, TheFirstTwoPicksComeFromTheStarterPerksThenOnePerFamily) {
  for (int pick = 0; pick < 2; ++pick) {
    UISelectAbility::ShowPanel(false);
    ASSERT_TRUE(choice->IsShown());
    EXPECT_TRUE(Paused());
    for (const engine::Ref<Ability>& perk : choice->Offered()) {
      // The check leans on the order of the enum: the starter kinds compare below CritS.
      EXPECT_LT(perk->Type(), AbilityType::CritS) << "pick " << pick << ": " << Offered();
    }
    Button(2).Click();
  }
  // Twenty offers give two perks of one family many chances to turn up together.
  for (int offer = 0; offer < 20; ++offer) {
    UISelectAbility::ShowPanel(false);
    int crits = 0;
    int powers = 0;
    for (const engine::Ref<Ability>& perk : choice->Offered()) {
      crits += perk->Type() == AbilityType::CritS || perk->Type() == AbilityType::CritM;
      powers += perk->Type() == AbilityType::PowerUpS || perk->Type() == AbilityType::PowerUpL;
    }
    EXPECT_LE(crits, 1) << Offered();
    EXPECT_LE(powers, 1) << Offered();
    choice->OnActivePowerUp(0);
    // Putting the levels back to -1 keeps the candidates the same for the next offer; otherwise
    // picked perks would climb to their limits and drop out.
    for (Perk* perk : perks) perk->SetLevel(-1);
  }
  // Two starter picks and twenty offers make 22.
  EXPECT_EQ(UISelectAbility::CountShow(), 22);
  Continue();
  EXPECT_EQ(UISelectAbility::CountShow(), 0) << "a continue starts the starter picks again";
}

TEST_F(PerkChoiceTest, FewCandidatesRepeatAndNoneOpensNothing) {
  // Level 0 is the top for a limit of 1, so this line and the next two leave the main gun as the
  // one starter perk that can still rise.
  perks[2]->SetLevel(0);  // the shield is held and cannot be raised
  perks[1]->maxLevel = 1;
  perks[1]->SetLevel(0);
  // One starter perk left: it stands on all three buttons.
  UISelectAbility::ShowPanel(false);
  ASSERT_EQ(choice->Offered().size(), 3u);
  for (const engine::Ref<Ability>& perk : choice->Offered()) EXPECT_EQ(perk.Get(), perks[0]);
  choice->OnActivePowerUp(0);

  perks[0]->maxLevel = 2;  // now at its top level too: nothing to offer
  // With a limit of 2 the top level is 1. The limit is read afresh for this offer, so changing the
  // field is enough to remove the candidate.
  UISelectAbility::ShowPanel(false);
  EXPECT_FALSE(choice->IsShown());
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(choice->Offered().empty());

  // Raising both limits brings the main gun and the laser back, while the shield stays at its top.
  // The crit and power perks are still kept out, as just one starter pick has been made.
  perks[0]->maxLevel = 7;  // two candidates: one of them twice
  perks[1]->maxLevel = 6;
  UISelectAbility::ShowPanel(false);
  ASSERT_EQ(choice->Offered().size(), 3u);
  const Ability* a = choice->Offered()[0].Get();
  const Ability* b = choice->Offered()[1].Get();
  const Ability* c = choice->Offered()[2].Get();
  EXPECT_NE(a, b);
  EXPECT_TRUE(c == a || c == b);
}

TEST_F(PerkChoiceTest, ACardSaysWhatThePerkDoesAndWhichLevelThePickGives) {
  // Three starter perks for three buttons put them all on the panel, at different levels, so the
  // loop meets more than one form of the level text.
  perks[1]->SetLevel(0);
  perks[2]->maxLevel = 6;
  perks[2]->SetLevel(2);
  UISelectAbility::ShowPanel(false);
  for (int i = 0; i < 3; ++i) {
    const std::string path = "Panel/Button" + std::to_string(i);
    const Ability& perk = *choice->Offered()[static_cast<size_t>(i)].Get();
    const std::string effect = world.Find(path + "/Effect")->GetComponent<engine::UIText>()->text();
    const std::string level = world.Find(path + "/Level")->GetComponent<engine::UIText>()->text();
    // The description's start, cut at a word with an ellipsis, as it is too long for the card.
    const std::string ellipsis = "\xE2\x80\xA6";
    // Stops the test here if the text is too short, because the unsigned subtraction below would
    // wrap around.
    ASSERT_GT(effect.size(), ellipsis.size()) << perk.Name();
    EXPECT_TRUE(effect.ends_with(ellipsis)) << effect;
    const std::string kept = effect.substr(0, effect.size() - ellipsis.size());
    EXPECT_TRUE(perk.Description().starts_with(kept)) << effect;
    EXPECT_EQ(perk.Description()[kept.size()], ' ') << "cut between words: " << effect;
    // Levels count from 0 but the card counts from 1: a perk held at level 2 shows 3 and 4.
    const std::string expected =
        perk.Level() < 0 ? "NEW"
                         : "LV " + std::to_string(perk.Level() + 1) + " \xE2\x86\x92 " +
                               std::to_string(perk.Level() + 2);
    EXPECT_EQ(level, expected) << perk.Name();
  }
}

TEST_F(PerkChoiceTest, APerkWithNothingToGiveIsNotOffered) {
  // These two could still be raised; having nothing to give is a separate reason to leave a perk
  // out.
  perks[1]->gives = false;
  perks[2]->gives = false;
  UISelectAbility::ShowPanel(false);
  ASSERT_EQ(choice->Offered().size(), 3u);
  for (const engine::Ref<Ability>& perk : choice->Offered()) EXPECT_EQ(perk.Get(), perks[0]);
  choice->OnActivePowerUp(0);

  perks[0]->gives = false;
  UISelectAbility::ShowPanel(false);
  EXPECT_FALSE(choice->IsShown()) << "nothing left that would change anything";
  EXPECT_FALSE(Paused());
}

TEST_F(PerkChoiceTest, APickRaisesTheLevelOnceShowsTheTipAndResumesPlay) {
  UISelectAbility::ShowPanel(false);
  Ability* offered = choice->Offered()[1].Get();
  const int before = offered->Level();
  choice->OnActivePowerUp(1);
  // The first pick has closed the offer, so neither this call nor the button press below may raise
  // a level or fire the event again.
  choice->OnActivePowerUp(1);  // a double tap, or a press on the closing panel
  Button(1).Click();
  EXPECT_EQ(offered->Level(), before + 1);
  EXPECT_EQ(powerUps, 1);
  EXPECT_FALSE(choice->IsShown());
  EXPECT_FALSE(Paused());
  EXPECT_EQ(UISelectAbility::CountShow(), 1);

  engine::GameObject* tip = world.Find("Tip");
  auto* rect = tip->GetComponent<engine::RectTransform>();
  EXPECT_TRUE(tip->activeSelf());
  EXPECT_EQ(world.Find("Tip/Name")->GetComponent<engine::UIText>()->text(), offered->Name());
  EXPECT_EQ(world.Find("Tip/Description")->GetComponent<engine::UIText>()->text(),
            offered->Description());
  Frames(150);
  // Compared exactly: the slide has to finish on the constant itself, not merely near it.
  EXPECT_EQ(rect->anchoredPosition(), UISelectAbility::TIP_SHOWN) << "slid in";
  EXPECT_TRUE(tip->activeSelf());
  Frames(102);  // 4.2 s after the pick: slid out
  EXPECT_EQ(rect->anchoredPosition(), UISelectAbility::TIP_PARKED);
  EXPECT_FALSE(tip->activeSelf());
}

TEST_F(PerkChoiceTest, OffersAndPicksMakeNothingOnceThePanelIsSetUp) {
  // The hidden icons hold their shapes from the set-up on.
  for (const char* icon : {"Panel/Button0/Icon", "Panel/Button2/Icon", "Tip/Icon"}) {
    EXPECT_EQ(world.Find(icon)->transform().children().size(), PerkIcon::MAX_SHAPES) << icon;
  }
  // Guards against objects made per offer, while the allocation counter catches heap use that
  // creates no object.
  const size_t objects = world.ObjectCount();
  // A first offer warms what the engine makes at its first use (routine frames, the sound);
  // the next offer and pick make nothing at all.
  for (int offer = 0; offer < 2; ++offer) {
    const uint64_t before = testing_support::allocationCount.load();
    UISelectAbility::ShowPanel(false);
    Frames(2);
    Button(offer).Click();
    Frames(200);  // the tip slides in and out
    if (offer > 0) {
      EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
    }
    EXPECT_EQ(world.ObjectCount(), objects) << "offer " << offer;
  }

  // The shapes show the perks: the laser's four, the rest of the nine hidden.
  UISelectAbility::ShowPanel(false);
  int shown = 0;
  // The fixture loads its perks with the same Laser icon, so the count holds whichever perk stands
  // on button 0.
  for (const engine::Transform* shape : world.Find("Panel/Button0/Icon")->transform().children()) {
    shown += shape->gameObject().activeSelf();
  }
  EXPECT_EQ(shown, 4);
}

}  // namespace
}  // namespace game
