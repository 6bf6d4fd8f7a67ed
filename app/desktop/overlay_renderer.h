#pragma once
// Draws the service overlays' draw list over the finished frame: rounded boxes (a signed-distance
// shape per box, so corners, borders and shadows stay smooth at any size) and text in the UI
// font, regular or bold. It also measures text for the overlays' layouts with the same fonts.
#include <vector>

#include "app/desktop/gl_api.h"

#include "app/desk/overlay_draw_list.h"
#include "app/desk/overlay_layout.h"
#include "app/desktop/font_atlas.h"
#include "app/desktop/gl_program.h"

namespace app::desktop {

class OverlayRenderer {
 public:
  /// Needs a current GL context.
  OverlayRenderer();
  ~OverlayRenderer();
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;

  bool ok() const { return ok_; }
  /// Draws into the bound framebuffer of `width` x `height` pixels.
  void Render(const desk::OverlayDrawList& list, int width, int height);
  /// The measurer for the overlays' layouts; valid while this renderer lives.
  desk::TextMeasurer Measurer();
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    float x, y;          // screen pixels
    float lx, ly;        // position relative to the box centre
    float hw, hh;        // half size of the box
    float radius, border, blur, glyph;
    float r, g, b, a;    // fill (or glyph) colour
    float br, bg, bb, ba;  // border colour
    float u, v;
  };
  struct Batch {
    int atlas = 0;  // 0: boxes only, 1: the regular font, 2: the bold one
    std::size_t first = 0;
    std::size_t count = 0;
  };

  void AddBox(const desk::OverlayItem& item);
  void AddText(const desk::OverlayItem& item);
  void Use(int atlas);
  FontAtlas& FontFor(bool bold) { return bold ? bold_ : regular_; }

  FontAtlas regular_;
  FontAtlas bold_;
  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  bool ok_ = false;
  int drawCalls_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace app::desktop
