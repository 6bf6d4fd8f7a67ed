#pragma once
// How a card of a pack shines while it is revealed: a glow behind it that grows, brightens and
// pulses faster with the card's level, sparkles that twinkle around the evolved ones, and a
// "NEW!" badge on a card the player did not own before the pack. Sits on a card slot of the pack
// model; the pack screen tells it which card the slot holds.
#include <vector>

#include "engine/core/world.h"
#include "engine/math/color.h"

namespace game {

class PackCardLook : public engine::Behaviour {
 public:
  /// The rarity look of one level.
  struct Shimmer {
    /// The glow's size, as a factor of its designed size.
    float glowSize;
    /// The glow's opacity at the top of a pulse.
    float glowAlpha;
    /// Pulses a second.
    float pulseRate;
    /// Sparkles shown around the card.
    int sparkles;
  };
  /// Levels 0 (basic) to 2; any level above the last is shown as the last.
  static Shimmer ShimmerFor(int level);
  static engine::Color GlowColor(int level, bool angel);

  engine::Ref<engine::GameObject> glow;
  /// Shown first to last, as many as the level has.
  std::vector<engine::Ref<engine::GameObject>> sparkles;
  engine::Ref<engine::GameObject> newBadge;

  void Show(int level, bool angel, bool isNew);
  int level() const { return level_; }
  bool isNew() const { return isNew_; }

  void Start() override;
  void Update() override;

 private:
  // The designed sizes the shimmer scales from, read before the first change.
  void CaptureDesign();

  bool captured_ = false;
  bool shown_ = false;
  int level_ = 0;
  bool angel_ = true;
  bool isNew_ = false;
  float phase_ = 0;
  engine::Vector3 glowScale_;
  std::vector<engine::Vector3> sparkleScale_;
};

}  // namespace game
