#pragma once
// The desktop renderer as a part of the world's loop: in the render phase it draws every camera's
// view and then the UI on top, into the window's back buffer. It also gives the world's UI the
// real font's text extents. Remove it from the world before the GL context goes away.
#include <memory>

#include "app/desktop/font_atlas.h"
#include "app/desktop/texture_cache.h"
#include "app/desktop/ui_renderer.h"
#include "app/desktop/world_renderer.h"
#include "engine/core/frame_system.h"

namespace app::desktop {

class GlRenderer : public engine::FrameSystem {
 public:
  /// Needs a current GL context. Hooks the text measurer into the world's UI system.
  explicit GlRenderer(engine::World& world);
  ~GlRenderer() override;

  /// False when a shader failed to build (logged); the frame is then cleared only.
  bool ok() const { return world_.ok() && ui_.ok(); }
  /// The size of the framebuffer drawn into, in pixels.
  void SetTargetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void Render(engine::World& world) override;
  /// The camera shake to draw the next frames with (see WorldRenderer::set_viewOffset).
  void set_viewOffset(const glm::vec3& offset) { world_.set_viewOffset(offset); }
  /// Milliseconds the last Render took to hand its work to GL (the CPU side of drawing; the GPU
  /// may still be busy with it).
  double lastSubmitMs() const { return lastSubmitMs_; }
  int drawCalls() const { return world_.drawCalls() + ui_.drawCalls(); }
  long triangles() const { return world_.triangles(); }

 private:
  engine::World& owner_;
  TextureCache textures_;
  FontAtlas font_;
  WorldRenderer world_;
  UiRenderer ui_;
  int width_ = 1;
  int height_ = 1;
  double lastSubmitMs_ = 0;
};

}  // namespace app::desktop
