/*
 * Uploads each primitive once, in the constructor, and draws batches of it with per-instance data
 * that is sent again on each draw. A vertex array per mesh remembers the layout of both its fixed
 * vertices and its instances, so Draw only has to bind it, refill the instance buffer and issue
 * the call. A GL context must be current from construction to destruction.
 */
#include "platform/gl/GlMeshes.h"

#include <cstddef>

#include "platform/gl/GlShaders.h"

namespace platform::gl {
namespace {

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

// The attribute is tied to the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the
// instance buffer must be bound first. The divisor of 1 moves it on once per instance instead of
// once per vertex.
void InstanceAttribute(GLuint location, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(engine::MeshInstance),
                        Offset(offset));
  glVertexAttribDivisor(location, 1);
}

}  // namespace

GlMeshes::GlMeshes() {
  for (size_t i = 0; i < meshes_.size(); ++i) {
    // The index doubles as the enum value, which is how Draw finds the mesh again, so the enum
    // must run from 0 without gaps.
    const engine::MeshData data = engine::BuildPrimitive(static_cast<engine::PrimitiveMesh>(i));
    Mesh& mesh = meshes_[i];
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);

    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(engine::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(engine::MeshVertex));
    glEnableVertexAttribArray(ATTRIBUTE_POSITION);
    glVertexAttribPointer(ATTRIBUTE_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(engine::MeshVertex, position)));
    glEnableVertexAttribArray(ATTRIBUTE_NORMAL);
    glVertexAttribPointer(ATTRIBUTE_NORMAL, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(engine::MeshVertex, normal)));
    glEnableVertexAttribArray(ATTRIBUTE_UV);
    glVertexAttribPointer(ATTRIBUTE_UV, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(engine::MeshVertex, uv)));

    glGenBuffers(1, &mesh.indices);
    // The vertex array records this binding, so it must stay bound until the vertex array is
    // released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());

    glGenBuffers(1, &mesh.instances);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    // A matrix attribute takes four locations, one per column: column 2 goes to ATTRIBUTE_MODEL +
    // 2 and starts 2 * 16 = 32 bytes into the model.
    for (GLuint column = 0; column < 4; ++column) {
      InstanceAttribute(ATTRIBUTE_MODEL + column,
                        offsetof(engine::MeshInstance, model) + column * sizeof(glm::vec4));
    }
    InstanceAttribute(ATTRIBUTE_COLOR, offsetof(engine::MeshInstance, color));
    InstanceAttribute(ATTRIBUTE_UV_TRANSFORM, offsetof(engine::MeshInstance, uvTransform));
    InstanceAttribute(ATTRIBUTE_PARAMS, offsetof(engine::MeshInstance, params));
  }
  glBindVertexArray(0);
}

GlMeshes::~GlMeshes() {
  for (Mesh& mesh : meshes_) {
    glDeleteBuffers(1, &mesh.instances);
    glDeleteBuffers(1, &mesh.indices);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
}

void GlMeshes::Draw(const engine::MeshBatch& batch) {
  Mesh& mesh = meshes_[static_cast<size_t>(batch.mesh)];
  glBindVertexArray(mesh.vertexArray);
  // Binding the vertex array does not restore GL_ARRAY_BUFFER, so the upload needs this bind of
  // its own.
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  const size_t bytes = batch.instances().size() * sizeof(engine::MeshInstance);
  // The storage only grows. From a capacity of 0, a batch of 30 allocates 30, a following 20
  // overwrites the first 20, and a 50 allocates anew. The attributes stay valid because the buffer
  // keeps its name.
  if (batch.instances().size() > mesh.instanceCapacity) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), batch.instances().data(),
                 GL_STREAM_DRAW);
    mesh.instanceCapacity = batch.instances().size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.instances().data());
  }
  // The null pointer means offset 0 in the index buffer, and the type must match the uint16_t
  // indices uploaded in the constructor.
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(batch.instances().size()));
  glBindVertexArray(0);
}

}  // namespace platform::gl
