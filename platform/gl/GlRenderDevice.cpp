/*
 * Draws a frame into the window's back buffer: black over the whole drawable, the background
 * colour inside the letterbox, the scene's batches, then the overlay on top. The device owns the
 * shader program and the mesh, texture and overlay helpers, and needs a current GL context for its
 * whole life. Render sets the GL state it depends on at the start of each frame and switches the
 * scene's state off again before the overlay draws. SaveScreenshot reads back what the back buffer
 * holds, so it belongs after Render and before the buffers are swapped.
 */
#include "platform/gl/GlRenderDevice.h"

#include <stb_image_write.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"

namespace platform::gl {
namespace {

// From above, in front and a little to the left of the player's view up the field, so that the
// tops are brightest, the faces towards the player lit and the two sides told apart.
const glm::vec3 LIGHT_DIRECTION = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.6f));

}  // namespace

GlRenderDevice::GlRenderDevice(GlslDialect dialect) {
  std::string error;
  program_ = BuildProgram(MeshVertexSource(dialect), MeshFragmentSource(dialect), error);
  if (program_ == 0) throw std::runtime_error("Renderer: the mesh shaders do not build: " + error);
  viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
  lightDirection_ = glGetUniformLocation(program_, "uLightDirection");
  texture_ = glGetUniformLocation(program_, "uTexture");
  meshes_ = std::make_unique<GlMeshes>();
  textures_ = std::make_unique<GlTextures>();
  overlay_ = std::make_unique<ImGuiOverlay>(dialect);
}

GlRenderDevice::~GlRenderDevice() {
  // Reset by hand so that the helpers release their GL objects before the program goes; left to
  // the members, they would follow it.
  overlay_.reset();
  textures_.reset();
  meshes_.reset();
  glDeleteProgram(program_);
}

int GlRenderDevice::Render(const engine::DrawList& scene, const engine::UIDrawList& ui,
                           const engine::Letterbox& letterbox) {
  // For example, a drawable 1000 high with a viewport 700 high that starts 100 from the top gives
  // a corner at 1000 - 100 - 700 = 200 from the bottom.
  const glm::ivec2 drawable = letterbox.drawableSize();
  const glm::ivec2 size = letterbox.viewportSize();
  // OpenGL counts rows from the bottom.
  const glm::ivec2 corner(letterbox.viewportOrigin().x,
                          drawable.y - letterbox.viewportOrigin().y - size.y);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // glClear obeys the scissor and the depth mask, so both are reset first; otherwise parts of the
  // last frame or its depth could remain.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, drawable.x, drawable.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(corner.x, corner.y, size.x, size.y);
  // The viewport does not limit glClear, but the scissor does, so the bars outside the letterbox
  // stay black.
  glEnable(GL_SCISSOR_TEST);
  glScissor(corner.x, corner.y, size.x, size.y);
  const engine::Color& background = scene.backgroundColor();
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  int drawCalls = 0;
  if (!scene.batches().empty()) {
    glUseProgram(program_);
    const glm::mat4 viewProjection = scene.projection() * scene.view();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lightDirection_, 1, glm::value_ptr(LIGHT_DIRECTION));
    // The sampler reads texture unit 0, the unit made active on the next line.
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The camera's view mirrors z (see engine/Camera.h): outside faces arrive clockwise.
    glFrontFace(GL_CW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const engine::MeshBatch* batch : scene.batches()) {
      // Transparent batches are tested against depth but do not write it, so they cannot hide what
      // is drawn behind them later. Nothing is sorted here: the list must already put them after
      // the opaque ones.
      if (batch->transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
      glBindTexture(GL_TEXTURE_2D, textures_->Get(batch->texture));
      meshes_->Draw(*batch);
      ++drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(0);
  }
  drawCalls += overlay_->Draw(scene, ui, letterbox);
  return drawCalls;
}

bool GlRenderDevice::SaveScreenshot(const std::string& path, glm::ivec2 size) const {
  const auto width = static_cast<size_t>(size.x);
  const auto height = static_cast<size_t>(size.y);
  std::vector<unsigned char> pixels(width * height * 3);
  glReadBuffer(GL_BACK);
  // By default GL pads each row to a multiple of 4 bytes. A width of 101 gives rows of 303 bytes,
  // which would be padded to 304 and run past the end of the tightly sized vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's first row is the bottom one; a PNG starts at the top.
  std::vector<unsigned char> flipped(pixels.size());
  // With a height of 3, rows 0, 1 and 2 of the result come from rows 2, 1 and 0 of the read.
  for (size_t row = 0; row < height; ++row) {
    std::copy_n(&pixels[(height - 1 - row) * width * 3], width * 3, &flipped[row * width * 3]);
  }
  if (stbi_write_png(path.c_str(), size.x, size.y, 3, flipped.data(), size.x * 3) == 0) {
    engine::Debug::LogError("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace platform::gl
