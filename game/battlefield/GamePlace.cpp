/*
 * Runs a loop over frames: Update measures where four screen points meet the ground, then nudges
 * the camera's size towards the wanted width. The new size makes the next frame measure again,
 * until the width is close enough and nothing changes any more. The measured points are shared
 * state behind the static getters, and listeners hear of them only when one has moved. Measuring
 * works from the ground's top directly where it can and falls back to a physics raycast.
 */
#include "game/battlefield/GamePlace.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/AnimationCurveFields.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/World.h"

namespace game {

void GamePlace::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

// Only records the wish; the camera's size changes from the next Update on. Until Zoom finds the
// width within tolerance, IsCompletedMove answers false.
void GamePlace::SetPlace(int countBlock) {
  GamePlace* place = Instance();
  place->_isMove = true;
  place->_fields._countBlock = countBlock;
}

void GamePlace::InitializationSingleton() {
  _poins.assign(_screenPoint.size(), glm::vec3(0.0f));
  const float b = _fields._border;
  // A border of 0.05 puts the side points at 0.05 and 0.95 of the screen's width, while bottom and
  // top stay at its very edges.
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
    // One bit for each layer: layer 3 adds 8 to the mask.
    _groundMask |= 1u << layer;
  }
}

void GamePlace::Update() {
  engine::Camera* camera = _fields._camera.Get();
  if (!camera) return;
  // Kept until after Zoom, which moves the camera but not the points, so listeners get the points
  // as measured.
  const bool changed = Measure(*camera);
  Zoom(*camera);
  if (changed) OnPlaceChangeEvent.Raise(_poins);
}

bool GamePlace::Measure(engine::Camera& camera) {
  const glm::ivec2 pixels(engine::Screen::width(), engine::Screen::height());
  const uint64_t cameraStamp = camera.transform().chainStamp();
  engine::Collider* ground = Ground();
  // The ground stands still, so the same camera over the same screen sees the same points.
  if (ground && cameraStamp == _measuredCameraStamp && camera.orthographicSize() == _measuredSize &&
      pixels == _measuredScreen) {
    return false;
  }
  _measuredCameraStamp = cameraStamp;
  _measuredSize = camera.orthographicSize();
  _measuredScreen = pixels;
  const glm::vec2 screen(pixels);
  const engine::ScreenProjection projection = camera.Projection();
  const engine::Footprint* top = ground ? &world().physics().CurrentFootprint(*ground) : nullptr;
  bool changed = false;
  for (size_t i = 0; i < _screenPoint.size(); ++i) {
    const glm::vec3 before = _poins[i];
    const engine::Ray ray = projection.RayThrough(_screenPoint[i] * screen, camera.nearClipPlane());
    engine::RaycastHit hit;
    // A miss keeps the last known point, so the borders never jump to nothing.
    if (!(top && GroundPoint(ray, *top, _poins[i])) &&
        engine::Physics::Raycast(ray, RAY_DISTANCE, _groundMask, hit)) {
      _poins[i] = hit.point;
    }
    changed = changed || _poins[i] != before;
  }
  // Bottom-left to bottom-right, the width Zoom compares with its target.
  _place = glm::distance(_poins[0], _poins[2]);
  return changed;
}

engine::Collider* GamePlace::Ground() {
  if (engine::Collider* ground = _ground.Get(); ground && ground->isActiveAndEnabled()) {
    return ground;
  }
  // A search that found none or several is not repeated. A ground that still exists but is
  // switched off leads to a new search.
  if (_groundSearched && !_ground.Get()) return nullptr;
  _groundSearched = true;
  _ground = {};
  engine::Collider* found = nullptr;
  for (engine::Collider* collider : world().ComponentsOfType<engine::Collider>()) {
    if (!(_groundMask & (1u << collider->gameObject().layer()))) continue;
    if (found || collider->isTrigger()) return nullptr;  // not one solid ground: raycasts answer
    found = collider;
  }
  _ground = engine::Ref<engine::Collider>(found);
  return found;
}

bool GamePlace::GroundPoint(const engine::Ray& ray, const engine::Footprint& footprint,
                            glm::vec3& point) {
  // The same arithmetic as a raycast through the top of a collider, so the points are equal.
  const float length = glm::length(ray.direction);
  if (length < 1e-9f) return false;
  const glm::vec3 unit = ray.direction / length;
  // The ray must point downwards and start above the top; this also keeps the division below away
  // from zero. From height 20 over a top at 0, with unit.y at -0.8, the travel is 25.
  if (!(unit.y < -1e-9f) || ray.origin.y <= footprint.yMax) return false;
  const float travel = (footprint.yMax - ray.origin.y) / unit.y;
  if (travel > std::min(RAY_DISTANCE, engine::Physics::MAX_DISTANCE)) return false;
  const glm::vec2 start(ray.origin.x, ray.origin.z);
  const glm::vec2 along(unit.x, unit.z);
  if (!footprint.Contains(start + along * travel)) return false;
  point = ray.origin + unit * travel;
  return true;
}

void GamePlace::Zoom(engine::Camera& camera) {
  const float target = static_cast<float>(_fields._countBlock) * BLOCK_SIZE;
  const float error = _place - target;
  // The tolerance ends the approach: the default curve slows towards zero with the error, so an
  // exact match might never come.
  if (std::abs(error) <= _fields._delta) {
    _isMove = false;
    return;
  }
  // With the defaults, 5 blocks want a width of 11. A measured 12 leaves an error of 1, curve
  // value 0.5, so the size shrinks by 3 per second, or 0.06 in a frame of 0.02 seconds.
  const float step = _fields._speedCurve.Evaluate(std::abs(error)) * _fields._speedChange *
                     engine::Time::deltaTime();
  // Too wide zooms in (a smaller size), too narrow zooms out.
  camera.SetOrthographicSize(camera.orthographicSize() + (error > 0.0f ? -step : step));
}

}  // namespace game
