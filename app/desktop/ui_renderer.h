#pragma once
// Draws the UI system's draw list over the world in screen pixels: images (with fills), raw
// images and text, each in its clip rect, alpha-blended back to front.
#include <vector>

#include "app/desktop/gl_api.h"

#include "app/desktop/font_atlas.h"
#include "app/desktop/gl_program.h"
#include "app/desktop/texture_cache.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace app::desktop {

class UiRenderer {
 public:
  UiRenderer(TextureCache& textures, FontAtlas& font);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool ok() const { return ok_; }
  void Render(engine::World& world, int width, int height);
  /// Draw calls of the last Render.
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Batch {
    GLuint texture = 0;
    bool alphaOnly = false;
    bool clipped = false;
    engine::Rect clip;
  };
  void Add(const engine::UIDrawItem& item);
  void AddText(const engine::UIDrawItem& item, const engine::Text& text);
  void Use(GLuint texture, bool alphaOnly, const engine::UIDrawItem& item);
  void Flush();

  TextureCache& textures_;
  FontAtlas& font_;
  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  bool ok_ = false;
  int drawCalls_ = 0;
  int height_ = 0;
  Batch batch_;
  std::vector<Vertex> vertices_;
  std::vector<engine::UIDrawItem> items_;
};

}  // namespace app::desktop
