/*
 * Drives the shine around one revealed card. Show picks the level's entry from a fixed table and
 * sets the glow colour, sparkle count and badge once; Update then rescales the parts from a
 * running phase. Glow and sparkle scales start from sizes captured before the first change, so
 * pulses don't build on each other.
 */
#include "game/cards/pack_card_look.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"

namespace game {
namespace {

constexpr PackCardLook::Shimmer kShimmers[] = {
    {0.8f, 0.15f, 0.5f, 0},   // basic: a faint, slow glow close to the card
    {1.0f, 0.3f, 0.9f, 2},    // level 1: brighter, in the side's colour, with two sparkles
    {1.1f, 0.5f, 1.5f, 4},    // level 2: a wide, quick, gold or violet shine with four
};
constexpr int kLevels = static_cast<int>(std::size(kShimmers));

// 0 -> 1 -> 0 over one period, eased at the ends; plain arithmetic, so seeded runs match on every
// build.
float Pulse(float phase) {
  // Keeps the fraction of a non-negative phase: 1.25 gives t 0.25, tri 0.5 and a result of 0.25 *
  // 2 = 0.5.
  const float t = phase - static_cast<float>(static_cast<int>(phase));
  const float tri = t < 0.5f ? 2 * t : 2 - 2 * t;
  return tri * tri * (3 - 2 * tri);
}

}  // namespace

PackCardLook::Shimmer PackCardLook::ShimmerFor(int level) { return kShimmers[std::clamp(level, 0, kLevels - 1)]; }

engine::Color PackCardLook::GlowColor(int level, bool angel) {
  if (level <= 0) return {1.0f, 0.97f, 0.9f, 1};
  if (level == 1) return angel ? engine::Color{0.55f, 0.8f, 1.0f, 1} : engine::Color{1.0f, 0.45f, 0.5f, 1};
  return angel ? engine::Color{1.0f, 0.85f, 0.35f, 1} : engine::Color{0.75f, 0.35f, 1.0f, 1};
}

void PackCardLook::Start() {
  // If Show has already run, its card stays; the basic look is only for a slot that was given
  // none.
  if (!shown_) Show(0, true, false);
}

void PackCardLook::CaptureDesign() {
  // A second capture would read scales that Update has already changed, and the sizes would drift.
  if (captured_) return;
  captured_ = true;
  glowScale_ = glow.get() ? glow->transform().localScale() : engine::Vector3::one();
  for (const auto& s : sparkles)
    sparkleScale_.push_back(s.get() ? s->transform().localScale() : engine::Vector3::one());
}

void PackCardLook::Show(int level, bool angel, bool isNew) {
  CaptureDesign();
  shown_ = true;
  level_ = std::clamp(level, 0, kLevels - 1);
  angel_ = angel;
  isNew_ = isNew;
  phase_ = 0;
  const Shimmer shimmer = ShimmerFor(level_);
  if (engine::GameObject* g = glow.get()) {
    if (auto* renderer = g->GetComponent<engine::MeshRenderer>()) {
      if (const engine::MaterialPtr& material = renderer->material()) {
        engine::Color c = GlowColor(level_, angel_);
        c.a = shimmer.glowAlpha;
        material->color = c;
      }
    }
  }
  for (std::size_t i = 0; i < sparkles.size(); ++i)
    if (engine::GameObject* s = sparkles[i].get()) s->SetActive(static_cast<int>(i) < shimmer.sparkles);
  if (engine::GameObject* badge = newBadge.get()) badge->SetActive(isNew_);
  Update();
}

void PackCardLook::Update() {
  CaptureDesign();
  const Shimmer shimmer = ShimmerFor(level_);
  const float wave = Pulse(phase_);
  if (engine::GameObject* g = glow.get()) {
    // Swings between 0.9 and 1.1 of the level's size, so level 2 runs from 0.99 to 1.21 times the
    // designed width and height.
    const float size = shimmer.glowSize * (0.9f + 0.2f * wave);
    g->transform().set_localScale({glowScale_.x * size, glowScale_.y * size, glowScale_.z});
  }
  // Each sparkle twinkles a part of a period after the one before.
  for (std::size_t i = 0; i < sparkles.size() && i < sparkleScale_.size(); ++i) {
    engine::GameObject* s = sparkles[i].get();
    if (!s || !s->activeSelf()) continue;
    // At phase 0 the first sparkle has 0.3 of its size and the second 0.3 + 0.9 * 0.5 = 0.75.
    const float twinkle = 0.3f + 0.9f * Pulse(phase_ * 2 + 0.25f * static_cast<float>(i));
    s->transform().set_localScale(sparkleScale_[i] * twinkle);
  }
  if (engine::GameObject* badge = newBadge.get(); badge && isNew_) {
    const float beat = 1.0f + 0.08f * Pulse(phase_ * 2);
    badge->transform().set_localScale({beat, beat, 1});
  }
  phase_ += world().time.unscaledDeltaTime() * shimmer.pulseRate;
  // Dropping 1000 whole periods leaves each pulse where it was, at the doubled phase too, and
  // keeps the float precise enough for small frame steps.
  if (phase_ >= 1000) phase_ -= 1000;
}

}  // namespace game
