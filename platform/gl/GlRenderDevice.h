#pragma once
// The OpenGL renderer: the 3D scene in one instanced draw per mesh batch (opaque batches first,
// then the see-through ones blended over them), then the world texts and the interface through
// ImGui, all inside the letterboxed viewport; the bars stay black.

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlMeshes.h"
#include "platform/gl/GlShaders.h"
#include "platform/gl/GlTextures.h"
#include "platform/gl/ImGuiOverlay.h"

namespace platform::gl {

class GlRenderDevice final : public engine::RenderDevice {
 public:
  // Needs an OpenGL 3.3 core context (or OpenGL ES 3.0 with Es300) current on this thread.
  // Throws std::runtime_error with the driver's message when the shaders do not build.
  explicit GlRenderDevice(GlslDialect dialect = GlslDialect::Desktop330);
  ~GlRenderDevice() override;

  // Writes the framebuffer as last drawn (before the buffers are swapped) as an RGB PNG of
  // `size` pixels; false, with an error logged, when it cannot be written.
  bool SaveScreenshot(const std::string& path, glm::ivec2 size) const;

 protected:
  int Render(const engine::DrawList& scene, const engine::UIDrawList& ui,
             const engine::Letterbox& letterbox) override;

 private:
  GLuint program_ = 0;
  GLint viewProjection_ = -1;
  GLint lightDirection_ = -1;
  GLint texture_ = -1;
  std::unique_ptr<GlMeshes> meshes_;
  std::unique_ptr<GlTextures> textures_;
  std::unique_ptr<ImGuiOverlay> overlay_;
};

}  // namespace platform::gl
