/*
 * Builds the vertex and index lists of the unit meshes: box and quad from flat faces, the cylinder
 * from a side strip and two fans, the sphere from a grid of rings. The builders push vertices
 * first and then index them, wound counter-clockwise seen from outside. Round surfaces repeat
 * their first column of vertices at the end, because the seam needs texture u of both 0 and 1 at
 * one position.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine {
namespace {

constexpr int ROUND_SEGMENTS = 24;
constexpr int SPHERE_RINGS = 12;

// The index that the next pushed vertex will get, so it must be taken before pushing. Indices have
// 16 bits; the largest mesh here, the sphere, has 13 * 25 = 325 vertices.
uint16_t NextIndex(const MeshData& mesh) {
  return static_cast<uint16_t>(mesh.vertices.size());
}

// A flat face: `normal` points out; `u` and `v` span it, chosen so that u x v = normal.
void AddFace(MeshData& mesh, glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
  const uint16_t first = NextIndex(mesh);
  const glm::vec3 center = normal * 0.5f;
  mesh.vertices.push_back({center - u * 0.5f - v * 0.5f, normal, {0.0f, 0.0f}});
  mesh.vertices.push_back({center + u * 0.5f - v * 0.5f, normal, {1.0f, 0.0f}});
  mesh.vertices.push_back({center + u * 0.5f + v * 0.5f, normal, {1.0f, 1.0f}});
  mesh.vertices.push_back({center - u * 0.5f + v * 0.5f, normal, {0.0f, 1.0f}});
  // Two triangles share the diagonal from corner 0 to corner 2. In the first the edges are u and u
  // + v, whose cross product is u x v, the outward normal; swapping u and v would turn the face
  // inside out.
  for (const int corner : {0, 1, 2, 0, 2, 3}) {
    mesh.indices.push_back(static_cast<uint16_t>(first + corner));
  }
}

MeshData Box() {
  MeshData mesh;
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  AddFace(mesh, x, -z, y);
  AddFace(mesh, -x, z, y);
  AddFace(mesh, y, x, -z);
  AddFace(mesh, -y, x, z);
  AddFace(mesh, z, x, y);
  AddFace(mesh, -z, -x, y);
  return mesh;
}

MeshData Quad() {
  MeshData mesh;
  AddFace(mesh, glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1));
  // The face sits at y = 0, not half a unit up like a box's top.
  for (MeshVertex& vertex : mesh.vertices) vertex.position.y = 0.0f;
  return mesh;
}

MeshData Cylinder() {
  MeshData mesh;
  const float step = 2.0f * std::numbers::pi_v<float> / ROUND_SEGMENTS;
  // The side: pairs of vertices, bottom and top, around the axis.
  const uint16_t side = NextIndex(mesh);
  // One column more than there are segments: i = 24 lands where i = 0 did, but with u = 1, so the
  // texture does not run backwards across the last segment.
  for (int i = 0; i <= ROUND_SEGMENTS; ++i) {
    // The minus on z makes the angle run counter-clockwise seen from above, which the winding of
    // the side and the caps relies on.
    const glm::vec3 normal(std::cos(i * step), 0.0f, -std::sin(i * step));
    const float u = static_cast<float>(i) / ROUND_SEGMENTS;
    mesh.vertices.push_back({normal * 0.5f + glm::vec3(0, -0.5f, 0), normal, {u, 0.0f}});
    mesh.vertices.push_back({normal * 0.5f + glm::vec3(0, 0.5f, 0), normal, {u, 1.0f}});
  }
  for (int i = 0; i < ROUND_SEGMENTS; ++i) {
    const auto b0 = static_cast<uint16_t>(side + 2 * i);
    // From b0, offset 1 is the top above it, 2 the next bottom and 3 the next top. The last
    // segment starts at 46 and reaches 49, the last of the 50 side vertices.
    for (const int offset : {0, 2, 3, 0, 3, 1}) {
      mesh.indices.push_back(static_cast<uint16_t>(b0 + offset));
    }
  }
  // The caps: fans around a centre vertex.
  for (const float sign : {1.0f, -1.0f}) {
    // The rim gets vertices of its own at the side's positions, since the normal here points along
    // y and the edge must stay sharp.
    const glm::vec3 normal(0.0f, sign, 0.0f);
    const uint16_t center = NextIndex(mesh);
    mesh.vertices.push_back({normal * 0.5f, normal, {0.5f, 0.5f}});
    for (int i = 0; i <= ROUND_SEGMENTS; ++i) {
      const float c = std::cos(i * step), s = std::sin(i * step);
      mesh.vertices.push_back({glm::vec3(c * 0.5f, sign * 0.5f, -s * 0.5f),
                               normal,
                               {0.5f + c * 0.5f, 0.5f + s * 0.5f}});
    }
    for (int i = 0; i < ROUND_SEGMENTS; ++i) {
      const auto a = static_cast<uint16_t>(center + 1 + i);
      const auto b = static_cast<uint16_t>(center + 2 + i);
      // Counter-clockwise from outside: the top turns one way, the bottom the other.
      mesh.indices.insert(mesh.indices.end(), {center, sign > 0 ? a : b, sign > 0 ? b : a});
    }
  }
  return mesh;
}

MeshData Sphere() {
  MeshData mesh;
  const float pi = std::numbers::pi_v<float>;
  for (int ring = 0; ring <= SPHERE_RINGS; ++ring) {
    const float polar = pi * static_cast<float>(ring) / SPHERE_RINGS;
    for (int i = 0; i <= ROUND_SEGMENTS; ++i) {
      const float azimuth = 2.0f * pi * static_cast<float>(i) / ROUND_SEGMENTS;
      const glm::vec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                             -std::sin(polar) * std::sin(azimuth));
      mesh.vertices.push_back({normal * 0.5f,
                               normal,
                               {static_cast<float>(i) / ROUND_SEGMENTS,
                                1.0f - static_cast<float>(ring) / SPHERE_RINGS}});
    }
  }
  const int row = ROUND_SEGMENTS + 1;
  for (int ring = 0; ring < SPHERE_RINGS; ++ring) {
    for (int i = 0; i < ROUND_SEGMENTS; ++i) {
      const auto a = static_cast<uint16_t>(ring * row + i);
      const auto b = static_cast<uint16_t>(a + row);
      // a and a + 1 lie on the upper ring, b and b + 1 below them: ring 1, i = 0 gives 25, 50, 51
      // and 25, 51, 26. At the poles a ring shrinks to a point, so one triangle of each pair there
      // has practically no area.
      mesh.indices.insert(mesh.indices.end(),
                          {a, b, static_cast<uint16_t>(b + 1), a, static_cast<uint16_t>(b + 1),
                           static_cast<uint16_t>(a + 1)});
    }
  }
  return mesh;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
      return Box();
    case PrimitiveMesh::Cylinder:
      return Cylinder();
    case PrimitiveMesh::Sphere:
      return Sphere();
    case PrimitiveMesh::Quad:
      return Quad();
  }
  // Reached only by a value outside the enum, as the switch covers all four meshes.
  return Box();
}

}  // namespace engine
