#pragma once
// What the autopilot presses when play is not running, as a person would decide: resume a
// pause, close settings, in the menu buy an upgrade it can afford and then start, go on after a
// win, continue after a loss when the offer stands, else replay; on any other panel (a perk
// choice) a button by its words, else the first one.

#include <glm/vec2.hpp>

#include "engine/World.h"
#include "engine/ui/UIButton.h"

namespace app {

// The button to press now, or nullptr to wait (a panel still coming up, an ad loading). Without
// `shops` the menu's answer is always the start button.
engine::UIButton* ChooseScreenButton(const engine::World& world, bool shops = true);

// The middle of a button in viewport pixels, where a finger presses it.
glm::vec2 ButtonPoint(const engine::UIButton& button);

}  // namespace app
