/*
 * Fills a page of three columns and four rows from the card records. A line number is counted over
 * both lists, basic lines first, and a page index turns into lines as 3 * page + column, which the
 * labels and the cells share. ComputeTotals sets the totals the texts print; UpdateButtons decides
 * for each cell whether it is owned, locked or hidden. GainRewardCard raises a count, redraws
 * through both update methods and then saves.
 */
#include "game/cards/collection_test.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "game/cards/card_credit.h"
#include "game/cards/card_manager.h"
#include "game/cards/save_keys.h"

namespace game {
namespace {

// A level outside the list counts as 0 copies, so a record with fewer levels reads as not owned.
int Count(const std::vector<int>& amounts, int level) {
  return level >= 0 && static_cast<std::size_t>(level) < amounts.size() ? amounts[static_cast<std::size_t>(level)] : 0;
}

// The level frame of each row: the basic card and level 2 share frame 2, level 1 has frame 1 and
// level 3 frame 3.
int FrameOfRow(int row) { return row == 1 ? 1 : row == 3 ? 3 : 2; }

}  // namespace

int OwnedBasicAndSpecialCards(const CardManager& cards) {
  int owned = 0;
  for (const CardDB& record : cards.cardDBs)
    for (int amount : record.currentCardAmount) owned += amount > 0 ? 1 : 0;
  for (const OpponentCardDB& record : cards.opponentCardDBs) {
    const std::vector<int>& amounts = record.currentCardAmount;
    // Written as k + 1 < size so that an empty list gives no pass; size() - 1 would wrap round to
    // a huge unsigned value. Counts of {2, 0, 1, 5} add 2: the level without copies adds nothing
    // and the last level is left out.
    for (std::size_t k = 0; k + 1 < amounts.size(); ++k) owned += amounts[k] > 0 ? 1 : 0;
  }
  return owned;
}

int CollectionTest::Columns() const {
  engine::GameObject* grid = btns.get();
  auto* layout = grid ? grid->GetComponent<engine::GridLayoutGroup>() : nullptr;
  return layout ? layout->constraintCount() : kColumns;
}

void CollectionTest::ComputeTotals() {
  CardManager* cards = Cards();
  if (!cards) return;
  // Zero means not yet computed, so totals already set are kept.
  if (cardCnt == 0) {
    for (const CardDB& record : cards->cardDBs) cardCnt += static_cast<int>(record.currentCardAmount.size());
    for (const OpponentCardDB& record : cards->opponentCardDBs)
      cardCnt += static_cast<int>(record.currentCardAmount.size()) - 1;
  }
  if (maxIndex == 0) {
    const int lines = static_cast<int>(cards->cardDBs.size() + cards->opponentCardDBs.size());
    const int columns = std::max(1, Columns());
    // Rounds up: 10 lines in 3 columns give (10 + 2) / 3 = 4 pages, so maxIndex is 3.
    const int pages = (lines + columns - 1) / columns;
    maxIndex = std::max(0, pages - 1);
  }
}

std::string CollectionTest::UpdateCardCnt() const {
  const CardManager* cards = CardManager::Instance();
  return fmt::format("{}", cards ? OwnedBasicAndSpecialCards(*cards) : 0);
}

void CollectionTest::UpdateTexts() {
  if (engine::Text* t = cntText.get()) t->set_text(fmt::format("{}/{}", UpdateCardCnt(), cardCnt));
  if (engine::Text* t = pageText.get()) t->set_text(fmt::format("{}/{}", index + 1, maxIndex + 1));
  const CardManager* cards = CardManager::Instance();
  const int n = cards ? static_cast<int>(cards->cardDBs.size()) : 0;
  const engine::Ref<engine::Text>* labels[kColumns] = {&stageText1, &stageText2, &stageText3};
  for (int c = 0; c < kColumns; ++c) {
    engine::Text* label = labels[c]->get();
    if (!label) continue;
    const int line = kColumns * index + c;
    label->set_text(fmt::format("Stage{}", line + 1));
    // A label names a stage: it stands only over a basic line's column, never over a special
    // line or an empty column.
    label->gameObject().SetActive(line < n);
  }
}

// The connector is the last child of a frame and leads down to the cell one row lower, so cell 7
// hides the one in frame 4. Cells 0 to 2 have no row above.
void CollectionTest::HideConnectorAbove(int i) {
  if (i < kColumns || static_cast<std::size_t>(i - kColumns) >= frames.size()) return;
  engine::GameObject* above = frames[static_cast<std::size_t>(i - kColumns)].get();
  if (!above || above->transform().childCount() == 0) return;
  SetChildShown(above, above->transform().childCount() - 1, false);
}

void CollectionTest::SetLevelFrame(int i, const CardManager& cards) {
  engine::GameObject* levelFrame = LevelFrameOf(i);
  const std::size_t k = static_cast<std::size_t>(FrameOfRow(i / kColumns));
  if (!levelFrame || k >= cards.frameTexture.size()) return;
  if (auto* image = levelFrame->GetComponent<engine::Image>()) image->sprite = WholeSprite(cards.frameTexture[k]);
  else if (auto* raw = levelFrame->GetComponent<engine::RawImage>()) raw->texture = cards.frameTexture[k];
}

void CollectionTest::UpdateButtons() {
  CardManager* cards = Cards();
  if (!cards) return;
  PrepareCells();
  const int n = static_cast<int>(cards->cardDBs.size());
  const int m = static_cast<int>(cards->opponentCardDBs.size());
  const int p = index;
  // Levels per basic line, read from the first record alone; 0 when there are no basic lines.
  const int L = n > 0 ? static_cast<int>(cards->cardDBs.front().currentCardPower.size()) : 0;
  // A connector hidden on an earlier page comes back; the cells below hide it again where their
  // line has no such level.
  for (const engine::Ref<engine::GameObject>& cellRef : frames) {
    engine::GameObject* cell = cellRef.get();
    if (cell && cell->transform().childCount() > 0) SetChildShown(cell, cell->transform().childCount() - 1, true);
  }
  for (int i = 0; i < imageCnt; ++i) {
    const int c = i % kColumns;
    const int r = i / kColumns;
    const int s = kColumns * p + c;
    const int cellNumber = i + p * imageCnt;
    SetLevelFrame(i, *cards);
    if (cellNumber < n * L + 6 && s < n) {
      if (Count(cards->cardDBs[static_cast<std::size_t>(s)].currentCardAmount, r) >= 1)
        ShowOwned(i, cards->CollectionSearchSprite(s, r));
      else
        ShowLocked(i, s, r);
    } else if (cellNumber >= L * (n + m) + 4) {
      ShowHidden(i);
      HideConnectorAbove(i);
    } else if (r == kRows - 1) {
      // Special lines have levels 0 to 2 here.
      ShowHidden(i);
      HideConnectorAbove(i);
    } else if (s - n < m) {
      // s - n is the line's place in the special list, while the sprite search takes the overall
      // number s together with n.
      if (Count(cards->opponentCardDBs[static_cast<std::size_t>(s - n)].currentCardAmount, r) >= 1)
        ShowOwned(i, cards->OpponentCollectionSearchSprite(s, n, r));
      else
        ShowLocked(i, s, r);
    } else {
      ShowHidden(i);
      if (i >= 4) HideConnectorAbove(i);
    }
  }
}

void CollectionTest::GainRewardCard() {
  CardManager* cards = Cards();
  if (!cards) return;
  const int n = static_cast<int>(cards->cardDBs.size());
  if (_stageNum < n) {
    if (CardDB* record = GirlRecord(cards->cardDBs, save_keys::kCardDB, _stageNum))
      AddCopy(*record, save_keys::kCardDB, _level);
  } else {
    const int line = _stageNum - n;
    if (line < static_cast<int>(cards->opponentCardDBs.size())) {
      std::vector<int>& amounts = cards->opponentCardDBs[static_cast<std::size_t>(line)].currentCardAmount;
      // Special counts are raised directly after a range check; a level or line that does not
      // exist is logged and adds nothing.
      if (_level >= 0 && static_cast<std::size_t>(_level) < amounts.size()) ++amounts[static_cast<std::size_t>(_level)];
      else engine::Debug::LogError(fmt::format("{} has no level {} on special line {}", save_keys::kOpponentCardDB, _level, line));
    } else {
      engine::Debug::LogError(fmt::format("{} has no special line {}", save_keys::kOpponentCardDB, line));
    }
  }
  UpdateTexts();
  UpdateButtons();
  cards->SaveCardDBs();
  cards->SaveOpponentCardDBs();
}

}  // namespace game
