#include "game/cards/missing_card_texture.h"

#include <memory>

namespace game {

engine::TexturePtr MissingCardTexture() {
  // A function-local static is built once even when worker threads ask at the same time.
  static const engine::TexturePtr texture = [] {
    constexpr int kWidth = 256;
    constexpr int kHeight = 384;
    constexpr int kCell = 32;
    auto t = std::make_shared<engine::Texture2D>(kWidth, kHeight, "card/missing");
    const engine::Color magenta{1.0f, 0.0f, 1.0f, 1.0f};
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) t->SetPixel(x, y, ((x / kCell + y / kCell) % 2 == 0) ? magenta : black);
    t->Apply();
    return t;
  }();
  return texture;
}

}  // namespace game
