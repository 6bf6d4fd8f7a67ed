#pragma once
// The last look at a pack before the run goes on: its three cards side by side, each with its
// picture, its side and level, a frame that brightens with the level and a "NEW!" badge on a card
// the player did not own before. Its button (bound to the pack screen) leads on.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/cards/card_draw.h"

namespace game {

class PackSummary : public engine::Behaviour {
 public:
  /// One card's place on the summary.
  struct Place {
    engine::Ref<engine::RawImage> picture;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::GameObject> newBadge;
  };
  std::vector<Place> places;
  /// Frame colours by card level (0 basic, 1, 2).
  std::vector<engine::Color> levelFrameColors;

  /// "BASIC", "ANGEL LV 1", "DEVIL LV 2".
  static std::string CaptionFor(const DrawnCard& card);

  /// Fills the places with `cards` (places without a card are hidden) and shows the summary.
  void Show(const std::vector<PackCard>& cards);
  void Hide();
  /// The cards shown, in the pack's order.
  const std::vector<PackCard>& shown() const { return shown_; }

 private:
  std::vector<PackCard> shown_;
};

}  // namespace game
