#pragma once
// The limits every loaded value of the saved progress is held to. A save is outside input: it can
// be damaged, edited or written by another build, and a count near INT_MAX wraps negative on the
// next credit, a negative stage number reads outside every list. What is out of bounds is
// repaired (and logged) where the repair is plain; a list that cannot be repaired is kept aside
// like a damaged one.
#include <string>
#include <string_view>
#include <vector>

#include "game/cards/card_db.h"
#include "game/cards/opponent_card_db.h"

namespace game::saved_bounds {

/// Copies of one card, and a card's trade cost.
inline constexpr int kMaxCardCount = 1'000'000;
inline constexpr int kMaxCardPower = 1'000'000;
/// The 0-based stage number (and a pending replay's); far beyond any player's progress and far
/// from overflowing the "Stage N" text.
inline constexpr int kMaxStageNum = 1'000'000;

/// Adds one copy, never beyond kMaxCardCount.
inline int AddSaturated(int count) { return count >= kMaxCardCount ? kMaxCardCount : count + 1; }

/// What a check found: each repair as a phrase, or why the list cannot be repaired.
struct Repairs {
  std::vector<std::string> notes;
  std::string unrepairable;
  bool Changed() const { return !notes.empty(); }
};

/// Holds a loaded list to the design list `design` (the starting records):
/// - counts outside 0..kMaxCardCount and powers outside 0..kMaxCardPower are clamped;
/// - fewer records than the design gain the design's records for the missing girls;
/// - more records than the design cannot be matched to girls: unrepairable;
/// - a record's lists longer than the design's record are cut to its length; shorter ones gain
///   the design's entries. Side lists (`sideList`) may hold five levels however many the design
///   has, and short ones are left to the data check, which brings older four-level records up.
/// An empty design list checks the values only.
Repairs RepairCardList(std::vector<CardDB>& loaded, const std::vector<CardDB>& design, bool sideList);
Repairs RepairCardList(std::vector<OpponentCardDB>& loaded, const std::vector<OpponentCardDB>& design);

/// `value` held to 0..kMaxStageNum; `repaired` says whether it was out of bounds.
int BoundStageNum(int value, bool& repaired);

}  // namespace game::saved_bounds
