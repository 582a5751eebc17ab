#pragma once
// A collider as the physics world sees it: an upright prism, a box or a circle on the ground
// plane (world x and z, Box2D's x and y) standing over a range of heights (world y). This file
// holds the exact geometry that queries run against it; Box2D finds the candidates.

#include <glm/vec2.hpp>
#include <optional>

namespace engine {

// A box or circle in some frame of the ground plane (the world's, or a body's).
struct PlanarShape {
  bool circle = false;
  glm::vec2 center{0.0f};
  float angle = 0.0f;           // of the box's local x axis, radians, from world x towards world z
  glm::vec2 halfExtents{0.0f};  // box: along its local x and its local y (world z)
  float radius = 0.0f;          // circle

  bool operator==(const PlanarShape&) const = default;
};

struct Footprint {
  PlanarShape shape;           // in world ground-plane coordinates
  glm::vec2 axis{1.0f, 0.0f};  // unit direction of the box's local x: (cos, sin) of its angle
  float yMin = 0.0f;
  float yMax = 0.0f;

  Footprint() = default;
  Footprint(const PlanarShape& planar, float low, float high);

  bool OverlapsHeights(float low, float high) const { return yMin <= high && low <= yMax; }
  bool Contains(glm::vec2 point) const;
  // The nearest point of the shape (the point itself when inside).
  glm::vec2 ClosestPoint(glm::vec2 point) const;

  // How far a circle of `radius` moving from `origin` along the unit `direction` travels before
  // it first touches the shape, at most `maxDistance`: 0 when it already overlaps it, nullopt
  // when it never touches.
  std::optional<float> SweepCircle(glm::vec2 origin, glm::vec2 direction, float radius,
                                   float maxDistance) const;

  // Where the line origin + direction * t (direction of any length) enters the shape from
  // outside for t in [tMin, tMax], and the outward normal there; nullopt when it does not
  // (also when it is already inside at tMin).
  std::optional<float> EnterLine(glm::vec2 origin, glm::vec2 direction, float tMin, float tMax,
                                 glm::vec2& normal) const;

 private:
  // To and from the box's own frame (centre at the origin, axes aligned).
  glm::vec2 ToLocal(glm::vec2 point) const;
  glm::vec2 ToLocalDirection(glm::vec2 direction) const;
  glm::vec2 FromLocalDirection(glm::vec2 direction) const;
};

}  // namespace engine
