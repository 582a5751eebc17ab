#pragma once
// What the 3D scene looks like this frame: every mesh renderer and burst piece, grouped into one
// batch per mesh, texture pattern and opacity, so that the renderer draws each batch with one
// instanced call however many blocks and shells there are; plus the world texts at their places
// on the canvas. Gathered headless as well, for tests and the null renderer.

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/RichText.h"

namespace engine {

class Camera;
class ParticleBurst;
class World;

// One drawn copy of a mesh; laid out as the renderer's per-instance vertex data.
struct MeshInstance {
  glm::mat4 model;
  glm::vec4 color;
  glm::vec4 uvTransform;  // xy: texture offset, zw: texture scale
  glm::vec4 params;       // x: emission ("_EmissionForce")
};

class MeshBatch {
 public:
  MeshBatch() = default;
  // It points into its own buffer.
  MeshBatch(const MeshBatch&) = delete;
  MeshBatch& operator=(const MeshBatch&) = delete;

  PrimitiveMesh mesh = PrimitiveMesh::Box;
  MaterialTexture texture = MaterialTexture::None;
  bool transparent = false;  // drawn after the opaque batches, blended, without depth writes

  std::span<const MeshInstance> instances() const {
    return {instances_.data(), static_cast<size_t>(next_ - instances_.data())};
  }
  // The place of the next instance, which the caller writes whole. The buffer keeps the size of
  // the largest frame so far, so a warm batch neither allocates nor clears memory.
  MeshInstance& Add() {
    if (next_ == end_) Grow(1);
    return *next_++;
  }
  // The places of the next `count` instances, likewise.
  MeshInstance* Add(size_t count) {
    if (static_cast<size_t>(end_ - next_) < count) Grow(count);
    MeshInstance* first = next_;
    next_ += count;
    return first;
  }
  void Clear() { next_ = instances_.data(); }

 private:
  // Room for `count` more.
  void Grow(size_t count);

  std::vector<MeshInstance> instances_;
  // This frame's instances end at next_; the buffer at end_.
  MeshInstance* next_ = nullptr;
  MeshInstance* end_ = nullptr;
};

struct LabelCommand {
  glm::vec2 canvasPoint;  // the text's centre
  std::vector<TextRun> runs;
  float fontSize;
  bool outline;
};

class DrawList {
 public:
  DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // Replaces the list with what `camera` sees of `world` now; `canvas` maps the camera's screen
  // pixels to canvas units for the texts.
  void Gather(const World& world, const Camera& camera, const CanvasSpace& canvas);
  // Nothing to draw (no camera).
  void Clear();

  // The camera's background, behind everything inside the viewport.
  const Color& backgroundColor() const { return backgroundColor_; }
  const glm::mat4& view() const { return view_; }
  const glm::mat4& projection() const { return projection_; }
  // The batches that hold instances: opaque ones first.
  const std::vector<const MeshBatch*>& batches() const { return filled_; }
  std::span<const LabelCommand> labels() const { return {labels_.data(), labelCount_}; }
  size_t instanceCount() const;

 private:
  MeshBatch& BatchFor(PrimitiveMesh mesh, MaterialTexture texture, bool transparent);
  // Places for `texts` labels, each with room for a couple of colours, so that more labels on
  // screen than ever before allocate nothing.
  void MakeLabelRoom(size_t texts);
  void AddPieces(const ParticleBurst& burst);

  Color backgroundColor_;
  glm::mat4 view_{1.0f};
  glm::mat4 projection_{1.0f};
  // Every combination has its slot, so gathering a frame allocates only when a batch outgrows
  // the largest it has been.
  std::array<MeshBatch, PRIMITIVE_MESH_COUNT * MATERIAL_TEXTURE_COUNT * 2> slots_;
  std::vector<const MeshBatch*> filled_;
  // The first labelCount_ are this frame's; the rest keep their buffers for later frames.
  std::vector<LabelCommand> labels_;
  // The text each label's runs were parsed from (WorldText::textVersion; 0: none yet).
  std::vector<uint64_t> labelTextVersions_;
  // The opacity under the interface's band each label's runs were made with.
  std::vector<float> labelOpacities_;
  size_t labelCount_ = 0;
};

}  // namespace engine
