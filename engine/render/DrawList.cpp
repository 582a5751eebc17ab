/*
 * Turns a world and a camera into one frame's draw data: mesh instances sorted into fixed batches,
 * and labels placed on the canvas. Gather empties the previous frame, takes the camera's matrices,
 * then runs through mesh renderers, bursts and texts, and last lists the batches that received
 * something. Until that last step batches() and instanceCount() report nothing. Buffers and parsed
 * label runs outlive the frame, so each pass overwrites old contents and relies on counters, not
 * container sizes, to tell what is current.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/render/FloatLanes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/WorldText.h"

namespace engine {
namespace {

glm::vec4 ToVec4(const Color& color) {
  return {color.r, color.g, color.b, color.a};
}

}  // namespace

// Grows the three label arrays in step, since one index addresses all of them, and never shrinks
// them. Version 0 marks a slot whose runs have not been parsed yet.
void DrawList::MakeLabelRoom(size_t texts) {
  constexpr size_t RUNS_ROOM = 2;
  if (labels_.size() >= texts) return;
  labels_.reserve(texts);
  labelTextVersions_.reserve(texts);
  labelOpacities_.reserve(texts);
  while (labels_.size() < texts) {
    labels_.emplace_back().runs.reserve(RUNS_ROOM);
    labelTextVersions_.push_back(0);
    labelOpacities_.push_back(1.0f);
  }
}

// The new size is the larger of what is needed and a doubling, or the first room while few are
// used: an empty batch asked for 1 gets 1024, asked for 1500 gets 1500, and a full 1024 asked for
// 1 goes to 2048.
void MeshBatch::Grow(size_t count) {
  // A batch in use starts with room for a busy field (blocks, their wrecks and burst pieces), so
  // that it seldom grows in play.
  constexpr size_t FIRST_ROOM = 1024;
  // Counted before the resize, which may move the buffer and leave next_, end_ and every place
  // handed out by Add dangling.
  const size_t used = instances().size();
  instances_.resize(std::max(used + count, used < FIRST_ROOM ? FIRST_ROOM : 2 * used));
  next_ = instances_.data() + used;
  end_ = instances_.data() + instances_.size();
}

// Labels each slot by undoing the index sum of BatchFor; the two must change together.
DrawList::DrawList() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].mesh = static_cast<PrimitiveMesh>(i % PRIMITIVE_MESH_COUNT);
    slots_[i].texture =
        static_cast<MaterialTexture>(i / PRIMITIVE_MESH_COUNT % MATERIAL_TEXTURE_COUNT);
    slots_[i].transparent = i >= PRIMITIVE_MESH_COUNT * MATERIAL_TEXTURE_COUNT;
  }
}

// Mesh varies fastest, then texture, then opacity. A transparent Sphere with Ground is 2 + 4 * (1
// + 4 * 1) = 22, and every transparent slot comes after the 16 opaque ones.
MeshBatch& DrawList::BatchFor(PrimitiveMesh mesh, MaterialTexture texture, bool transparent) {
  const size_t index = static_cast<size_t>(mesh) +
                       PRIMITIVE_MESH_COUNT * (static_cast<size_t>(texture) +
                                               MATERIAL_TEXTURE_COUNT * (transparent ? 1 : 0));
  return slots_[index];
}

void DrawList::Gather(const World& world, const Camera& camera, const CanvasSpace& canvas) {
  Clear();
  backgroundColor_ = camera.backgroundColor();
  // Drawn where a shake puts the camera.
  view_ = glm::translate(camera.ViewMatrix(), -camera.shake());
  projection_ = camera.ProjectionMatrix();

  for (const MeshRenderer* renderer : world.ComponentsOfType<MeshRenderer>()) {
    const Material& material = renderer->drawnMaterial();
    if (material.color.a <= 0.0f) continue;
    // Written in place: an instance is seven vectors, too many to copy once more per frame.
    MeshBatch& batch = BatchFor(renderer->mesh(), material.texture, material.color.a < 1.0f);
    // Good only until the next Add to this batch, which may move the buffer. The place can still
    // hold an older frame's values, so all four members are set.
    MeshInstance& instance = batch.Add();
    instance.model = renderer->transform().localToWorldMatrix();
    instance.color = ToVec4(material.color);
    instance.uvTransform = glm::vec4(material.mainTextureOffset, material.mainTextureScale);
    instance.params = glm::vec4(material.emissionForce(), 0.0f, 0.0f, 0.0f);
  }

  // Most bursts are idle most of the time.
  for (const ParticleBurst* burst : world.ComponentsOfType<ParticleBurst>()) {
    if (burst->isPlaying()) AddPieces(*burst);
  }

  ScreenProjection toScreen = camera.Projection();
  // The same shift as in the view matrix above, so that labels stay on the objects they belong to
  // while the camera shakes.
  toScreen.position += camera.shake();
  MakeLabelRoom(world.CountMadeOfType<WorldText>());
  const WorldText::CoveredTop band = WorldText::coveredTop();
  for (const WorldText* text : world.ComponentsOfType<WorldText>()) {
    if (text->text().empty()) continue;
    const glm::vec3 screen = toScreen(text->WorldPoint());
    if (screen.z < 0.0f) continue;  // behind the camera
    const glm::vec2 canvasPoint = canvas.ViewportToCanvas(glm::vec2(screen));
    const float opacity = WorldText::CoveredOpacity(band, canvasPoint.y, text->fontSize());
    if (opacity <= 0.0f) continue;  // under the interface's band
    // Growth has to happen before the references below are taken, as it may move the arrays.
    if (labelCount_ == labels_.size()) {
      labels_.emplace_back();
      labelTextVersions_.push_back(0);
      labelOpacities_.push_back(1.0f);
    }
    // The cache belongs to the label's position in the list, not to the text object: when an
    // earlier text drops out, later ones shift down a slot and are compared with another text's
    // version.
    uint64_t& parsedVersion = labelTextVersions_[labelCount_];
    float& parsedOpacity = labelOpacities_[labelCount_];
    LabelCommand& label = labels_[labelCount_++];
    label.canvasPoint = canvasPoint;
    // Most labels hold the same unchanged text as last frame: parsed again only when not.
    if (parsedVersion != text->textVersion() || parsedOpacity != opacity) {
      ParseRichTextInto(text->text(), text->color(), label.runs);
      // Scales the runs in place, so a changed opacity needs a fresh parse: going from 0.5 to 0.25
      // on the old runs would leave 0.125.
      for (TextRun& run : label.runs) run.color.a *= opacity;
      parsedVersion = text->textVersion();
      parsedOpacity = opacity;
    }
    label.fontSize = text->fontSize();
    label.outline = text->outline();
  }

  filled_.clear();
  // Slot order puts opaque batches first. The pointers stay good because the slots live in a fixed
  // array and the list cannot be copied.
  for (const MeshBatch& slot : slots_) {
    if (!slot.instances().empty()) filled_.push_back(&slot);
  }
}

// Each throw owns the range begin to end of the piece arrays, and its pieces share one age, hence
// one fade, tint and batch. Opacity comes from the fade alone, not from the burst colour's alpha.
void DrawList::AddPieces(const ParticleBurst& burst) {
  const Color& color = burst.color();
  MeshBatch& opaque = BatchFor(burst.mesh(), MaterialTexture::None, false);
  MeshBatch& fading = BatchFor(burst.mesh(), MaterialTexture::None, true);
  const ParticleBurst::Pieces& pieces = burst.pieces();
  const float* x = pieces.x.data();
  const float* y = pieces.y.data();
  const float* z = pieces.z.data();
  const float* size = pieces.size.data();
  const FloatLanes uv{0.0f, 0.0f, 1.0f, 1.0f};
  for (const ParticleBurst::Throw& thrown : burst.throws()) {
    const ParticleBurst::Fade fade = burst.FadeAt(thrown.age);
    if (fade.alpha <= 0.0f) continue;
    const FloatLanes tint{color.r, color.g, color.b, fade.alpha};
    // Times one, the zeros beside a piece's size stay exactly zero.
    const FloatLanes shrink{fade.sizeShare, 1.0f, 1.0f, 1.0f};
    const size_t end = thrown.end;
    // Room for the whole throw is taken at once, so the pointer holds through the loop, which must
    // fill every place.
    MeshInstance* instance = (fade.alpha < 1.0f ? fading : opaque).Add(end - thrown.begin);
    for (size_t i = thrown.begin; i < end; ++i, ++instance) {
      // A uniform scale, then the position: the product of the two matrices, written out a
      // whole column at a time; the columns of the scale take their zeros from lane 1.
      const FloatLanes scale = FloatLanes{size[i], 0.0f, 0.0f, 0.0f} * shrink;
      glm::mat4& model = instance->model;
      StoreLanes(glm::value_ptr(model[0]), scale);
      // With size 0.4 and share 0.5, scale is (0.2, 0, 0, 0); the shuffles move the 0.2 to lane 1
      // here and lane 2 below, giving the diagonal.
      StoreLanes(glm::value_ptr(model[1]), __builtin_shufflevector(scale, scale, 1, 0, 1, 1));
      StoreLanes(glm::value_ptr(model[2]), __builtin_shufflevector(scale, scale, 1, 1, 0, 1));
      StoreLanes(glm::value_ptr(model[3]), FloatLanes{x[i], y[i], z[i], 1.0f});
      StoreLanes(glm::value_ptr(instance->color), tint);
      StoreLanes(glm::value_ptr(instance->uvTransform), uv);
      StoreLanes(glm::value_ptr(instance->params), FloatLanes{});
    }
  }
}

// Label runs and their versions are kept, so the next Gather can reuse them.
void DrawList::Clear() {
  for (MeshBatch& slot : slots_) slot.Clear();
  filled_.clear();
  labelCount_ = 0;
}

size_t DrawList::instanceCount() const {
  size_t count = 0;
  for (const MeshBatch* batch : filled_) count += batch->instances().size();
  return count;
}

}  // namespace engine
