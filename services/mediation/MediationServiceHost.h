#pragma once
// The local mediation service's presence in the world: it ticks the service every frame and,
// while an ad plays in the window, draws it as a full-screen overlay over the game (a card that
// says "ADVERTISEMENT", the kind of ad, a countdown, and a close button once the countdown ends).
// The overlay's dimmed backdrop takes every press, so nothing of the game under it reacts.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class UIButton;
class UIText;
}  // namespace engine

namespace services::mediation {

class LocalMediationService;

class MediationServiceHost : public engine::Component {
 public:
  void SetService(LocalMediationService* service) { _service = service; }
  // The service is going away first: the host stops ticking it.
  void Detach() { _service = nullptr; }

  // The overlay's close button (for tests and the autopilot); nullptr while no overlay is up.
  engine::UIButton* CloseButton() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildOverlay();
  void UpdateOverlay();

  LocalMediationService* _service = nullptr;
  engine::Ref<engine::GameObject> _overlay;
  engine::Ref<engine::UIText> _kind;
  engine::Ref<engine::UIText> _countdown;
  engine::Ref<engine::UIButton> _close;
  std::string _shownUnit;
  int _shownSeconds = -1;  // the countdown as shown
};

}  // namespace services::mediation
