#pragma once
// The girl pages: one girl per page, nine cells: her basic card, her four angel levels and her
// four devil levels (the fourth is the actual image). An owned card opens the full-size view; a
// missing one shows the padlock and an unlock button that plays a rewarded ad.
#include "game/cards/collection_grid.h"

namespace game {

class Collection_AngelDevil : public CollectionGrid {
 public:
  static constexpr int kCells = 9;

  /// Not read by any operation (the scene's basic card button).
  engine::Ref<engine::GameObject> basicBtn;

  Collection_AngelDevil() { imageCnt = kCells; }

  void UpdateTexts() override;
  void UpdateButtons() override;
  /// The cards owned among this screen's own cells, over every girl.
  std::string UpdateCardCnt() const override;
  void GainRewardCard() override;

  /// Whether cell `cell` of girl `girl` is owned.
  static bool CellOwned(const CardManager& cards, int girl, int cell);

 protected:
  void ComputeTotals() override;
};

}  // namespace game
