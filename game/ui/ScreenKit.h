#pragma once
// The look of every screen, built once: placements on the 1080x1920 canvas, texts in the type
// scale, the three button styles, pop-up panels on a dimmed field, toggles and the coin icon.
// Screens are made of these pieces so that they look like one game (see the README's screen
// kit notes); nothing here knows what a button does.

#include <glm/vec2.hpp>
#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

class UIPopup;
class UIToggle;

namespace kit {

// [SECTION] Measures and colours
inline constexpr float TITLE = 96.0f;
inline constexpr float HEADING = 64.0f;
inline constexpr float BUTTON = 56.0f;
inline constexpr float BODY = 44.0f;
inline constexpr float CAPTION = 32.0f;
inline constexpr float BUTTON_HEIGHT = 150.0f;  // above the 132 of a 48 dp touch target
inline constexpr float PADDING = 48.0f;

inline constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color DARK_TEXT{0.1f, 0.1f, 0.12f, 1.0f};
inline constexpr engine::Color PANEL{0.118f, 0.165f, 0.227f, 1.0f};  // #1E2A3A, opaque: texts behind must not show through
inline constexpr engine::Color DIM{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr engine::Color PRIMARY{1.0f, 0.69f, 0.125f, 1.0f};  // #FFB020
inline constexpr engine::Color SECONDARY{0.72f, 0.79f, 0.87f, 1.0f};
inline constexpr engine::Color DANGER{0.78f, 0.2f, 0.17f, 1.0f};  // deep enough for a white label
inline constexpr engine::Color GOLD{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr engine::Color LOCKED{0.9f, 0.25f, 0.22f, 1.0f};
// The HUD's top band: the panel colour, a little see-through so the field is felt behind it.
inline constexpr engine::Color BAND{0.118f, 0.165f, 0.227f, 0.92f};
inline constexpr engine::Color BAR_BACK{0.055f, 0.08f, 0.11f, 1.0f};
// Words that warn (the boss's name, the boss warning) on a dark ground.
inline constexpr engine::Color WARNING_TEXT{1.0f, 0.45f, 0.36f, 1.0f};
// The face of a buy button that cannot be pressed now: opaque, so the dark price on it keeps
// above 4.5:1 while the rest of its entry dims.
inline constexpr engine::Color LOCKED_BUTTON{0.55f, 0.6f, 0.66f, 1.0f};

enum class Style { Primary, Secondary, Danger };

// A rectangle fixed to one point of the parent (its anchor), or stretched over all of it.
struct Place {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  bool fill = false;

  static Place Fill() { return {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, true}; }
  static Place At(glm::vec2 position, glm::vec2 size) { return {{0.5f, 0.5f}, position, size}; }
};

// [SECTION] Pieces
// Shows or hides a piece of a screen; a piece that content left out is skipped.
void Show(const engine::Ref<engine::GameObject>& piece, bool shown);

engine::GameObject* Node(engine::Transform& parent, const std::string& name, const Place& place);
engine::UIImage* Image(engine::Transform& parent, const std::string& name, const Place& place,
                       const engine::Color& color, const std::string& sprite = "Rounded");
engine::UIText* Text(engine::Transform& parent, const std::string& name, const Place& place,
                     const std::string& text, float size,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A button with its label in a child named "Label".
engine::UIButton* Button(engine::Transform& parent, const std::string& name, const Place& place,
                         const std::string& label, Style style);
engine::UIText* LabelOf(const engine::UIButton& button);
// Gives a built button another of the three styles (its face and its label's colour).
void SetStyle(engine::UIButton& button, Style style);
// A gold disc with a rim.
engine::GameObject* CoinIcon(engine::Transform& parent, const std::string& name,
                             const Place& place);

// A pop-up: a dimmed field that takes every press, and a panel in its middle with a title.
// The object starts hidden; `body` is the panel, to which the screen adds its pieces.
struct Popup {
  engine::GameObject* root = nullptr;
  engine::Transform* body = nullptr;
  UIPopup* popup = nullptr;
};
// `closable` pop-ups go in the back key's list (shop, settings, pause menu); the win and lose
// panels are not: they are left only through their buttons.
Popup MakePopup(engine::Transform& parent, const std::string& name, glm::vec2 panelSize,
                const std::string& title, bool closable = true);

// A row with a caption on the left and an ON/OFF switch on the right, as tall as a button.
UIToggle* Toggle(engine::Transform& parent, const std::string& name, const Place& place,
                 const std::string& caption);

}  // namespace kit
}  // namespace game
