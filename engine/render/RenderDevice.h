#pragma once
// The seam to the platform's drawing: the engine gathers what a frame shows (the 3D scene as the
// main camera sees it, the world texts, the interface) and a device turns it into pixels. The
// OpenGL device draws; the null device of headless runs only counts what it would draw.

#include "engine/render/DrawList.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class World;

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Gathers `world` now and draws it into the letterboxed viewport. Returns the draw calls.
  int DrawWorld(const World& world, const Letterbox& letterbox);

  const DrawList& scene() const { return scene_; }
  const UIDrawList& ui() const { return ui_; }
  // The draw calls of the last frame drawn: bounded by the number of batches, not of objects.
  int lastDrawCalls() const { return lastDrawCalls_; }

 protected:
  virtual int Render(const DrawList& scene, const UIDrawList& ui, const Letterbox& letterbox) = 0;

 private:
  DrawList scene_;
  UIDrawList ui_;
  int lastDrawCalls_ = 0;
};

}  // namespace engine
