/*
 * Writes the names of raised events into a journal and compares it with the expected list, so a
 * missing, extra or misplaced event fails a test. The events belong to the class, not to one
 * object, so a journal hears whichever GameStatus changes while it is subscribed. What it contains
 * therefore depends on the point at which it is created.
 */
#include "game/frame/GameStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Status = GameStatus::Status;
using Journal = std::vector<std::string>;

// Subscribes to all twelve events and writes their names in the order they are raised.
class EventJournal {
 public:
  EventJournal() {
    Add(GameStatus::PreStartNewGameE, "PreStartNewGameE");
    Add(GameStatus::StartNewGameE, "StartNewGameE");
    Add(GameStatus::PostStartNewGameE, "PostStartNewGameE");
    Add(GameStatus::RestartLevelE, "RestartLevelE");
    Add(GameStatus::NextLevelE, "NextLevelE");
    Add(GameStatus::ContinueLevelE, "ContinueLevelE");
    Add(GameStatus::LeaveLevelE, "LeaveLevelE");
    Add(GameStatus::MenuE, "MenuE");
    Add(GameStatus::PlayE, "PlayE");
    Add(GameStatus::LoseE, "LoseE");
    Add(GameStatus::WinE, "WinE");
    // Notes both states as well. In the expected lists this event comes last, after the level
    // event and the event of the new state.
    subscriptions_.push_back(GameStatus::ChangeStatusE.Subscribe([this](Status from, Status to) {
      journal.push_back("ChangeStatusE(" + std::string(GameStatus::StatusName(from)) + "," +
                        std::string(GameStatus::StatusName(to)) + ")");
    }));
  }

  Journal journal;

 private:
  void Add(engine::Event<>& event, std::string name) {
    // The handler holds its own copy of name, because the parameter is gone when an event is
    // raised. It holds this as a pointer, so a journal must stay where it was built.
    subscriptions_.push_back(event.Subscribe([this, name] { journal.push_back(name); }));
  }
  // Declared after journal and so destroyed before it, while the vector the handlers write to
  // still exists.
  std::vector<engine::Subscription> subscriptions_;
};

TEST(GameStatusTest, ConstructionMovesNoneToMenuWithoutLevelEvents) {
  EventJournal events;
  GameStatus status;
  EXPECT_EQ(status.CurrentStatus(), Status::Menu);
  EXPECT_EQ(events.journal, (Journal{"MenuE", "ChangeStatusE(None,Menu)"}));
}

TEST(GameStatusTest, EveryTransitionRaisesExactlyItsEventsInOrder) {
  const struct {
    Status from;
    Status to;
    Journal events;
  } cases[] = {
      {Status::Menu, Status::Play,
       {"PreStartNewGameE", "StartNewGameE", "PostStartNewGameE", "PlayE",
        "ChangeStatusE(Menu,Play)"}},
      {Status::Lose, Status::Play, {"ContinueLevelE", "PlayE", "ChangeStatusE(Lose,Play)"}},
      {Status::Play, Status::Play, {"PlayE", "ChangeStatusE(Play,Play)"}},
      {Status::Win, Status::Play, {"PlayE", "ChangeStatusE(Win,Play)"}},
      {Status::Play, Status::Lose, {"LoseE", "ChangeStatusE(Play,Lose)"}},
      {Status::Play, Status::Win, {"WinE", "ChangeStatusE(Play,Win)"}},
      {Status::Win, Status::Menu, {"NextLevelE", "MenuE", "ChangeStatusE(Win,Menu)"}},
      {Status::Lose, Status::Menu, {"RestartLevelE", "MenuE", "ChangeStatusE(Lose,Menu)"}},
      {Status::Play, Status::Menu, {"LeaveLevelE", "MenuE", "ChangeStatusE(Play,Menu)"}},
      {Status::Menu, Status::Menu, {"MenuE", "ChangeStatusE(Menu,Menu)"}},
      {Status::Play, Status::Pause, {"ChangeStatusE(Play,Pause)"}},
      {Status::Pause, Status::Menu, {"MenuE", "ChangeStatusE(Pause,Menu)"}},
      {Status::Menu, Status::None, {"ChangeStatusE(Menu,None)"}},
  };
  for (const auto& transition : cases) {
    GameStatus status;
    status.SetStatus(transition.from);
    // Subscribed only now, so that the events of the constructor and of the move to the starting
    // state stay out of the comparison.
    EventJournal events;
    status.SetStatus(transition.to);
    EXPECT_EQ(status.CurrentStatus(), transition.to);
    EXPECT_EQ(events.journal, transition.events)
        << GameStatus::StatusName(transition.from) << " to " << GameStatus::StatusName(transition.to);
  }
}

TEST(GameStatusTest, EventsAreProcessWideAcrossStatusObjects) {
  EventJournal events;
  GameStatus first;
  GameStatus second;
  second.SetStatus(Status::Play);
  EXPECT_EQ(events.journal.back(), "ChangeStatusE(Menu,Play)");
  // Shared events do not mean shared state: first stays in Menu while second plays.
  EXPECT_EQ(first.CurrentStatus(), Status::Menu);
}

}  // namespace
}  // namespace game
