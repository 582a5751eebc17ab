/*
 * Ticks the mediation service every frame and, in interactive mode, draws its shown ad as an
 * overlay. The service holds the truth and the overlay follows it: Update ticks first, then
 * compares the shown unit and the seconds left with what was last drawn. The widgets are built for
 * the first ad and afterwards only hidden and shown again. A press on the close button goes to the
 * service, and the overlay disappears once the service reports no shown ad.
 */
#include "services/mediation/MediationServiceHost.h"

#include <cmath>
#include <glm/vec2.hpp>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/mediation/LocalMediationService.h"

namespace services::mediation {
namespace {

// Over every screen of the game, the consent panel included.
constexpr int OVERLAY_SORTING_ORDER = 5000;
const engine::Color BACKDROP(0.0f, 0.0f, 0.0f, 0.92f);
const engine::Color CARD(0.118f, 0.165f, 0.227f, 1.0f);        // #1E2A3A
const engine::Color PRIMARY(1.0f, 0.69f, 0.125f, 1.0f);         // #FFB020
const engine::Color DARK_TEXT(0.08f, 0.08f, 0.1f, 1.0f);
const engine::Color CAPTION(0.75f, 0.8f, 0.88f, 1.0f);

engine::GameObject* Widget(engine::World& world, const char* name, engine::Transform& parent,
                           glm::vec2 position, glm::vec2 size) {
  engine::GameObject* object = world.CreateGameObject(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

engine::UIText* Text(engine::GameObject* object, const std::string& text, float size,
                     engine::Color color) {
  auto* label = object->AddComponent<engine::UIText>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  // The label lies over the button's image, so it must not catch the presses meant for the button.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace

// The tick comes before the drawing, so an ad that begins or ends in this frame is seen at once.
// Without a service the host does nothing.
void MediationServiceHost::Update() {
  if (!_service) return;
  _service->Tick(engine::Time::unscaledTime(), engine::Time::timeAsDouble());
  if (_service->behaviour().interactive) UpdateOverlay();
}

void MediationServiceHost::OnDestroy() {
  _service = nullptr;
}

// Gives the button only while it can be pressed. Both objects are tested because hiding the
// overlay leaves the button's own active flag as it was.
engine::UIButton* MediationServiceHost::CloseButton() const {
  engine::UIButton* button = _close.Get();
  return button && button->gameObject().activeSelf() && _overlay && _overlay->activeSelf() ? button
                                                                                          : nullptr;
}

void MediationServiceHost::BuildOverlay() {
  engine::World& world = this->world();
  // Placed under the host, so the overlay lives and dies with it.
  engine::GameObject* root = world.CreateGameObject("AdOverlay", &transform());
  root->AddComponent<engine::Canvas>()->SetSortingOrder(OVERLAY_SORTING_ORDER);

  engine::GameObject* backdrop = Widget(world, "Backdrop", root->transform(), {0, 0}, {0, 0});
  auto* backdropRect = backdrop->GetComponent<engine::RectTransform>();
  // Anchors at opposite corners with a zero size stretch the backdrop over the whole canvas.
  backdropRect->SetAnchorMin({0, 0});
  backdropRect->SetAnchorMax({1, 1});
  backdrop->AddComponent<engine::UIImage>()->SetColor(BACKDROP);

  engine::GameObject* card = Widget(world, "Card", root->transform(), {0, 80}, {900, 1200});
  auto* cardImage = card->AddComponent<engine::UIImage>();
  cardImage->SetSprite("Rounded");
  cardImage->SetColor(CARD);
  Text(Widget(world, "Caption", card->transform(), {0, 500}, {800, 80}), "ADVERTISEMENT", 64, PRIMARY);
  // Both texts start empty; UpdateOverlay fills them for each ad.
  _kind = Text(Widget(world, "Kind", card->transform(), {0, 380}, {800, 60}), "", 44, CAPTION);
  _countdown = Text(Widget(world, "Countdown", card->transform(), {0, 60}, {600, 300}), "", 240,
                    engine::Color(1, 1, 1, 1));

  engine::GameObject* close = Widget(world, "CloseAd", card->transform(), {0, -420}, {600, 160});
  auto* closeImage = close->AddComponent<engine::UIImage>();
  closeImage->SetSprite("Rounded");
  closeImage->SetColor(PRIMARY);
  auto* button = close->AddComponent<engine::UIButton>();
  Text(Widget(world, "Label", close->transform(), {0, 0}, {600, 160}), "CLOSE", 56, DARK_TEXT);
  // The listener holds a checked reference rather than a bare pointer, as the host may be gone or
  // detached from its service when the press comes.
  engine::Ref<MediationServiceHost> self(this);
  button->onClick().AddListener([self] {
    if (self && self->_service) self->_service->CloseShownAd();
  });
  _close = engine::Ref<engine::UIButton>(button);
  _overlay = engine::Ref<engine::GameObject>(root);
}

void MediationServiceHost::UpdateOverlay() {
  const std::string_view shown = _service->ShownAd();
  if (shown.empty()) {
    if (engine::GameObject* overlay = _overlay.Get(); overlay && overlay->activeSelf()) {
      overlay->SetActive(false);
    }
    // Forgetting the unit makes a later ad of the same unit count as new, with its countdown
    // reset.
    _shownUnit.clear();
    return;
  }
  // Built when first needed, and again if the overlay object has been destroyed.
  if (!_overlay) BuildOverlay();
  if (shown != _shownUnit) {
    _shownUnit = shown;
    // The seconds left are never negative, so -1 forces the countdown and the close button to be
    // set for the new ad.
    _shownSeconds = -1;
    _overlay->SetActive(true);
    _kind->SetText(_service->ShownIsRewarded() ? "Rewarded video: watch to the end for the reward"
                                               : "Interstitial");
  }
  // The text changes once a second, not every frame.
  const int seconds = static_cast<int>(std::ceil(_service->RemainingSeconds()));
  // Rounding up shows 15 at 14.2 s and 1 at 0.1 s. It reaches 0 only when nothing is left, so the
  // button appears just when CloseShownAd would accept the press.
  if (seconds != _shownSeconds) {
    _shownSeconds = seconds;
    _countdown->SetText(seconds > 0 ? std::to_string(seconds) : "");
    _close->gameObject().SetActive(seconds <= 0);
  }
}

}  // namespace services::mediation
