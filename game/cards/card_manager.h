#pragma once
// The single owner of the player's card records and of the pictures that belong to them. One
// lives in every scene that shows or changes cards: on creation it loads the records from the save
// store (or saves its starting lists on the very first start) and, one frame later, brings side
// records written by older builds up to five levels.
//
// Lists are indexed by girl number (one girl per stage line); the basic, angel and devil lists
// have one record per girl in the same order, `opponentCardDBs` and `specialGirlTextures` one
// entry per special card line. Other objects reach the lists through Instance() at the moment of
// use and keep no copies.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "game/cards/card_data.h"
#include "game/cards/card_db.h"
#include "game/cards/epic_girl_textures.h"
#include "game/cards/girl_textures.h"
#include "game/cards/opponent_card_db.h"
#include "game/cards/special_girl_textures.h"

namespace platform {
class SaveStore;
}

namespace game {

class CardManager : public engine::Behaviour {
 public:
  /// Older builds saved side records with four levels; the data check appends the actual-image
  /// level with this trade cost and no copies.
  static constexpr int kActualImagePower = 30;
  static constexpr std::size_t kOldSideEntries = 4;

  /// The live card manager, or null when it was never created or has been destroyed.
  static CardManager* Instance() { return instance_.get(); }

  // --- design values (the scene's starting records and art), replaced by the saved lists ------
  std::vector<CardDB> cardDBs;         // basic records; saved under "CardDB"
  std::vector<CardDB> cardDBs_Angel;   // saved under "cardDBs_Angel"
  std::vector<CardDB> cardDBs_Devil;   // saved under "cardDBs_Devil"
  /// Per girl, the basic line's pictures by level (0..3).
  std::vector<GirlTextures> girlTextures;
  std::vector<OpponentCardDB> opponentCardDBs;  // saved under "OpponentCardDB"
  std::vector<EpicGirlTextures> epicGirlTextures;
  /// Per special card line, its pictures by level (0..3).
  std::vector<SpecialGirlTextures> specialGirlTextures;
  /// Card frame pictures by level.
  std::vector<engine::TexturePtr> frameTexture;
  std::shared_ptr<const CardData> basicData;
  std::shared_ptr<const CardData> angelData;
  std::shared_ptr<const CardData> devilData;

  void Awake() override;
  void HashState(engine::StateHasher& h) const override;

  // --- picture lookups: pure, they change nothing ---------------------------------------------
  // The older lookups take basic record and special line indices as they are (no wrapping); the
  // family lookups wrap the girl number by the family's picture count (signed remainder). An index
  // or level outside its list is the caller's mistake: it stops a debug build at an assert, and a
  // release build logs an error and returns MissingCardTexture().

  /// girlTextures[stageNum] at the highest owned level of 0..2 of cardDBs[stageNum] (0 if none).
  engine::TexturePtr SearchSprite(int stageNum) const;
  /// girlTextures[stageNum] at level 3 when cardDBs[stageNum].currentCardLevel is 3, else 2.
  engine::TexturePtr SearchSprite_Result(int stageNum) const;
  /// Special line stageNum - dbCount at its highest owned level of 0..2.
  engine::TexturePtr SearchSprite(int stageNum, int dbCount) const;
  /// girlTextures[stageNum].levelCardTexs[level].
  engine::TexturePtr CollectionSearchSprite(int stageNum, int level) const;
  /// Combined level 0: basic card; 1..3: angel levels 1..3; 4..6: devil levels 1..3.
  engine::TexturePtr CollectionSearchSprite_AngelDevil(int _index, int _level) const;
  /// Combined level 0: basic card; 1..4: angel levels 1..4; 5..8: devil levels 1..4.
  engine::TexturePtr CollectionSearchSprite_AngelDevil_EX(int _index, int _level) const;
  /// The side's actual-image card (family picture 3); true is angel.
  engine::TexturePtr CollectionSearchSprite_ActualImg(int _index, bool _side) const;
  /// specialGirlTextures[stageNum - dbCount].levelCardTexs[level].
  engine::TexturePtr OpponentCollectionSearchSprite(int stageNum, int dbCount, int level) const;

  // --- stage-end rewards that credit a whole row of one girl's levels --------------------------
  // The girl is the game manager's stage wrapped by the list's record count.

  /// The failed-run skip reward: levels 0 to 3 of this stage's record on `side` (true: angel), the
  /// side picked at the start gate; saves that side's list only.
  void GainCardsbySkipReward(bool side);
  /// The other-side bonus: levels 0 to 3 of this stage's record on the side opposite to the
  /// character's; saves all four lists, then opens the card-pack progress panel.
  void GainOtherSide();
  /// GainOtherSide at the end of the current frame (start it with StartCoroutine).
  engine::Routine GainOtherSideReward();

  // --- saves: each writes one list under its key; false (logged) when nothing was saved ----------
  bool SaveCardDBs();
  bool SaveAngelCardDBs();
  bool SaveDevilCardDBs();
  bool SaveOpponentCardDBs();
  /// "CardDB", "cardDBs_Angel", "cardDBs_Devil", "OpponentCardDB", in this order; true if all saved.
  bool SaveAllCardDBs();

 private:
  engine::Routine CheckData();
  /// The world's save store, or null (logged once per manager: progress then stays in memory).
  platform::SaveStore* Store();
  template <class R>
  bool SaveList(std::string_view key, const std::vector<R>& list);
  /// Replaces `list` by the saved one; a value that does not load is kept aside and replaced by
  /// `list` (the design list).
  template <class R>
  void LoadList(platform::SaveStore& store, std::string_view key, std::vector<R>& list);
  /// Copies the raw value under `key` to "<key>.damaged-<time>"; false if it could not.
  bool KeepAside(platform::SaveStore& store, std::string_view key, std::string& asideKey);

  bool reportedNoStore_ = false;
  static inline engine::Ref<CardManager> instance_;
};

}  // namespace game
