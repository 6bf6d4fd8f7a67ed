#pragma once
// The line grid: three card lines a page, one column per line and one row per level (0 at the
// top), with level frames and connectors between the levels of a line. The basic lines come
// first (levels 0 to 3), then the special lines (levels 0 to 2; their fourth row stays empty).
#include "game/cards/collection_grid.h"

namespace game {

class CollectionTest : public CollectionGrid {
 public:
  static constexpr int kColumns = 3;
  static constexpr int kRows = 4;

  engine::Ref<engine::Text> stageText2;
  engine::Ref<engine::Text> stageText3;

  CollectionTest() { imageCnt = kColumns * kRows; }

  void UpdateTexts() override;
  void UpdateButtons() override;
  /// Owned basic cards, plus owned special cards below each special line's last level.
  std::string UpdateCardCnt() const override;
  void GainRewardCard() override;

  /// The column count of the `btns` grid layout (3 when it has none).
  int Columns() const;

 protected:
  void ComputeTotals() override;
  bool logsPrePage() const override { return true; }

 private:
  void HideConnectorAbove(int i);
  void SetLevelFrame(int i, const CardManager& cards);
};

/// The owned count both grid screens' formula gives: every basic record's counts above 0, and
/// every special record's counts above 0 except its last level's.
int OwnedBasicAndSpecialCards(const CardManager& cards);

}  // namespace game
