/*
 * Runs the stamp from one clock, `age_`: Show resets it and LateUpdate derives scale, tilt and
 * alpha from it until the box is switched off after 1.11 s.
 */
#include "game/stage/level_stamp.h"

#include <algorithm>

#include "engine/math/quaternion.h"
#include "engine/tween/ease.h"

namespace game {

void LevelStamp::Awake() {
  if (engine::GameObject* box = stamp.get()) box->SetActive(false);
}

void LevelStamp::Show(int level, bool angel) {
  engine::GameObject* box = stamp.get();
  if (!box) return;
  if (engine::Text* text = label.get()) {
    text->set_text(TextFor(level));
    text->set_color(angel ? angelColor : devilColor);
  }
  age_ = 0;
  ++count_;
  box->SetActive(true);
  // Poses the box at once, so no frame shows the scale or alpha left by the last stamp. The box
  // must be active by now, or LateUpdate returns early.
  LateUpdate();
}

bool LevelStamp::showing() const {
  const engine::GameObject* box = stamp.get();
  return box && box->activeSelf();
}

std::string LevelStamp::text() const {
  const engine::Text* text = label.get();
  return text ? text->text() : std::string();
}

void LevelStamp::LateUpdate() {
  engine::GameObject* box = stamp.get();
  if (!box || !box->activeSelf()) return;
  // A frozen game (pause, no network) holds the stamp where it is.
  if (world().time.timeScale() > 0) age_ += world().time.unscaledDeltaTime();
  if (age_ >= kSlamSeconds + kHoldSeconds + kFadeSeconds) {
    box->SetActive(false);
    return;
  }
  const float slam = std::min(1.0f, age_ / kSlamSeconds);
  const float eased = engine::EaseValue(engine::Ease::OutBack, slam);
  // Scale goes from 1.8 to 1 as the tilt goes from 4 to -4 degrees. OutBack passes 1 before
  // settling, so the box briefly dips below full size.
  const float scale = kSlamScale + (1.0f - kSlamScale) * eased;
  box->transform().set_localScale({scale, scale, 1});
  box->transform().set_localRotation(engine::Quaternion::Euler(0, 0, 8.0f * (1.0f - eased) - 4.0f));
  const float fade = std::clamp((age_ - kSlamSeconds - kHoldSeconds) / kFadeSeconds, 0.0f, 1.0f);
  if (engine::CanvasGroup* g = group.get()) g->set_alpha(1.0f - fade);
}

}  // namespace game
