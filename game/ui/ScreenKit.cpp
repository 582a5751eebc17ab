/*
 * Builds screen pieces in code by nesting a few helpers. Node creates an object with its
 * rectangle, Image and Text each put one graphic on a Node, and Button, CoinIcon, MakePopup and
 * Toggle combine those. Graphics ignore presses unless the piece that uses them turns raycasts on.
 * SetStyle recolours a finished button by finding its label again by name, so child names matter
 * here.
 */
#include "game/ui/ScreenKit.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIToggle.h"

namespace game::kit {
namespace {

engine::Color LabelColor(Style style) { return style == Style::Danger ? WHITE : DARK_TEXT; }

engine::Color ButtonColor(Style style) {
  switch (style) {
    case Style::Primary:
      return PRIMARY;
    case Style::Secondary:
      return SECONDARY;
    case Style::Danger:
      return DANGER;
  }
  // Reached only by a value outside the enum, which still gets a defined colour.
  return SECONDARY;
}

}  // namespace

void Show(const engine::Ref<engine::GameObject>& piece, bool shown) {
  if (engine::GameObject* object = piece.Get()) object->SetActive(shown);
}

engine::GameObject* Node(engine::Transform& parent, const std::string& name, const Place& place) {
  engine::GameObject* object = parent.gameObject().world().CreateGameObject(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Anchors on opposite corners with a zero size delta make the rectangle follow its parent's
  // size. The place's own anchor and size are ignored here, while its pivot and position still
  // apply below.
  if (place.fill) {
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
  } else {
    // Both anchors on one point make the size delta the rectangle's actual size.
    rect->SetAnchorMin(place.anchor);
    rect->SetAnchorMax(place.anchor);
    rect->SetSizeDelta(place.size);
  }
  rect->SetPivot(place.pivot);
  rect->SetAnchoredPosition(place.position);
  return object;
}

engine::UIImage* Image(engine::Transform& parent, const std::string& name, const Place& place,
                       const engine::Color& color, const std::string& sprite) {
  auto* image = Node(parent, name, place)->AddComponent<engine::UIImage>();
  image->SetColor(color);
  image->SetSprite(sprite);
  // Off by default, so decoration does not catch presses meant for what lies beneath; Button,
  // MakePopup and Toggle turn it back on for their own surfaces.
  image->SetRaycastTarget(false);
  return image;
}

engine::UIText* Text(engine::Transform& parent, const std::string& name, const Place& place,
                     const std::string& text, float size, engine::TextAnchor alignment) {
  auto* label = Node(parent, name, place)->AddComponent<engine::UIText>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(alignment);
  label->SetColor(WHITE);
  label->SetShadow(true);
  label->SetRaycastTarget(false);
  return label;
}

engine::UIButton* Button(engine::Transform& parent, const std::string& name, const Place& place,
                         const std::string& label, Style style) {
  Place tall = place;
  // Raises a low button to the minimum height and keeps a taller one: 100 becomes 150, 180 stays.
  // The growth spreads around the pivot, so a centred button gains 25 above and 25 below.
  tall.size.y = std::max(tall.size.y, BUTTON_HEIGHT);
  engine::UIImage* face = Image(parent, name, tall, ButtonColor(style), "Button");
  face->SetRaycastTarget(true);
  auto* button = face->gameObject().AddComponent<engine::UIButton>();
  engine::UIText* text =
      Text(face->transform(), "Label", Place::Fill(), label, BUTTON, engine::TextAnchor::MiddleCenter);
  text->SetColor(LabelColor(style));
  text->SetShadow(false);
  return button;
}

void SetStyle(engine::UIButton& button, Style style) {
  if (auto* face = button.GetComponent<engine::UIImage>()) face->SetColor(ButtonColor(style));
  if (engine::UIText* label = LabelOf(button)) label->SetColor(LabelColor(style));
}

// Looks at direct children only and stops at the first one named "Label". If that child is renamed
// this returns null, and SetStyle then recolours the face alone.
engine::UIText* LabelOf(const engine::UIButton& button) {
  for (const engine::Transform* child : button.transform().children()) {
    if (child->gameObject().name() == "Label") return child->gameObject().GetComponent<engine::UIText>();
  }
  return nullptr;
}

engine::GameObject* CoinIcon(engine::Transform& parent, const std::string& name,
                             const Place& place) {
  // Face and shine scale with place.size: for 100 by 100 the face is 78 across and the shine 22,
  // set 12 left of and 12 above the middle. The place therefore needs a real size, since
  // Place::Fill() carries zero.
  engine::UIImage* rim = Image(parent, name, place, engine::Color(0.72f, 0.5f, 0.08f, 1.0f), "Circle");
  Image(rim->transform(), "Face", Place::At({0.0f, 0.0f}, place.size * 0.78f), GOLD, "Circle");
  Image(rim->transform(), "Shine", Place::At(place.size * glm::vec2(-0.12f, 0.12f), place.size * 0.22f),
        engine::Color(1.0f, 0.95f, 0.7f, 1.0f), "Circle");
  return &rim->gameObject();
}

Popup MakePopup(engine::Transform& parent, const std::string& name, glm::vec2 panelSize,
                const std::string& title, bool closable) {
  // The dimmed field takes every press, so nothing behind the pop-up can be pressed.
  engine::UIImage* dim = Image(parent, name, Place::Fill(), DIM, "Square");
  dim->SetRaycastTarget(true);
  engine::GameObject* root = &dim->gameObject();
  // Goes inactive before the panel and the UIPopup are added, so the pop-up is put together while
  // hidden.
  root->SetActive(false);
  engine::UIImage* panel = Image(root->transform(), "Panel", Place::At({0.0f, 0.0f}, panelSize), PANEL, "Panel");
  panel->SetRaycastTarget(true);
  // Anchor and pivot both at the top centre hang the title 48 below the panel's upper edge. A
  // panel 900 wide leaves it 804 by 89.6.
  Text(panel->transform(), "Title",
       {{0.5f, 1.0f}, {0.0f, -PADDING}, {panelSize.x - 2.0f * PADDING, HEADING * 1.4f}, {0.5f, 1.0f}},
       title, HEADING);
  // Without a UIPopup the returned popup pointer is null, so callers must not use it after passing
  // closable as false.
  if (!closable) return {root, &panel->transform(), nullptr};
  auto* popup = root->AddComponent<UIPopup>();
  popup->SetPanel(&panel->gameObject());
  return {root, &panel->transform(), popup};
}

UIToggle* Toggle(engine::Transform& parent, const std::string& name, const Place& place,
                 const std::string& caption) {
  Place row = place;
  row.size.y = std::max(row.size.y, BUTTON_HEIGHT);
  // The whole row is the touch target, not only the little switch.
  engine::UIImage* face = Image(parent, name, row, engine::Color(1.0f, 1.0f, 1.0f, 0.06f), "Button");
  face->SetRaycastTarget(true);
  face->gameObject().AddComponent<engine::UIButton>();
  // The caption gives up 320 of the row's width to the state text and the switch, so the row must
  // be wider than that.
  Text(face->transform(), "Caption", {{0.0f, 0.5f}, {32.0f, 0.0f}, {row.size.x - 320.0f, BODY * 1.3f}, {0.0f, 0.5f}},
       caption, BODY, engine::TextAnchor::MiddleLeft);
  // Placed from the right edge: in a row 800 wide the track is centred at 650 and spans 550 to
  // 750.
  engine::UIImage* track = Image(face->transform(), "Track",
                                 {{1.0f, 0.5f}, {-150.0f, 0.0f}, {200.0f, 96.0f}}, PRIMARY);
  engine::UIImage* knob =
      Image(track->transform(), "Knob", Place::At({0.0f, 0.0f}, {84.0f, 84.0f}), WHITE, "Circle");
  engine::UIText* state = Text(face->transform(), "State",
                               {{1.0f, 0.5f}, {-300.0f, 0.0f}, {110.0f, BODY * 1.3f}}, "ON", CAPTION);
  auto* toggle = face->gameObject().AddComponent<UIToggle>();
  toggle->SetPieces(track, knob, state);
  return toggle;
}

}  // namespace game::kit
