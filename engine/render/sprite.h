#pragma once
// A rectangle of a texture with a pivot, as the UI and sprite renderers draw it.
#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool operator==(const Rect&) const = default;
};

struct Sprite {
  TexturePtr texture;
  Rect rect;             // in texture pixels
  Vector2 pivot{0.5f, 0.5f};  // 0..1 within the rect
  std::string name;
  /// Texture pixels per world unit when drawn by a SpriteRenderer (the UI ignores it).
  float pixelsPerUnit = 100.0f;

  /// The whole texture, pivot in the middle.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, std::string name = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

inline std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, std::string name) {
  auto s = std::make_shared<Sprite>();
  if (texture) s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->name = name.empty() && s->texture ? s->texture->name() : std::move(name);
  return s;
}

}  // namespace engine
