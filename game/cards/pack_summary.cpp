/*
 * Fills a fixed set of places from a drawn pack and switches its own object on; Hide switches it
 * off again. Places beyond the number of cards lose their picture, frame and badge.
 */
#include "game/cards/pack_summary.h"

#include <algorithm>

namespace game {

std::string PackSummary::CaptionFor(const DrawnCard& card) {
  if (card.level == 0) return "BASIC";
  return std::string(card.side ? "ANGEL" : "DEVIL") + " LV " + std::to_string(card.level);
}

void PackSummary::Show(const std::vector<PackCard>& cards) {
  // A copy, so the list stays readable after the pack screen clears its own for the next pack.
  shown_ = cards;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& place = places[i];
    const bool has = i < cards.size();
    for (engine::GameObject* go : {place.picture.get() ? &place.picture->gameObject() : nullptr,
                                   place.frame.get() ? &place.frame->gameObject() : nullptr})
      if (go) go->SetActive(has);
    if (engine::GameObject* badge = place.newBadge.get()) badge->SetActive(has && cards[i].isNew);
    if (!has) continue;
    const PackCard& card = cards[i];
    if (engine::RawImage* picture = place.picture.get()) picture->texture = card.card.picture;
    if (engine::Text* caption = place.caption.get()) caption->set_text(CaptionFor(card.card));
    // Without colours the clamp's upper bound would be -1, so the frame keeps its own; with three,
    // level 5 takes entry 2.
    if (engine::Image* frame = place.frame.get(); frame && !levelFrameColors.empty()) {
      const auto level = static_cast<std::size_t>(std::clamp(card.card.level, 0, static_cast<int>(levelFrameColors.size()) - 1));
      frame->set_color(levelFrameColors[level]);
    }
  }
  gameObject().SetActive(true);
}

void PackSummary::Hide() { gameObject().SetActive(false); }

}  // namespace game
