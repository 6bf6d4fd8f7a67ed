/*
 * Draws a list of boxes and texts in pixel coordinates, origin bottom left, over whatever the
 * framebuffer holds. Render turns each item into triangles in one shared vertex array, AddBox for
 * shapes and AddText for glyph quads, while Use splits that array into batches by font atlas. One
 * shader draws both kinds, told apart by a flag in each vertex. The array is uploaded once and the
 * batches are drawn in list order, so later items cover earlier ones.
 */
#include "app/desktop/overlay_renderer.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/text_layout.h"

namespace app::desktop {

namespace {

// Measuring and drawing share this value; if they differed, text would not fit the space measured
// for it.
constexpr float kLineSpacing = 1.2f;

const std::vector<std::string> kRegularFonts = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
    "/usr/share/fonts/truetype/unfonts-core/UnDotum.ttf",
};
const std::vector<std::string> kBoldFonts = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
};

// aLocal is the position relative to the box centre and aHalf the box's half size, both in pixels.
// The fragment shader derives its distance to the rounded edge from them.
constexpr const char* kVertex = R"(
precision highp float;
in vec2 aPosition;
in vec2 aLocal;
in vec2 aHalf;
in vec4 aShape;
in vec4 aColor;
in vec4 aBorderColor;
in vec2 aUV;
uniform mat4 uProjection;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vShape;
out vec4 vColor;
out vec4 vBorderColor;
out vec2 vUV;
void main() {
  vLocal = aLocal;
  vHalf = aHalf;
  vShape = aShape;
  vColor = aColor;
  vBorderColor = aBorderColor;
  vUV = aUV;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// vShape: corner radius, border width, blur, glyph (1: sample the atlas).
constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vShape;
in vec4 vColor;
in vec4 vBorderColor;
in vec2 vUV;
uniform sampler2D uAtlas;
out vec4 fragColor;
float RoundBox(vec2 p, vec2 half_, float r) {
  vec2 q = abs(p) - half_ + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  if (vShape.w > 0.5) {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUV).r);
    return;
  }
  float d = RoundBox(vLocal, vHalf, min(vShape.x, min(vHalf.x, vHalf.y)));
  // Half a pixel of smoothing at a sharp edge; a blurred one fades over its blur width.
  float soft = max(vShape.z, 1.0) * 0.5;
  float coverage = 1.0 - smoothstep(-soft, soft, d);
  vec4 color = vColor;
  if (vShape.y > 0.0) color = mix(vColor, vBorderColor, smoothstep(-0.5, 0.5, d + vShape.y));
  fragColor = vec4(color.rgb, color.a * coverage);
}
)";

}  // namespace

// Needs a current GL context. The attribute setup is recorded in the VAO, so Render only has to
// bind it.
OverlayRenderer::OverlayRenderer() {
  regular_.Load(kRegularFonts);
  bold_.Load(kBoldFonts);
  ok_ = program_.Build("overlay", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  const auto attribute = [&](const char* name, int size, std::size_t offset) {
    // GlProgram fixes slots only for some of these names and the linker places the rest, so the
    // slot is looked up. A name that is not in the program gives -1 and is passed over.
    const GLint at = glGetAttribLocation(program_.id(), name);
    if (at < 0) return;
    glEnableVertexAttribArray(static_cast<GLuint>(at));
    glVertexAttribPointer(static_cast<GLuint>(at), size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
  };
  attribute("aPosition", 2, offsetof(Vertex, x));
  attribute("aLocal", 2, offsetof(Vertex, lx));
  attribute("aHalf", 2, offsetof(Vertex, hw));
  attribute("aShape", 4, offsetof(Vertex, radius));
  attribute("aColor", 4, offsetof(Vertex, r));
  attribute("aBorderColor", 4, offsetof(Vertex, br));
  attribute("aUV", 2, offsetof(Vertex, u));
  glBindVertexArray(0);
}

OverlayRenderer::~OverlayRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

// The returned function holds this renderer's address and must not be called after it is
// destroyed. Without a font it falls back to an estimate.
desk::TextMeasurer OverlayRenderer::Measurer() {
  return [this](const std::string& text, float fontSize, bool bold, float wrapWidth) {
    FontAtlas& font = FontFor(bold);
    if (!font.loaded()) return desk::EstimateText(text, fontSize, bold, wrapWidth);
    return MeasureText(font, text, fontSize, kLineSpacing, wrapWidth);
  };
}

// Call before appending the vertices, because a new batch starts at the current end of the array.
// Atlas 0 means no texture is needed, 1 is the regular font and 2 the bold one. Box, regular text,
// box, bold text gives two batches: the first box's batch becomes 1, the second box joins it, and
// the bold text opens another.
void OverlayRenderer::Use(int atlas) {
  if (!batches_.empty() && (batches_.back().atlas == atlas || atlas == 0)) return;
  if (!batches_.empty() && batches_.back().atlas == 0) {
    // Boxes draw with any texture: the run so far joins this font's batch.
    batches_.back().atlas = atlas;
    return;
  }
  batches_.push_back({atlas, vertices_.size(), 0});
}

void OverlayRenderer::AddBox(const desk::OverlayItem& item) {
  const engine::Rect& r = item.rect;
  if (r.width <= 0 || r.height <= 0) return;
  // A box with a clear fill is still drawn when it has a visible border.
  if (item.top.a <= 0 && item.bottom.a <= 0 && (item.border <= 0 || item.borderColor.a <= 0)) return;
  Use(0);
  // The quad reaches past the box by the blur, so the fade has room.
  const float grow = item.blur + 1.0f;
  // The half sizes stay those of the true box while the corners move out by grow. A box 100 wide
  // with blur 8 spans -59 to 59 around its centre with a half width of 50, and its edge fades from
  // 4 pixels inside to 4 outside.
  const float hw = r.width / 2, hh = r.height / 2;
  const float cx = r.x + hw, cy = r.y + hh;
  const auto vertex = [&](float sx, float sy) {
    const float lx = sx * (hw + grow), ly = sy * (hh + grow);
    // The upper corners take the top colour and the lower ones the bottom colour; interpolation
    // makes the gradient.
    const engine::Color& c = sy > 0 ? item.top : item.bottom;
    const engine::Color& b = item.borderColor;
    return Vertex{cx + lx, cy + ly, lx, ly, hw, hh, item.radius, item.border, item.blur, 0,
                  c.r, c.g, c.b, c.a, b.r, b.g, b.b, b.a, 0, 0};
  };
  const Vertex bl = vertex(-1, -1), tl = vertex(-1, 1), tr = vertex(1, 1), br = vertex(1, -1);
  vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
}

// Centres the block of lines vertically in the rectangle, then places each glyph from a pen on the
// line's baseline. Nothing is clipped, so text larger than its rectangle reaches past it.
void OverlayRenderer::AddText(const desk::OverlayItem& item) {
  FontAtlas& font = FontFor(item.bold);
  if (!font.loaded() || item.text.empty() || item.fontSize <= 0 || item.color.a <= 0) return;
  const engine::Rect& r = item.rect;
  const float size = item.fontSize;
  const float lineHeight = size * kLineSpacing;
  // A width of 0 is what is passed for text that must not wrap.
  const std::vector<TextLine> lines = LayoutText(font, item.text, size, item.wrap ? r.width : 0);
  const float block = static_cast<float>(lines.size()) * lineHeight;
  // With y = 100, height 60 and two lines of size 20, the block is 2 x 24 = 48 and its top is 100
  // + 108 / 2 = 154, which leaves 6 pixels above and below.
  const float top = r.y + (r.height + block) / 2;
  const float box = (font.ascent() + font.descent()) * size;
  // The share of the spare width that goes to the left of the line: a 120 pixel line in a 200
  // pixel rectangle starts at 80 when right-aligned and at 40 when centred.
  const float hx = item.align == desk::TextAlign::Left ? 0.0f : item.align == desk::TextAlign::Right ? 1.0f : 0.5f;
  const engine::Color c = item.color;
  // Quads are gathered here first, so text of nothing but spaces returns before Use and opens no
  // batch.
  std::vector<Vertex> glyphs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float lineTop = top - static_cast<float>(i) * lineHeight;
    // Half the extra line spacing goes above the glyphs. At size 20 with ascent 0.8 and descent
    // 0.2, that is 2, and the baseline lies 2 + 16 = 18 below the line's top.
    const float baseline = lineTop - (lineHeight - box) * 0.5f - font.ascent() * size;
    float pen = r.x + (r.width - lines[i].width) * hx;
    for (char32_t ch : lines[i].text) {
      const FontAtlas::Glyph& g = font.Get(ch);
      if (g.width > 0) {
        const float x0 = pen + g.left * size, x1 = x0 + g.width * size;
        const float y1 = baseline + g.top * size, y0 = y1 - g.height * size;
        const auto v = [&](float x, float y, float u, float tv) {
          // The 1 is the glyph flag; the zeros before it are box values the shader does not read
          // for glyphs.
          return Vertex{x, y, 0, 0, 0, 0, 0, 0, 0, 1, c.r, c.g, c.b, c.a, 0, 0, 0, 0, u, tv};
        };
        // Screen y points up but atlas rows run down, so the bottom corners take v1 and the top
        // ones v0.
        const Vertex bl = v(x0, y0, g.u0, g.v1), tl = v(x0, y1, g.u0, g.v0);
        const Vertex tr = v(x1, y1, g.u1, g.v0), br = v(x1, y0, g.u1, g.v1);
        glyphs.insert(glyphs.end(), {bl, tl, tr, bl, tr, br});
      }
      pen += g.advance * size;
    }
  }
  if (glyphs.empty()) return;
  Use(item.bold ? 2 : 1);
  vertices_.insert(vertices_.end(), glyphs.begin(), glyphs.end());
}

// The items are turned into vertices before any GL call, so a list with nothing visible leaves the
// GL state alone.
void OverlayRenderer::Render(const desk::OverlayDrawList& list, int width, int height) {
  drawCalls_ = 0;
  if (!ok_ || list.items.empty()) return;
  vertices_.clear();
  batches_.clear();
  for (const desk::OverlayItem& item : list.items) {
    if (item.kind == desk::OverlayItem::Kind::Box) AddBox(item);
    else AddText(item);
  }
  if (vertices_.empty()) return;
  // A batch ends where the next begins: starts at 0 and 30 with 42 vertices in all give counts of
  // 30 and 12.
  for (std::size_t i = 0; i < batches_.size(); ++i)
    batches_[i].count = (i + 1 < batches_.size() ? batches_[i + 1].first : vertices_.size()) - batches_[i].first;

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it is not multiplied by itself: 0.5 over an opaque 1 stays
  // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
  glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(program_.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  // Every glyph of the frame is baked by now, so each atlas uploads at most once.
  const GLuint regular = regular_.loaded() ? regular_.Texture() : 0;
  const GLuint bold = bold_.loaded() ? bold_.Texture() : 0;
  for (const Batch& b : batches_) {
    if (b.count == 0) continue;
    // A batch still marked 0 holds only boxes, which do not use the texture, so the regular atlas
    // serves as well as another.
    glBindTexture(GL_TEXTURE_2D, b.atlas == 2 ? bold : regular);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++drawCalls_;
  }
  // Depth test, culling and scissor stay off; a later pass that needs them must enable them
  // itself.
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace app::desktop
