/*
 * Draws the engine's UI as textured, coloured triangles in screen pixels, in the order of the UI
 * system's draw list. Render sets the GL state and passes each visible item to Add, which turns it
 * into vertices. Neighbouring items with the same texture, mode and clip share one draw call; Use
 * flushes the pending vertices when any of these changes. An item must therefore call Use before
 * it appends to the shared vertex list, or its triangles would be drawn with the previous item's
 * state.
 */
#include "app/desktop/ui_renderer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/text_layout.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace app::desktop {

namespace {

// Depth is fixed at 0, so overlap is decided by drawing order alone.
constexpr const char* kVertex = R"(
precision highp float;
in vec3 aPosition;
in vec2 aUV;
in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition.xy, 0.0, 1.0);
}
)";

// For glyphs the texture supplies just the alpha: coverage 0.5 with a colour alpha of 0.8 gives
// 0.4, and the colour itself stays as set.
constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUV);
  // Glyphs live in the red channel of the atlas as coverage.
  if (uAlphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
}
)";

// Where a point of the graphic's local rect lands on the screen (the corners may be rotated).
engine::Vector2 ToScreen(const engine::UIDrawItem& item, float lx, float ly) {
  // Corner 0 is the rect's lower left, 1 its upper left and 3 its lower right. A point is turned
  // into fractions along those two edges: in a rect from -50 to 50, x = 0 lies halfway from corner
  // 0 to corner 3. A rect without width or height uses fraction 0 instead of dividing by zero.
  const engine::Rect& r = item.localRect;
  const float u = r.width != 0 ? (lx - r.x) / r.width : 0;
  const float v = r.height != 0 ? (ly - r.y) / r.height : 0;
  const engine::Vector3 c0 = item.corners[0], c1 = item.corners[1], c3 = item.corners[3];
  return {c0.x + (c3.x - c0.x) * u + (c1.x - c0.x) * v, c0.y + (c3.y - c0.y) * u + (c1.y - c0.y) * v};
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures, FontAtlas& font) : textures_(textures), font_(font) {
  ok_ = program_.Build("ui", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Each vertex is two floats of position, two of texture coordinates and four of colour. The
  // offsets below must follow the order of the Vertex fields.
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

void UiRenderer::Render(engine::World& world, int width, int height) {
  // Reset before the early returns, so a frame without UI reports no draw calls.
  drawCalls_ = 0;
  engine::UISystem* ui = engine::UISystem::Find(world);
  if (!ui || !ok_) return;
  items_.clear();
  ui->BuildDrawList(items_);
  if (items_.empty()) return;
  height_ = height;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  // Mirrored or rotated corners can reverse a triangle's winding, so neither side may be culled.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha is blended with its own factor so an opaque target stays opaque: 0.5 drawn over 1 gives
  // 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  // Puts the origin at the lower left with y up, the same pixel space glScissor uses.
  const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
  glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(program_.Uniform("uTexture"), 0);
  // Chosen before the items are added, because the texture cache binds to whichever unit is
  // active.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  batch_ = Batch{};
  vertices_.clear();
  for (const engine::UIDrawItem& item : items_)
    if (item.visible && item.graphic && item.color.a > 0) Add(item);
  // The last batch has no following item to push it out. The scissor test is then switched off so
  // a later clear or draw is not clipped.
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Clip rects are compared just for clipped items; between two unclipped ones a differing rect does
// not split the batch.
void UiRenderer::Use(GLuint texture, bool alphaOnly, const engine::UIDrawItem& item) {
  const bool same = texture == batch_.texture && alphaOnly == batch_.alphaOnly && item.clipped == batch_.clipped &&
                    (!item.clipped || item.clipRect == batch_.clip);
  if (same) return;
  Flush();
  batch_ = Batch{texture, alphaOnly, item.clipped, item.clipRect};
}

void UiRenderer::Flush() {
  if (vertices_.empty()) return;
  if (batch_.clipped) {
    glEnable(GL_SCISSOR_TEST);
    const engine::Rect& c = batch_.clip;
    // A negative extent becomes 0, which draws nothing, since glScissor rejects negative sizes
    // with an error.
    const auto extent = [](float v) { return static_cast<GLsizei>(std::max(0.0f, std::ceil(v))); };
    glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)), extent(c.width),
              extent(c.height));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  // Bound here and not when the batch starts: fetching the next item's texture already binds that
  // one while these vertices are still waiting.
  glBindTexture(GL_TEXTURE_2D, batch_.texture);
  glUniform1i(program_.Uniform("uAlphaOnly"), batch_.alphaOnly ? 1 : 0);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

// Picks the shape by the graphic's real type. Every vertex takes the item's colour, and its local
// position goes through ToScreen, so rotation works alike for all types.
void UiRenderer::Add(const engine::UIDrawItem& item) {
  const engine::Color c = item.color;
  const auto vertex = [&](float lx, float ly, float u, float v) {
    const engine::Vector2 p = ToScreen(item, lx, ly);
    return Vertex{p.x, p.y, u, v, c.r, c.g, c.b, c.a};
  };
  if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
    AddText(item, *text);
    return;
  }
  if (const auto* raw = dynamic_cast<const engine::RawImage*>(item.graphic)) {
    Use(textures_.Get(raw->texture), false, item);
    const engine::Rect& r = item.localRect;
    const engine::Rect& uv = raw->uvRect;
    const Vertex bl = vertex(r.x, r.y, uv.x, uv.y), tl = vertex(r.x, r.y + r.height, uv.x, uv.y + uv.height);
    const Vertex tr = vertex(r.x + r.width, r.y + r.height, uv.x + uv.width, uv.y + uv.height);
    const Vertex br = vertex(r.x + r.width, r.y, uv.x + uv.width, uv.y);
    vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
    return;
  }
  if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
    std::vector<engine::Vector2> positions, spriteCoords;
    image->BuildShape(positions, spriteCoords);
    // Fewer than three points make no triangle, and each point needs its own texture coordinate.
    if (positions.size() < 3 || spriteCoords.size() != positions.size()) return;
    const engine::Sprite* sprite = image->sprite.get();
    const engine::Texture2D* tex = sprite ? sprite->texture.get() : nullptr;
    // Without a sprite the cache returns its white texture, so the shape shows in the plain item
    // colour.
    Use(textures_.Get(sprite ? sprite->texture : nullptr), false, item);
    // Sprite coordinates run 0..1 across the sprite's rect; the texture may hold more.
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    // For a sprite 64 wide at x = 128 in a texture 256 wide, u0 is 0.5 and du 0.25, so the
    // sprite's middle samples at 0.625.
    if (tex && tex->width() > 0 && tex->height() > 0) {
      u0 = sprite->rect.x / static_cast<float>(tex->width());
      v0 = sprite->rect.y / static_cast<float>(tex->height());
      du = sprite->rect.width / static_cast<float>(tex->width());
      dv = sprite->rect.height / static_cast<float>(tex->height());
    }
    const auto at = [&](size_t i) {
      return vertex(positions[i].x, positions[i].y, u0 + spriteCoords[i].x * du, v0 + spriteCoords[i].y * dv);
    };
    const Vertex first = at(0);
    // The outline is drawn as a fan around its first point: five points give 0-1-2, 0-2-3 and
    // 0-3-4. The points must therefore come in order around the shape.
    for (size_t i = 1; i + 1 < positions.size(); ++i) vertices_.insert(vertices_.end(), {first, at(i), at(i + 1)});
    return;
  }
  // Any other graphic is its rect in its colour.
  Use(textures_.white(), false, item);
  const engine::Rect& r = item.localRect;
  const Vertex bl = vertex(r.x, r.y, 0, 0), tl = vertex(r.x, r.y + r.height, 0, 1);
  const Vertex tr = vertex(r.x + r.width, r.y + r.height, 1, 1), br = vertex(r.x + r.width, r.y, 1, 0);
  vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
}

void UiRenderer::AddText(const engine::UIDrawItem& item, const engine::Text& text) {
  if (!font_.loaded() || text.text().empty()) return;
  const engine::Rect& r = item.localRect;
  const float size = static_cast<float>(text.resolvedFontSize());
  const float lineHeight = size * text.lineSpacing;
  const bool wrap = text.horizontalOverflow == engine::Text::HorizontalWrapMode::Wrap;
  // A width of 0 tells LayoutText to break at new lines alone.
  std::vector<TextLine> lines = LayoutText(font_, text.text(), size, wrap ? r.width : 0);
  // The small tolerance keeps a line that fits exactly: a quotient of 2.9999 from rounding still
  // counts as 3 lines.
  if (text.verticalOverflow == engine::Text::VerticalWrapMode::Truncate) {
    // Whole lines only; the first line always shows so a too-small box is visible as such.
    const size_t fit = std::max<size_t>(1, static_cast<size_t>(std::floor(r.height / lineHeight + 1e-3f)));
    if (lines.size() > fit) lines.resize(fit);
  }
  // Glyphs first (they may grow the atlas), then the texture, so every glyph is in it.
  const float blockHeight = static_cast<float>(lines.size()) * lineHeight;
  const float hx = engine::ui::HorizontalFraction(text.alignment);
  const float vy = engine::ui::VerticalFractionFromTop(text.alignment);
  // Shares out the free height: a 120 high block in a 180 high rect at fraction 0.5 starts 30
  // below the top. A block taller than the rect makes the difference negative and sticks out.
  const float top = r.y + r.height - (r.height - blockHeight) * vy;
  // The glyphs' box (ascent + descent) is centred in each line.
  const float box = (font_.ascent() + font_.descent()) * size;
  const engine::Color c = item.color;
  // Kept apart from the shared list, whose pending vertices may still belong to another texture
  // until Use has run.
  std::vector<Vertex> glyphs;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    const float lineTop = top - static_cast<float>(i) * lineHeight;
    // With a line height of 70 and a glyph box of 50, of which 40 is ascent, the baseline lies 10
    // + 40 = 50 below the line's top.
    const float baseline = lineTop - (lineHeight - box) * 0.5f - font_.ascent() * size;
    float pen = r.x + (r.width - line.width) * hx;
    for (char32_t ch : line.text) {
      const FontAtlas::Glyph& g = font_.Get(ch);
      // A glyph without width, such as a space, gets no quad but still moves the pen.
      if (g.width > 0) {
        const float x0 = pen + g.left * size, x1 = x0 + g.width * size;
        const float y1 = baseline + g.top * size, y0 = y1 - g.height * size;
        const auto v = [&](float lx, float ly, float u, float tv) {
          const engine::Vector2 p = ToScreen(item, lx, ly);
          return Vertex{p.x, p.y, u, tv, c.r, c.g, c.b, c.a};
        };
        // The glyph's v0 goes with its top edge, the reverse of the image quads, where the lower v
        // is at the bottom.
        const Vertex bl = v(x0, y0, g.u0, g.v1), tl = v(x0, y1, g.u0, g.v0);
        const Vertex tr = v(x1, y1, g.u1, g.v0), br = v(x1, y0, g.u1, g.v1);
        glyphs.insert(glyphs.end(), {bl, tl, tr, bl, tr, br});
      }
      pen += g.advance * size;
    }
  }
  Use(font_.Texture(), true, item);
  // The atlas may have been re-uploaded: whatever was batched with it already sits in GL.
  vertices_.insert(vertices_.end(), glyphs.begin(), glyphs.end());
}

}  // namespace app::desktop
