/*
 * Answers exact plane questions about one footprint: whether a point is inside, which point is
 * nearest, and where a moving circle or a line first meets it. Boxes are handled by turning the
 * question into the box's own frame, where the sides are axis-aligned, and turning points and
 * normals back afterwards. Distances along a line need no turning back, since rotation keeps
 * lengths. EnterBox and EnterCircle do the intersecting for both SweepCircle and EnterLine.
 */
#include "engine/physics/Footprint.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {
namespace {

constexpr float INFINITE = std::numeric_limits<float>::infinity();

// Where the line o + d t enters the box [-half, half] from outside at t >= tMin, with the axis
// it enters through; nullopt when it misses or is already inside at tMin.
std::optional<float> EnterBox(glm::vec2 o, glm::vec2 d, glm::vec2 half, float tMin,
                              int& entryAxis) {
  // Each axis gives the stretch of t spent between its two sides, and the line is in the box where
  // the stretches overlap. From (-3, 0) along (1, 0) with half (1, 1), x gives 2 to 4 and y sets
  // no limit, so it enters at 2 through axis 0.
  float tEnter = -INFINITE;
  float tExit = INFINITE;
  entryAxis = -1;
  for (int i = 0; i < 2; ++i) {
    // Parallel to these sides, the division below would blow up; the line is between them for all
    // t or for none.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i];
    float t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tEnter) {
      tEnter = t1;
      entryAxis = i;
    }
    tExit = std::min(tExit, t2);
  }
  // No entry axis means no motion on either axis. An entry before tMin means the box was entered
  // earlier or lies behind.
  if (entryAxis < 0 || tEnter > tExit || tEnter < tMin) return std::nullopt;
  return tEnter;
}

// Where the line o + d t enters the circle from outside at t >= 0; nullopt when it misses, the
// circle lies behind, or o is inside.
std::optional<float> EnterCircle(glm::vec2 o, glm::vec2 d, glm::vec2 center, float radius) {
  const glm::vec2 m = o - center;
  const float a = glm::dot(d, d);
  const float c = glm::dot(m, m) - radius * radius;
  // Without motion there is no entry, and c at or below zero puts o inside or on the rim.
  if (a < 1e-24f || c <= 0.0f) return std::nullopt;
  const float b = glm::dot(m, d);
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return std::nullopt;
  // The smaller root is the entry, the larger the exit. From (-5, 0) along (1, 0) towards radius 2
  // at the origin, b is -5, c is 21 and the discriminant 4, so t is 3.
  const float t = (-b - std::sqrt(discriminant)) / a;
  if (t < 0.0f) return std::nullopt;
  return t;
}

void KeepNearest(std::optional<float>& best, std::optional<float> candidate) {
  if (candidate && (!best || *candidate < *best)) best = candidate;
}

}  // namespace

// The cosine and sine are taken once here, so a changed angle needs a new Footprint.
Footprint::Footprint(const PlanarShape& planar, float low, float high)
    : shape(planar), axis(std::cos(planar.angle), std::sin(planar.angle)), yMin(low), yMax(high) {}

glm::vec2 Footprint::ToLocal(glm::vec2 point) const {
  return ToLocalDirection(point - shape.center);
}

glm::vec2 Footprint::ToLocalDirection(glm::vec2 direction) const {
  // Turns by minus the angle: with axis (0, 1), the world direction (0, 1) becomes local (1, 0).
  return {direction.x * axis.x + direction.y * axis.y,
          -direction.x * axis.y + direction.y * axis.x};
}

glm::vec2 Footprint::FromLocalDirection(glm::vec2 direction) const {
  return {direction.x * axis.x - direction.y * axis.y, direction.x * axis.y + direction.y * axis.x};
}

bool Footprint::Contains(glm::vec2 point) const {
  if (shape.circle) {
    const glm::vec2 offset = point - shape.center;
    return glm::dot(offset, offset) <= shape.radius * shape.radius;
  }
  const glm::vec2 local = ToLocal(point);
  return std::abs(local.x) <= shape.halfExtents.x && std::abs(local.y) <= shape.halfExtents.y;
}

glm::vec2 Footprint::ClosestPoint(glm::vec2 point) const {
  if (shape.circle) {
    const glm::vec2 offset = point - shape.center;
    const float distance = glm::length(offset);
    // Returning here also keeps a zero distance out of the division below.
    if (distance <= shape.radius) return point;
    return shape.center + offset * (shape.radius / distance);
  }
  const glm::vec2 local = glm::clamp(ToLocal(point), -shape.halfExtents, shape.halfExtents);
  return shape.center + FromLocalDirection(local);
}

std::optional<float> Footprint::SweepCircle(glm::vec2 origin, glm::vec2 direction, float radius,
                                            float maxDistance) const {
  std::optional<float> touch;
  if (shape.circle) {
    const float reach = shape.radius + radius;
    const glm::vec2 offset = origin - shape.center;
    if (glm::dot(offset, offset) <= reach * reach) return 0.0f;
    touch = EnterCircle(origin, direction, shape.center, reach);
  } else {
    // The circle touches the box where its centre enters the box grown by the radius: two
    // crossed rectangles and a circle on each corner.
    const glm::vec2 o = ToLocal(origin);
    const glm::vec2 d = ToLocalDirection(direction);
    const glm::vec2 h = shape.halfExtents;
    // How far the centre lies beyond the sides, per axis: for h (2, 1) and o (5, 5) it is (3, 4),
    // so a radius of 5 just touches. This test also settles a circle that does not move, for which
    // the entry tests find nothing.
    const glm::vec2 outside = glm::max(glm::abs(o) - h, glm::vec2(0.0f));
    if (glm::dot(outside, outside) <= radius * radius) return 0.0f;
    int axis;
    // The start is outside all six pieces, so the nearest entry into one of them is the first
    // touch.
    KeepNearest(touch, EnterBox(o, d, {h.x + radius, h.y}, 0.0f, axis));
    KeepNearest(touch, EnterBox(o, d, {h.x, h.y + radius}, 0.0f, axis));
    for (const glm::vec2 corner :
         {glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y), glm::vec2(h.x, -h.y), glm::vec2(-h.x, -h.y)}) {
      KeepNearest(touch, EnterCircle(o, d, corner, radius));
    }
  }
  if (touch && *touch > maxDistance) return std::nullopt;
  return touch;
}

std::optional<float> Footprint::EnterLine(glm::vec2 origin, glm::vec2 direction, float tMin,
                                          float tMax, glm::vec2& normal) const {
  if (shape.circle) {
    const std::optional<float> t = EnterCircle(origin, direction, shape.center, shape.radius);
    if (!t || *t < tMin || *t > tMax) return std::nullopt;
    const glm::vec2 offset = origin + direction * *t - shape.center;
    const float length = glm::length(offset);
    // An entry exactly at the centre has no outward direction, so the normal faces back along the
    // line.
    normal = length > 0.0f ? offset / length : -glm::normalize(direction);
    return t;
  }
  const glm::vec2 d = ToLocalDirection(direction);
  int axis;
  const std::optional<float> t = EnterBox(ToLocal(origin), d, shape.halfExtents, tMin, axis);
  if (!t || *t > tMax) return std::nullopt;
  glm::vec2 localNormal(0.0f);
  // Moving towards positive on the entry axis means coming in through the negative side, whose
  // normal points the other way.
  localNormal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  normal = FromLocalDirection(localNormal);
  return t;
}

}  // namespace engine
