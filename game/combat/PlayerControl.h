#pragma once
// Drives the player's tank: every frame of play it pushes the tank up the field at a constant
// speed and turns a one-finger horizontal drag into a sideways velocity of the tank's body. The
// drag is relative: the tank follows the finger's travel since the touch began, scaled by
// `_sensitive`, and stops once it has caught up within the dead zone `_accuracy`. The field's
// side walls stop the body, so the steering only limits the speed. On the desktop A/D and the
// left/right arrows steer as a drag would: a held key moves a virtual finger at KEY_TRAVEL screen
// widths per second, which the tank follows by the same rule (a real finger takes over). Also sets
// the motor hum's pitch from the sideways speed.

#include <glm/vec3.hpp>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class PlayerControl : public engine::Component {
 public:
  // Sideways speed limit, units per second.
  static constexpr float MAX_SPEED = 30.0f;
  // How fast a held steering key moves its virtual finger, in screen widths per second (after
  // the drag's scaling).
  static constexpr float KEY_TRAVEL = 1.0f;

  struct Fields {
    engine::Ref<engine::Rigidbody> _player;  // the tank's body
    engine::Ref<engine::AudioSource> idleSound;
    float _sensitive = 1.5f;         // times the finger's horizontal travel in pixels
    float _accuracy = 0.01f;         // dead zone, a fraction of the screen width
    float _speedMove = 150.0f;       // sideways speed per screen width of lag
    float _forwordSpeedMove = 6.0f;  // units per second up the field
    template <class V>
    void VisitFields(V& visit) {
      visit("_player", _player);
      visit("idleSound", idleSound);
      visit("_sensitive", _sensitive);
      visit("_accuracy", _accuracy);
      visit("_speedMove", _speedMove);
      visit("_forwordSpeedMove", _forwordSpeedMove);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // The tank body's velocity; zero without a body.
  glm::vec3 Velocity() const;
  // Forward distance driven since the last return to the menu.
  float DistanceMove() const { return _distance; }
  bool IsDragging() const { return _toucheBegan; }
  bool IsKeySteering() const { return _keysSteering; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Transform& Tank() const;
  float TankScreenX() const;
  void SetPitch(float pitch);
  void SetSidewaysVelocity(float vx);
  // The tank chases `travel` pixels of scaled finger travel since the drag began.
  void Steer(float travel);
  void SteerByKeys();

  Fields _fields;
  engine::Ref<engine::Camera> _camera;
  bool _toucheBegan = false;
  float _distance = 0.0f;
  glm::vec3 _toucheStart{0.0f};
  glm::vec3 _toucheCurrent{0.0f};
  glm::vec3 _startScreenPosition{0.0f};
  bool _keysSteering = false;
  float _keyTravel = 0.0f;  // the virtual finger's scaled travel, pixels
  engine::Subscription _onMenu;
};

}  // namespace game
