#include "game/stage/background_scroll.h"

#include "engine/math/mathf.h"

namespace game {

void BackgroundScroll::Update() {
  engine::RawImage* image = pattern.get();
  if (!image) return;
  const float dt = world().time.deltaTime();
  engine::Rect uv = image->uvRect;
  // The pattern tiles, so whole texture lengths can be dropped: the offset stays small and keeps
  // its precision however long the screen stays up.
  uv.x = engine::Mathf::Repeat(uv.x + offsetX * dt, 1.0f);
  uv.y = engine::Mathf::Repeat(uv.y + offsetY * dt, 1.0f);
  image->uvRect = uv;
}

}  // namespace game
