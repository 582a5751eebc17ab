#pragma once
// The procedural meshes on the GPU, each with a per-instance buffer, so a whole batch of blocks
// or shells goes out in one instanced draw.

#include <array>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "platform/gl/GlApi.h"

namespace platform::gl {

class GlMeshes {
 public:
  GlMeshes();
  ~GlMeshes();
  GlMeshes(const GlMeshes&) = delete;
  GlMeshes& operator=(const GlMeshes&) = delete;

  // One draw call: every instance of the batch.
  void Draw(const engine::MeshBatch& batch);

 private:
  struct Mesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLuint instances = 0;
    GLsizei indexCount = 0;
    size_t instanceCapacity = 0;
  };

  std::array<Mesh, engine::PRIMITIVE_MESH_COUNT> meshes_;
};

}  // namespace platform::gl
