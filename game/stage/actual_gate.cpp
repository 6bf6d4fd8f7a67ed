/*
 * Counts physics time and moves to the next picture when the interval is reached; index and timer
 * are the whole of its changing state, and both go into the state hash.
 */
#include "game/stage/actual_gate.h"

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/stage/track_contact.h"

namespace game {

void ActualGate::Start() {
  if (actualImages.empty())
    engine::Debug::LogWarning(fmt::format("ActualGate \"{}\": no pictures to show", gameObject().name()));
}

void ActualGate::FixedUpdate() {
  timer += world().time.fixedDeltaTime();
  if (timer < changeImageTime) return;
  // Time beyond the interval is dropped: with steps of 0.02 and an interval of 0.05, a picture
  // changes every third step, at 0.06.
  timer = 0;
  const int n = static_cast<int>(actualImages.size());
  // The double remainder keeps a negative index in range: -1 with 3 pictures gives -1, then 2, the
  // last one.
  if (n > 0) Show(actualImages[static_cast<std::size_t>(((index % n) + n) % n)]);
  ++index;
}

void ActualGate::Show(const engine::SpritePtr& picture) {
  engine::GameObject* display = ChildAt(gameObject(), 1);
  if (!display || !picture) return;
  // A sprite renderer wins when the display has both kinds.
  if (auto* sprite = display->GetComponent<engine::SpriteRenderer>()) {
    sprite->sprite = picture;
  } else if (auto* mesh = display->GetComponent<engine::MeshRenderer>()) {
    mesh->material()->mainTexture = picture->texture;
  }
}

void ActualGate::HashState(engine::StateHasher& h) const {
  h.Add(index);
  h.Add(timer);
}

}  // namespace game
