/*
 * Turns the pose of an orthographic camera and the screen's size into view and projection
 * matrices, and maps between world points and pixels. Enabling a component adds it to a shared
 * list and disabling takes it out; main() searches that list in order. Rays, screen points and
 * ground points go through Projection(), which rebuilds its vectors just when its key has changed.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/ColorFields.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/content/Fields.h"

namespace engine {
namespace {

// Enabled cameras of the world, in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
  static WorldLocal<std::vector<Camera*>> cameras;
  return *cameras;
}

}  // namespace

void Camera::OnEnable() {
  EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
  std::erase(EnabledCameras(), this);
}

Camera* Camera::main() {
  const World* current = World::TryCurrent();
  for (Camera* camera : EnabledCameras()) {
    if (&camera->world() == current && camera->gameObject().CompareTag("MainCamera")) {
      return camera;
    }
  }
  return nullptr;
}

float Camera::aspect() {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

glm::mat4 Camera::ViewMatrix() const {
  const glm::mat4 worldToCamera = glm::mat4_cast(glm::inverse(transform().rotation())) *
                                  glm::translate(glm::mat4(1.0f), -transform().position());
  // The scale turns the camera's +z into OpenGL's -z: a point 10 units ahead gets view z -10, the
  // side on which glm::ortho expects the near and far distances.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float halfHeight = _fields.orthographicSize;
  // With size 5 on a 1920 by 1080 screen this is 5 * 1.78, about 8.9 units.
  const float halfWidth = halfHeight * aspect();
  return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, _fields.nearClipPlane,
                    _fields.farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 pixels) const {
  return Projection().RayThrough(pixels, _fields.nearClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
  return Projection()(worldPoint);
}

const ScreenProjection& Camera::Projection() const {
  const Transform& view = transform();
  // The near plane is left out because RayThrough takes it as an argument. Anything new that
  // projection_ is built from has to join the key, or old values would be returned.
  const ProjectionKey key{view.chainStamp(), _fields.orthographicSize, Screen::width(),
                          Screen::height()};
  if (key == projectionKey_) return projection_;
  const glm::quat rotation = view.rotation();
  const float halfHeight = _fields.orthographicSize;
  const float width = static_cast<float>(key.width);
  const float height = static_cast<float>(key.height);
  projection_ = {view.position(),
                 rotation * glm::vec3(1, 0, 0),
                 rotation * glm::vec3(0, 1, 0),
                 rotation * glm::vec3(0, 0, 1),
                 halfHeight * (width / height),
                 halfHeight,
                 width,
                 height};
  projectionKey_ = key;
  return projection_;
}

std::optional<glm::vec3> Camera::ScreenPointToGround(glm::vec2 pixels, float height) const {
  return PointAtHeight(ScreenPointToRay(pixels), height);
}

void Camera::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
