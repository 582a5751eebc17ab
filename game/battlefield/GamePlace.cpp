#include "game/battlefield/GamePlace.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/AnimationCurveFields.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"

namespace game {

void GamePlace::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

void GamePlace::SetPlace(int countBlock) {
  GamePlace* place = Instance();
  place->_isMove = true;
  place->_fields._countBlock = countBlock;
}

void GamePlace::InitializationSingleton() {
  _poins.assign(_screenPoint.size(), glm::vec3(0.0f));
  const float b = _fields._border;
  _screenPoint = {{b, 0.0f}, {b, 1.0f}, {1.0f - b, 0.0f}, {1.0f - b, 1.0f}};
  _isMove = true;
  if (!_fields._camera) _fields._camera = engine::Camera::main();
  _groundMask = 0;
  for (const std::string& name : _fields._mask) {
    const int layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) {
      engine::Debug::LogError("GamePlace, _mask names no layer: " + name);
      continue;
    }
    _groundMask |= 1u << layer;
  }
}

void GamePlace::Update() {
  if (engine::Camera* camera = _fields._camera.Get()) {
    Measure(*camera);
    Zoom(*camera);
  }
  OnPlaceChangeEvent.Raise(_poins);
}

void GamePlace::Measure(engine::Camera& camera) {
  const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                         static_cast<float>(engine::Screen::height()));
  for (size_t i = 0; i < _screenPoint.size(); ++i) {
    const engine::Ray ray = camera.ScreenPointToRay(_screenPoint[i] * screen);
    engine::RaycastHit hit;
    // A miss keeps the last known point, so the borders never jump to nothing.
    if (engine::Physics::Raycast(ray, RAY_DISTANCE, _groundMask, hit)) _poins[i] = hit.point;
  }
  _place = glm::distance(_poins[0], _poins[2]);
}

void GamePlace::Zoom(engine::Camera& camera) {
  const float target = static_cast<float>(_fields._countBlock) * BLOCK_SIZE;
  const float error = _place - target;
  if (std::abs(error) <= _fields._delta) {
    _isMove = false;
    return;
  }
  const float step = _fields._speedCurve.Evaluate(std::abs(error)) * _fields._speedChange *
                     engine::Time::deltaTime();
  // Too wide zooms in (a smaller size), too narrow zooms out.
  camera.SetOrthographicSize(camera.orthographicSize() + (error > 0.0f ? -step : step));
}

}  // namespace game
