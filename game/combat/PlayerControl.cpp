/*
 * Moves the tank forward and steers it sideways on each frame of play, from a finger or from keys.
 * Both inputs end up as a travel in pixels that Steer compares with how far the tank has moved on
 * screen since steering began, and the remaining lag sets the body's velocity. The start position
 * on screen is therefore recorded whenever a drag or a key press begins. Outside play the body is
 * held still and the hum drops to its idle pitch.
 */
#include "game/combat/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

constexpr float IDLE_PITCH = 0.8f;
// Matches the pitch Steer computes at MAX_SPEED: 30 / 100 + 1 = 1.3.
constexpr float MAX_PITCH = 1.3f;
// A tank put back on the field when enabled beyond these x limits.
constexpr float ENABLE_LIMIT = 6.0f;
constexpr float ENABLE_RESET = 4.0f;

}  // namespace

glm::vec3 PlayerControl::Velocity() const {
  const engine::Rigidbody* body = _fields._player.Get();
  return body ? body->velocity() : glm::vec3(0.0f);
}

// Without a body the component's own transform stands in, so forward motion works while sideways
// steering does nothing.
engine::Transform& PlayerControl::Tank() const {
  engine::Rigidbody* body = _fields._player.Get();
  return body ? body->transform() : transform();
}

void PlayerControl::OnEnable() {
  glm::vec3 position = Tank().position();
  if (position.x > ENABLE_LIMIT) position.x = ENABLE_RESET;
  if (position.x < -ENABLE_LIMIT) position.x = -ENABLE_RESET;
  Tank().SetPosition(position);
}

void PlayerControl::Start() {
  _camera = engine::Camera::main();
  // Only x returns to the middle; the other coordinates stay as they are.
  _onMenu = GameStatus::MenuE.Subscribe([this] {
    glm::vec3 position = Tank().position();
    position.x = 0.0f;
    Tank().SetPosition(position);
    _distance = 0.0f;
  });
}

void PlayerControl::OnDestroy() {
  _onMenu.Reset();
}

float PlayerControl::TankScreenX() const {
  const engine::Camera* camera = _camera.Get();
  // With no camera the result is a constant 0, so Steer sees no tank movement and takes the whole
  // travel as lag.
  return camera ? camera->WorldToScreenPoint(Tank().position()).x : 0.0f;
}

void PlayerControl::SetPitch(float pitch) {
  if (engine::AudioSource* hum = _fields.idleSound.Get()) hum->SetPitch(pitch);
}

void PlayerControl::SetSidewaysVelocity(float vx) {
  engine::Rigidbody* body = _fields._player.Get();
  if (!body) return;
  glm::vec3 velocity = body->velocity();
  velocity.x = vx;
  body->SetVelocity(velocity);
}

void PlayerControl::Update() {
  if (!ProjectContext::IsPlaying()) {
    SetPitch(IDLE_PITCH);
    if (engine::Rigidbody* body = _fields._player.Get()) body->SetVelocity(glm::vec3(0.0f));
    return;
  }
  if (!_camera) _camera = engine::Camera::main();  // the scene's camera may come after the tank
  const float step = _fields._forwordSpeedMove * engine::Time::deltaTime();
  _distance += step;
  Tank().Translate(glm::vec3(0.0f, 0.0f, step));

  const glm::vec2 pointer = engine::Input::mousePosition();
  _toucheCurrent = glm::vec3(pointer, 0.0f);
  const int touches = engine::Input::touchCount();

  if (!_toucheBegan) {
    // Only a fresh touch starts a drag: a finger already resting on the screen when play begins
    // does not steer until it is put down again.
    if (touches > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
      _startScreenPosition = glm::vec3(TankScreenX(), 0.0f, 0.0f);
      _toucheStart = _toucheCurrent;
      _toucheBegan = true;
      _keysSteering = false;  // the finger takes over
    }
    // This is the pitch for a frame that began without a drag; steering later in the same frame
    // may replace it.
    SetPitch(1.0f);
  }
  // A second finger ends the drag just as lifting the only one does.
  if (_toucheBegan && touches != 1) {
    _toucheStart = _toucheCurrent;
    _toucheBegan = false;
    SetSidewaysVelocity(0.0f);
  }
  if (_toucheBegan && touches == 1) {
    Steer((_toucheCurrent.x - _toucheStart.x) * _fields._sensitive);
  } else if (!_toucheBegan && touches == 0) {
    SteerByKeys();
  }
}

void PlayerControl::SteerByKeys() {
  using engine::Input;
  using engine::KeyCode;
  // Opposite keys held together cancel to 0 and count as let go.
  const float direction =
      static_cast<float>((Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)) -
                         (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)));
  if (direction == 0.0f) {
    // Let go: as a lifted finger, the tank stops. Untouched keys leave the body alone.
    if (_keysSteering) SetSidewaysVelocity(0.0f);
    _keysSteering = false;
    return;
  }
  if (!_keysSteering) {
    // Travel is measured from where the tank stands now, so a new press starts with no lag and no
    // jump.
    _startScreenPosition = glm::vec3(TankScreenX(), 0.0f, 0.0f);
    _keyTravel = 0.0f;
    _keysSteering = true;
  }
  // At a width of 1000 pixels and a frame of 0.02 s, a held key adds 20 pixels.
  _keyTravel += direction * KEY_TRAVEL * static_cast<float>(engine::Screen::width()) * engine::Time::deltaTime();
  Steer(_keyTravel);
}

void PlayerControl::Steer(float travel) {
  // How far, in screen widths, the tank still lags behind the scaled finger travel.
  const float offset = (travel - (TankScreenX() - _startScreenPosition.x)) / static_cast<float>(engine::Screen::width());
  if (std::abs(offset) <= _fields._accuracy) {
    SetSidewaysVelocity(0.0f);
    SetPitch(1.0f);
  } else {
    // With a travel of 150 pixels, the tank 50 pixels along and a width of 1000, the offset is
    // 0.1, the speed 15 and the pitch 1.15. From an offset of 0.2 on, the speed stays at 30, given
    // the default _speedMove.
    const float vx = std::clamp(offset * _fields._speedMove, -MAX_SPEED, MAX_SPEED);
    if (engine::Rigidbody* body = _fields._player.Get()) body->SetVelocity({vx, 0.0f, 0.0f});
    SetPitch(std::min(std::abs(vx / 100.0f) + 1.0f, MAX_PITCH));
  }
}

void PlayerControl::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
