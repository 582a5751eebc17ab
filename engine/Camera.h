#pragma once
// An orthographic camera: what part of the world the viewport (Screen) shows, and the mapping
// between world points and viewport pixels (origin at the bottom-left corner, y up).
//
// The camera looks along its transform's forward (+z) with its up (+y) at the top of the screen
// and its right (+x) at the right. ViewMatrix maps the world into OpenGL's view space (x right,
// y up, looking down -z); since the camera looks along its own +z, that matrix mirrors z, as in
// the usual engines, so triangles wound counter-clockwise in the world appear clockwise on screen.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"
#include "engine/physics/Ray.h"

namespace engine {

// The camera's mapping between world points and screen pixels, taken once for many points (the
// labels of a frame, the corners of the screen): the same arithmetic as Camera::WorldToScreenPoint
// and Camera::ScreenPointToRay.
struct ScreenProjection {
  glm::vec3 position;
  glm::vec3 right;
  glm::vec3 up;
  glm::vec3 forward;
  float halfWidth;
  float halfHeight;
  float width;
  float height;

  glm::vec3 operator()(const glm::vec3& worldPoint) const {
    const glm::vec3 offset = worldPoint - position;
    const float ndcX = glm::dot(offset, right) / halfWidth;
    const float ndcY = glm::dot(offset, up) / halfHeight;
    return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, glm::dot(offset, forward)};
  }

  // The ray into the world through a screen pixel, from `nearClip` along the view.
  Ray RayThrough(glm::vec2 pixels, float nearClip) const {
    const float ndcX = pixels.x / width * 2.0f - 1.0f;
    const float ndcY = pixels.y / height * 2.0f - 1.0f;
    return Ray{
        position + right * (ndcX * halfWidth) + up * (ndcY * halfHeight) + forward * nearClip,
        forward};
  }
};

class Camera : public Component {
 public:
  struct Fields {
    float orthographicSize = 5.0f;  // half the visible height, world units
    float nearClipPlane = 0.3f;     // world units along the view
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    template <class V>
    void VisitFields(V& visit) {
      visit("orthographicSize", orthographicSize);
      visit("nearClipPlane", nearClipPlane);
      visit("farClipPlane", farClipPlane);
      visit("backgroundColor", backgroundColor);
    }
  };

  // The first enabled camera of the current world, in the order they were enabled, whose object
  // is active and tagged "MainCamera"; nullptr when there is none.
  static Camera* main();

  float orthographicSize() const { return _fields.orthographicSize; }
  void SetOrthographicSize(float size) { _fields.orthographicSize = size; }
  float nearClipPlane() const { return _fields.nearClipPlane; }
  void SetNearClipPlane(float distance) { _fields.nearClipPlane = distance; }
  float farClipPlane() const { return _fields.farClipPlane; }
  void SetFarClipPlane(float distance) { _fields.farClipPlane = distance; }
  const Color& backgroundColor() const { return _fields.backgroundColor; }
  void SetBackgroundColor(const Color& color) { _fields.backgroundColor = color; }

  // Width over height of the viewport.
  static float aspect();

  glm::mat4 ViewMatrix() const;
  // A shake: how far from where it stands the camera is drawn, world units. Only the drawing
  // takes it (DrawList); rays, the field's borders and everything the game works out use the
  // camera as it stands, so a shake changes nothing of what is played.
  void SetShake(const glm::vec3& offset) { _shake = offset; }
  const glm::vec3& shake() const { return _shake; }
  glm::mat4 ProjectionMatrix() const;

  // The ray through a viewport pixel: it starts on the near plane and runs along the view.
  Ray ScreenPointToRay(glm::vec2 pixels) const;
  // The viewport pixel of a world point; z is its distance along the view from the camera.
  // As WorldToScreenPoint maps them, as long as the camera and the screen stay as they are.
  // Kept from one call to the next while neither moves (labels and the field's corners ask
  // several times a frame).
  const ScreenProjection& Projection() const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
  // Where the ray through a viewport pixel meets the ground plane y = `height`; nullopt when the
  // camera looks parallel to it or away from it.
  std::optional<glm::vec3> ScreenPointToGround(glm::vec2 pixels, float height = 0.0f) const;

  void LoadFields(FieldReader& reader) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What the kept projection was taken for: the camera's chain stamp, size and the screen.
  struct ProjectionKey {
    uint64_t stamp = UINT64_MAX;
    float orthographicSize = 0.0f;
    int width = 0;
    int height = 0;
    bool operator==(const ProjectionKey&) const = default;
  };

  glm::vec3 _shake{0.0f};
  Fields _fields;
  mutable ProjectionKey projectionKey_;
  mutable ScreenProjection projection_{};
};

}  // namespace engine
