/*
 * Draws a frame by running the world renderer and then the UI renderer over it, both sharing one
 * texture cache and one font atlas. It also lends the font to the world's UI system for measuring
 * text, from construction until destruction.
 */
#include "app/desktop/gl_renderer.h"

#include <chrono>

#include "app/desktop/text_layout.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace app::desktop {

namespace {
constexpr const char* kFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    // Hangul comes from whichever of these is installed.
    "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
    "/usr/share/fonts/truetype/unfonts-core/UnDotum.ttf",
    "/usr/share/fonts/truetype/baekmuk/dotum.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};
}  // namespace

GlRenderer::GlRenderer(engine::World& world) : owner_(world), world_(textures_, font_), ui_(textures_, font_) {
  font_.Load(std::vector<std::string>(std::begin(kFonts), std::end(kFonts)));
  // Without a font the hook stays unset, and the UI system keeps whatever measuring it had.
  if (font_.loaded()) {
    engine::UISystem::Of(world).textMeasurer = [this](std::string_view text, int size, float lineSpacing,
                                                      float wrapWidth) {
      return MeasureText(font_, std::string(text), static_cast<float>(size), lineSpacing, wrapWidth);
    };
  }
}

GlRenderer::~GlRenderer() {
  // The measurer points into this renderer's font.
  if (engine::UISystem* ui = engine::UISystem::Find(owner_)) ui->textMeasurer = nullptr;
}

void GlRenderer::Render(engine::World& world) {
  const auto start = std::chrono::steady_clock::now();
  world_.Render(world, width_, height_);
  ui_.Render(world, width_, height_);
  // Collecting waits until both passes have drawn, so clean-up never falls between them. Its time
  // counts in lastSubmitMs_.
  world_.Collect();
  textures_.Collect();
  lastSubmitMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace app::desktop
