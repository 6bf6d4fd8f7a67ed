/*
 * Shows one girl per page by spreading three record lists over nine cells, and credits the card
 * that a rewarded ad unlocks. CellOwned holds the mapping from cell to list and level; the owned
 * count and the drawing both go through it, so they agree, and GainRewardCard repeats the same
 * mapping for writing. Paging, cell looks and the ad request come from CollectionGrid, which calls
 * the overrides here.
 */
#include "game/cards/collection_angel_devil.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "game/cards/card_credit.h"
#include "game/cards/card_manager.h"
#include "game/cards/save_keys.h"

namespace game {
namespace {

// Cell 0 is the basic card, 1 to 4 the angel levels, 5 to 8 the devil levels.
constexpr int kFirstDevilCell = 5;

// A girl or level without an entry counts as 0 copies. The page count can come from basicData, so
// a girl may have a page before each list has a record for her.
int CountAt(const std::vector<CardDB>& list, int girl, int level) {
  if (girl < 0 || static_cast<std::size_t>(girl) >= list.size()) return 0;
  const std::vector<int>& amounts = list[static_cast<std::size_t>(girl)].currentCardAmount;
  return level >= 0 && static_cast<std::size_t>(level) < amounts.size() ? amounts[static_cast<std::size_t>(level)] : 0;
}

// The girls the pages go through: the basic family's records (one page each).
int Girls(const CardManager& cards) {
  return static_cast<int>(cards.basicData ? cards.basicData->cardDBs.size() : cards.cardDBs.size());
}

}  // namespace

// Angel cells use their own number as the level, devil cells start again at 1: cell 3 is angel
// level 3, cell 7 is devil level 3. Level 0 of the angel and devil lists is not looked at.
bool Collection_AngelDevil::CellOwned(const CardManager& cards, int girl, int cell) {
  if (cell == 0) return CountAt(cards.cardDBs, girl, 0) > 0;
  if (cell < kFirstDevilCell) return CountAt(cards.cardDBs_Angel, girl, cell) > 0;
  return CountAt(cards.cardDBs_Devil, girl, cell - 4) > 0;
}

void Collection_AngelDevil::ComputeTotals() {
  CardManager* cards = Cards();
  if (!cards) return;
  const int girls = Girls(*cards);
  // The total counts the same cells the owned count does: nine per girl. (Counting the design
  // families' levels instead, against owned basic and special cards, gave a fresh save 5/90.)
  if (cardCnt == 0) cardCnt = girls * imageCnt;
  // Both values are kept once they are nonzero: 10 girls give 90 cells and a last page index of 9.
  // With no girls they stay 0 and are worked out again at the next enabling.
  if (maxIndex == 0) maxIndex = girls > 0 ? girls - 1 : 0;
}

std::string Collection_AngelDevil::UpdateCardCnt() const {
  const CardManager* cards = CardManager::Instance();
  if (!cards) return "0";
  int owned = 0;
  const int girls = Girls(*cards);
  // Counts cells, not copies: five copies of one card add 1.
  for (int g = 0; g < girls; ++g)
    for (int cell = 0; cell < imageCnt; ++cell) owned += CellOwned(*cards, g, cell) ? 1 : 0;
  return fmt::format("{}", owned);
}

void Collection_AngelDevil::UpdateTexts() {
  if (engine::Text* t = cntText.get()) t->set_text(fmt::format("{}/{}", UpdateCardCnt(), cardCnt));
  if (engine::Text* t = pageText.get()) t->set_text(fmt::format("{}/{}", index + 1, maxIndex + 1));
  if (engine::Text* t = stageText1.get()) t->set_text(fmt::format("Stage{}", index + 1));
}

void Collection_AngelDevil::UpdateButtons() {
  CardManager* cards = Cards();
  if (!cards) return;
  // Has to come before the loop, because it hides the unlock buttons that ShowLocked then turns
  // back on for missing cards.
  PrepareCells();
  const int g = index;
  for (int i = 0; i < imageCnt; ++i) {
    if (CellOwned(*cards, g, i)) {
      ShowOwned(i, i == 0 ? cards->CollectionSearchSprite_AngelDevil(g, 0)
                          : cards->CollectionSearchSprite_AngelDevil_EX(g, i));
    } else {
      ShowLocked(i, g, i);
    }
  }
}

void Collection_AngelDevil::GainRewardCard() {
  CardManager* cards = Cards();
  if (!cards) return;
  // The cell comes from the click that asked for the ad, not from index, so turning the page
  // meanwhile does not change which girl gets the card.
  const int g = _stageNum;
  const int l = _level;
  if (l == 0) {
    if (CardDB* record = GirlRecord(cards->cardDBs, save_keys::kCardDB, g)) AddCopy(*record, save_keys::kCardDB, 0);
  } else if (l < kFirstDevilCell) {
    if (CardDB* record = GirlRecord(cards->cardDBs_Angel, save_keys::kCardDBsAngel, g))
      AddCopy(*record, save_keys::kCardDBsAngel, l);
  } else {
    if (CardDB* record = GirlRecord(cards->cardDBs_Devil, save_keys::kCardDBsDevil, g))
      AddCopy(*record, save_keys::kCardDBsDevil, l - 4);
  }
  // The copy is added first, so the new count and the redrawn cell already include it; saving
  // comes last.
  UpdateTexts();
  UpdateButtons();
  cards->SaveAllCardDBs();
}

}  // namespace game
