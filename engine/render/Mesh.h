#pragma once
// The procedural meshes that prefabs compose into models. Each is unit-sized and centred on its
// object's origin, so the object's scale gives its size:
//   Box       1 x 1 x 1
//   Cylinder  diameter 1, height 1, along y
//   Sphere    diameter 1
//   Quad      1 x 1 in the x-z plane, facing up (+y): the ground, flat marks
// Texture coordinates run 0..1 across each face (the quad: x and z).

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/content/FieldsFwd.h"

namespace engine {

enum class PrimitiveMesh { Box, Cylinder, Sphere, Quad };

inline constexpr size_t PRIMITIVE_MESH_COUNT = 4;

template <>
struct EnumNames<PrimitiveMesh> {
  static constexpr std::array VALUES{
      std::pair{PrimitiveMesh::Box, "Box"}, std::pair{PrimitiveMesh::Cylinder, "Cylinder"},
      std::pair{PrimitiveMesh::Sphere, "Sphere"}, std::pair{PrimitiveMesh::Quad, "Quad"}};
};

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  // Triangles (a, b, c) with (b - a) x (c - a) pointing out of the surface.
  std::vector<uint16_t> indices;
};

MeshData BuildPrimitive(PrimitiveMesh mesh);

}  // namespace engine
