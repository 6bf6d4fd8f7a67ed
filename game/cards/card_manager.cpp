/*
 * Moves the card lists between memory and the save store, credits reward rows to them, and turns
 * girl and level numbers into pictures. Awake reads the lists through LoadList, which accepts or
 * repairs a saved value, or falls back to the starting list; CheckData runs at the end of that
 * frame and may lengthen the side records. Rewards change a list in memory first and save it whole
 * afterwards. The picture lookups only read, and they meet in LinePicture, which answers with a
 * placeholder where the art does not reach.
 */
#include "game/cards/card_manager.h"

#include <fmt/format.h>

#include <cassert>
#include <ctime>
#include <type_traits>

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "game/cards/card_credit.h"
#include "game/cards/missing_card_texture.h"
#include "game/cards/save_keys.h"
#include "game/cards/saved_bounds.h"
#include "game/shell/game_services.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"
#include "game/stage/ui_manager.h"
#include "game/util/yield_instruction_cache.h"
#include "platform/save/save_move_aside.h"
#include "platform/save/save_store.h"

namespace game {
namespace {

template <class V>
bool InRange(const V& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// A lookup outside its list is the caller's mistake. A debug build stops here so it is found;
// a release build shows the placeholder instead of reading past the list.
engine::TexturePtr LookupFault(const std::string& message) {
  // Logged before the assert, so a debug build that stops here has already written which lookup
  // failed.
  engine::Debug::LogError(message);
  assert(!"card picture lookup outside its list");
  return MissingCardTexture();
}

// levelCardTexs[level] of lines[line] (GirlTextures or SpecialGirlTextures).
template <class Lines>
engine::TexturePtr LinePicture(const char* operation, const Lines& lines, std::string_view listName, int line,
                               int level) {
  // The line is checked before its entry is touched, and the level against that entry's own
  // pictures, since entries may hold different numbers of them.
  if (!InRange(lines, line)) {
    return LookupFault(fmt::format("CardManager.{}: line {} is outside {} ({} entries)", operation, line, listName,
                                   lines.size()));
  }
  const auto& pictures = lines[static_cast<std::size_t>(line)].levelCardTexs;
  if (!InRange(pictures, level)) {
    return LookupFault(fmt::format("CardManager.{}: level {} is outside {}[{}] ({} pictures)", operation, level,
                                   listName, line, pictures.size()));
  }
  const engine::TexturePtr& picture = pictures[static_cast<std::size_t>(level)];
  // An empty slot inside the list is missing art and not a wrong index, so it takes the
  // placeholder without going through the assert in LookupFault.
  if (!picture) {
    engine::Debug::LogError(
        fmt::format("CardManager.{}: {}[{}] has no picture for level {}", operation, listName, line, level));
    return MissingCardTexture();
  }
  return picture;
}

// The highest of levels 0..2 whose count is at least 1, or 0; -1 when the counts stop short.
int HighestOwnedOfThree(const std::vector<int>& amounts) {
  // All three counts must exist before one is read, so {4, 1} gives -1 although level 1 is owned.
  // {2, 0, 1} gives 2, because a gap below the highest owned level does not matter.
  if (amounts.size() < 3) return -1;
  if (amounts[2] >= 1) return 2;
  if (amounts[1] >= 1) return 1;
  return 0;
}

engine::TexturePtr FamilyPicture(const char* operation, const std::shared_ptr<const CardData>& family,
                                 std::string_view familyName, int index, int picture) {
  // Both early returns protect the lines after them: an unset family cannot be dereferenced, and a
  // family without girls would make the remainder below divide by zero.
  if (!family) {
    engine::Debug::LogError(fmt::format("CardManager.{}: the {} family is not set", operation, familyName));
    return MissingCardTexture();
  }
  const std::size_t count = family->textures.size();
  if (count == 0) {
    engine::Debug::LogError(fmt::format("CardManager.{}: the {} family has no girls", operation, familyName));
    return MissingCardTexture();
  }
  // The remainder of a signed division: only a negative girl number lands outside the list.
  const int girl = index % static_cast<int>(count);
  // With 5 girls, index 7 picks girl 2. Index -2 stays -2 and is refused by LinePicture, yet -5
  // gives 0 and passes.
  return LinePicture(operation, family->textures, fmt::format("the {} family", familyName), girl, picture);
}

void HashRecords(engine::StateHasher& h, const std::vector<int>& power, const std::vector<int>& amount) {
  // Each size goes in ahead of its values, so costs {1, 2} with counts {3} and costs {1} with
  // counts {2, 3} feed different sequences to the hasher.
  h.Add(static_cast<std::uint64_t>(power.size()));
  for (int v : power) h.Add(v);
  h.Add(static_cast<std::uint64_t>(amount.size()));
  for (int v : amount) h.Add(v);
}

// Older builds saved four side levels. Whether a list needs the fifth is decided by its first
// record alone; then every short list of every record gains exactly one entry.
bool AddActualImageLevel(std::vector<CardDB>& list) {
  // A first record with four counts grows to five, and from then on this test returns false, so
  // later runs neither lengthen nor save the list again.
  if (list.empty() || list.front().currentCardAmount.size() > CardManager::kOldSideEntries) return false;
  for (CardDB& record : list) {
    // Costs and counts are tested apart: a record with five costs but four counts gains only the
    // count.
    if (record.currentCardPower.size() <= CardManager::kOldSideEntries)
      record.currentCardPower.push_back(CardManager::kActualImagePower);
    if (record.currentCardAmount.size() <= CardManager::kOldSideEntries) record.currentCardAmount.push_back(0);
  }
  return true;
}

// The first few repairs, and how many more there were: a badly edited save can have thousands.
std::string SummariseRepairs(const std::vector<std::string>& notes) {
  constexpr std::size_t kShown = 8;
  std::string text;
  for (std::size_t i = 0; i < notes.size() && i < kShown; ++i) text += (i > 0 ? "; " : "") + notes[i];
  // Ten notes give the first eight followed by "; and 2 more".
  if (notes.size() > kShown) text += fmt::format("; and {} more", notes.size() - kShown);
  return text;
}

}  // namespace

// The scene's starting records must already be in the lists when this runs, because they are the
// fallback for a key that is absent or cannot be used.
void CardManager::Awake() {
  world().application.targetFrameRate = 60;
  if (!instance_) {
    instance_ = this;
  } else {
    // A second manager in one scene removes itself; this call still finishes on it.
    world().Destroy(&gameObject());
  }

  if (platform::SaveStore* store = Store()) {
    // The basic list's key alone decides whether this is a first start. If it exists, the other
    // lists are handled one by one, and an absent one is created from its starting list. If it
    // does not, all four keys are written, even one that already holds a value.
    if (store->KeyExists(save_keys::kCardDB)) {
      LoadList(*store, save_keys::kCardDB, cardDBs);
      if (store->KeyExists(save_keys::kOpponentCardDB)) LoadList(*store, save_keys::kOpponentCardDB, opponentCardDBs);
      else SaveList(save_keys::kOpponentCardDB, opponentCardDBs);
      if (store->KeyExists(save_keys::kCardDBsAngel)) LoadList(*store, save_keys::kCardDBsAngel, cardDBs_Angel);
      else SaveList(save_keys::kCardDBsAngel, cardDBs_Angel);
      if (store->KeyExists(save_keys::kCardDBsDevil)) LoadList(*store, save_keys::kCardDBsDevil, cardDBs_Devil);
      else SaveList(save_keys::kCardDBsDevil, cardDBs_Devil);
    } else {
      // First start: the starting lists become the saved progress.
      SaveList(save_keys::kCardDB, cardDBs);
      SaveList(save_keys::kOpponentCardDB, opponentCardDBs);
      SaveList(save_keys::kCardDBsAngel, cardDBs_Angel);
      SaveList(save_keys::kCardDBsDevil, cardDBs_Devil);
    }
  }
  // Started after the loads, so the check at the end of the frame works on the saved lists and not
  // on the starting ones.
  StartCoroutine(CheckData());
}

engine::Routine CardManager::CheckData() {
  // Until this wait is over a side record may still have four entries, so code that runs earlier
  // in the frame cannot count on the fifth.
  co_await YieldInstructionCache::WaitForEndOfFrame;
  // The sides are judged separately, and only one that grew is written back.
  if (AddActualImageLevel(cardDBs_Angel)) SaveAngelCardDBs();
  if (AddActualImageLevel(cardDBs_Devil)) SaveDevilCardDBs();
}

// The store is looked up again on each call, so one that becomes available later is used from then
// on. The flag holds back only the repeated log.
platform::SaveStore* CardManager::Store() {
  GameServices* services = GameServices::Find(world());
  platform::SaveStore* store = services ? services->save() : nullptr;
  if (!store && !reportedNoStore_) {
    reportedNoStore_ = true;
    engine::Debug::LogError("CardManager: no save store; card progress is kept in memory only");
  }
  return store;
}

template <class R>
bool CardManager::SaveList(std::string_view key, const std::vector<R>& list) {
  platform::SaveStore* store = Store();
  // A missing store gives false just like a failed write, so callers cannot tell the two apart by
  // the result.
  return store && store->Save(key, list);
}

// Ends in one of three ways. Usable records replace the list; a store that cannot be read leaves
// the list as it is and stops saving; a damaged value is copied to another key before the starting
// list is saved over it.
template <class R>
void CardManager::LoadList(platform::SaveStore& store, std::string_view key, std::vector<R>& list) {
  // A read that fails (rather than finding a bad value) may work a moment later.
  constexpr int kReadAttempts = 3;
  platform::LoadResult<std::vector<R>> loaded = store.Load<std::vector<R>>(key);
  // The read above is the first attempt, so this loop adds at most two. A status other than Failed
  // ends it at once.
  for (int attempt = 1; attempt < kReadAttempts && loaded.status() == platform::LoadStatus::Failed; ++attempt) {
    loaded = store.Load<std::vector<R>>(key);
  }
  // Holds the load error for a value that did not load; if the value loads but cannot be repaired,
  // the repair's reason replaces it further down.
  std::string problem = loaded.error();
  if (loaded) {
    std::vector<R> records = std::move(loaded).value();
    saved_bounds::Repairs repairs;
    // Chosen at compile time, so each record type compiles only its own RepairCardList call. The
    // CardDB call also passes whether this is a side list, which is true for the angel and devil
    // keys.
    if constexpr (std::is_same_v<R, CardDB>) {
      repairs = saved_bounds::RepairCardList(records, list,
                                             key == save_keys::kCardDBsAngel || key == save_keys::kCardDBsDevil);
    } else {
      repairs = saved_bounds::RepairCardList(records, list);
    }
    if (repairs.unrepairable.empty()) {
      if (repairs.Changed()) {
        engine::Debug::LogWarning(fmt::format("CardManager: the saved \"{}\" was repaired: {}", key,
                                              SummariseRepairs(repairs.notes)));
      }
      // Nothing is written here: repaired records stay in memory until the next save of this list,
      // and the store keeps the unrepaired value until then.
      list = std::move(records);
      return;
    }
    problem = repairs.unrepairable;
  } else if (loaded.status() == platform::LoadStatus::Failed) {
    // The store could not be read at all: the value may be fine, so nothing may replace it. The
    // starting cards are played, and no save of them reaches the disk this session.
    engine::Debug::LogError(
        fmt::format("CardManager: \"{}\" could not be read ({}); the starting cards are used for now", key,
                    loaded.error()));
    store.StopSaving(fmt::format("\"{}\" could not be read", key));
    return;
  }
  std::string asideKey;
  // The copy has to succeed before SaveList at the end overwrites the key; otherwise the player's
  // only record of this progress would be lost.
  if (!KeepAside(store, key, asideKey)) {
    engine::Debug::LogError(fmt::format(
        "CardManager: the saved \"{}\" is damaged ({}) and could not be kept aside; it is left as it is and the "
        "starting cards are used for now",
        key, problem));
    // Without this, a later save such as the one after a reward would put the starting cards over
    // the damaged value that was just left in place.
    store.StopSaving(fmt::format("the damaged \"{}\" could not be kept aside", key));
    return;
  }
  engine::Debug::LogError(fmt::format(
      "CardManager: the saved \"{}\" is damaged ({}); its value was kept under \"{}\" and the starting cards are used",
      key, problem, asideKey));
  // The list still holds the starting records here, since only the successful path assigns to it.
  SaveList(key, list);
}

bool CardManager::KeepAside(platform::SaveStore& store, std::string_view key, std::string& asideKey) {
  // Read as raw text, because a value that does not load as records may still be readable this
  // way.
  platform::LoadResult<std::string> raw = store.LoadRawText(key);
  if (!raw) return false;
  const std::string base = fmt::format("{}.damaged-{}", key, platform::DamageStamp(std::time(nullptr)));
  asideKey = base;
  // Earlier copies are not overwritten: if the base name is taken, the base with "-2" is tried,
  // then "-3". The name is filled in even when the save below fails, so it means something only if
  // true is returned.
  for (int n = 2; store.KeyExists(asideKey); ++n) asideKey = fmt::format("{}-{}", base, n);
  return store.Save(asideKey, raw.value());
}

// SaveList is private, so other classes save through these fixed pairs of key and list and cannot
// write a list under the wrong key.
bool CardManager::SaveCardDBs() { return SaveList(save_keys::kCardDB, cardDBs); }
bool CardManager::SaveAngelCardDBs() { return SaveList(save_keys::kCardDBsAngel, cardDBs_Angel); }
bool CardManager::SaveDevilCardDBs() { return SaveList(save_keys::kCardDBsDevil, cardDBs_Devil); }
bool CardManager::SaveOpponentCardDBs() { return SaveList(save_keys::kOpponentCardDB, opponentCardDBs); }

bool CardManager::SaveAllCardDBs() {
  // Every list is attempted even after a failure, so one bad key does not cost the others.
  const bool basic = SaveCardDBs();
  const bool angel = SaveAngelCardDBs();
  const bool devil = SaveDevilCardDBs();
  const bool opponent = SaveOpponentCardDBs();
  // Joins stored results and not the calls themselves, because && would stop at the first false
  // and skip the saves after it.
  return basic && angel && devil && opponent;
}

// --- stage-end rewards ------------------------------------------------------------------------

namespace {

// The basic card and the three evolution levels of a side; the actual image is never part of a
// reward row.
constexpr int kRewardRowFirst = 0;
// AddCopies includes both ends, so a row is four counts, 0 to 3. Entry 4, which
// AddActualImageLevel appends to four-entry records, is left alone.
constexpr int kRewardRowLast = 3;

}  // namespace

void CardManager::GainCardsbySkipReward(bool side) {
  const GameManager* gm = GameManager::Instance();
  if (!gm) {
    engine::Debug::LogWarning("CardManager.GainCardsbySkipReward: no game manager; no cards are credited");
    return;
  }
  std::vector<CardDB>& list = side ? cardDBs_Angel : cardDBs_Devil;
  const std::string_view name = side ? save_keys::kCardDBsAngel : save_keys::kCardDBsDevil;
  // In a list of 10 records, stage 12 credits record 2. An empty list gives null and credits
  // nothing, but the save below still runs.
  if (CardDB* record = StageRecord(list, name, gm->StageNum)) AddCopies(*record, name, kRewardRowFirst, kRewardRowLast);
  if (side) SaveAngelCardDBs();
  else SaveDevilCardDBs();
}

void CardManager::GainOtherSide() {
  const GameManager* gm = GameManager::Instance();
  const Player* character = Player::Instance();
  if (gm && character) {
    // True stands for angel, so a character on the angel side gets the copies in the devil list,
    // and the other way round.
    const bool otherSide = !character->currentSide;
    std::vector<CardDB>& list = otherSide ? cardDBs_Angel : cardDBs_Devil;
    const std::string_view name = otherSide ? save_keys::kCardDBsAngel : save_keys::kCardDBsDevil;
    if (CardDB* record = StageRecord(list, name, gm->StageNum))
      AddCopies(*record, name, kRewardRowFirst, kRewardRowLast);
  } else {
    engine::Debug::LogWarning("CardManager.GainOtherSide: no game manager or character; no cards are credited");
  }
  // Runs on both paths, even when nothing was credited. The result is not used, so a failed save
  // does not keep the panel from opening.
  SaveAllCardDBs();
  // The stage end goes on either way, so a missing character cannot strand the player here.
  if (UIManager* ui = UIManager::Instance()) SetShown(ui->cardPackPanel, true);
}

engine::Routine CardManager::GainOtherSideReward() {
  co_await YieldInstructionCache::WaitForEndOfFrame;
  // Stage and side are read inside this call, after the wait, so changes made to them earlier in
  // the frame count.
  GainOtherSide();
}

// Adds the lists in a fixed order, and only their records. Pictures are left out, so managers with
// different art but equal records add the same data.
void CardManager::HashState(engine::StateHasher& h) const {
  for (const std::vector<CardDB>* list : {&cardDBs, &cardDBs_Angel, &cardDBs_Devil}) {
    h.Add(static_cast<std::uint64_t>(list->size()));
    for (const CardDB& record : *list) {
      h.Add(record.currentCardLevel);
      HashRecords(h, record.currentCardPower, record.currentCardAmount);
    }
  }
  // Special lines are a different record type and cannot join the loop above; only their costs and
  // counts are added.
  h.Add(static_cast<std::uint64_t>(opponentCardDBs.size()));
  for (const OpponentCardDB& record : opponentCardDBs) HashRecords(h, record.currentCardPower, record.currentCardAmount);
}

// --- picture lookups -------------------------------------------------------------------------

engine::TexturePtr CardManager::SearchSprite(int stageNum) const {
  // The record is checked first because its counts choose the level. LinePicture then checks the
  // same number against girlTextures, a separate list that may be shorter.
  if (!InRange(cardDBs, stageNum)) {
    return LookupFault(fmt::format("CardManager.SearchSprite: line {} is outside cardDBs ({} records)", stageNum,
                                   cardDBs.size()));
  }
  // Counts {3, 1, 0, 5} show level 1: copies of level 3 are not considered. With no copies at all,
  // the level-0 picture is shown.
  const int level = HighestOwnedOfThree(cardDBs[static_cast<std::size_t>(stageNum)].currentCardAmount);
  if (level < 0) {
    return LookupFault(
        fmt::format("CardManager.SearchSprite: cardDBs[{}] counts fewer than three levels", stageNum));
  }
  return LinePicture("SearchSprite", girlTextures, "girlTextures", stageNum, level);
}

engine::TexturePtr CardManager::SearchSprite_Result(int stageNum) const {
  if (!InRange(cardDBs, stageNum)) {
    return LookupFault(fmt::format("CardManager.SearchSprite_Result: line {} is outside cardDBs ({} records)",
                                   stageNum, cardDBs.size()));
  }
  // The counts are not read, so the picture may be of a level the player does not own.
  const int level = cardDBs[static_cast<std::size_t>(stageNum)].currentCardLevel == 3 ? 3 : 2;
  return LinePicture("SearchSprite_Result", girlTextures, "girlTextures", stageNum, level);
}

engine::TexturePtr CardManager::SearchSprite(int stageNum, int dbCount) const {
  const int line = stageNum - dbCount;
  if (!InRange(opponentCardDBs, line)) {
    return LookupFault(fmt::format("CardManager.SearchSprite: special line {} is outside opponentCardDBs ({} records)",
                                   line, opponentCardDBs.size()));
  }
  const int level = HighestOwnedOfThree(opponentCardDBs[static_cast<std::size_t>(line)].currentCardAmount);
  if (level < 0) {
    return LookupFault(
        fmt::format("CardManager.SearchSprite: opponentCardDBs[{}] counts fewer than three levels", line));
  }
  return LinePicture("SearchSprite", specialGirlTextures, "specialGirlTextures", line, level);
}

engine::TexturePtr CardManager::CollectionSearchSprite(int stageNum, int level) const {
  // Ownership is not looked at here; a caller that wants to hide cards the player lacks has to
  // test the counts itself.
  return LinePicture("CollectionSearchSprite", girlTextures, "girlTextures", stageNum, level);
}

engine::TexturePtr CardManager::CollectionSearchSprite_AngelDevil(int _index, int _level) const {
  constexpr const char* kName = "CollectionSearchSprite_AngelDevil";
  // Each family's pictures start at 0, so a side's first combined number is subtracted: 3 becomes
  // angel picture 2, and 4 becomes devil picture 0. A negative level falls into the angel branch
  // and is refused by LinePicture.
  if (_level == 0) return FamilyPicture(kName, basicData, "basic", _index, 0);
  if (_level < 4) return FamilyPicture(kName, angelData, "angel", _index, _level - 1);
  return FamilyPicture(kName, devilData, "devil", _index, _level - 4);
}

engine::TexturePtr CardManager::CollectionSearchSprite_AngelDevil_EX(int _index, int _level) const {
  constexpr const char* kName = "CollectionSearchSprite_AngelDevil_EX";
  if (_level == 0) return FamilyPicture(kName, basicData, "basic", _index, 0);
  // The angel range is one longer than in the lookup above, so the numberings must not be mixed: 4
  // is an angel picture here but a devil one there. CardDraw passes 6 for a level-2 devil card,
  // which becomes devil picture 1.
  if (_level < 5) return FamilyPicture(kName, angelData, "angel", _index, _level - 1);
  return FamilyPicture(kName, devilData, "devil", _index, _level - 5);
}

engine::TexturePtr CardManager::CollectionSearchSprite_ActualImg(int _index, bool _side) const {
  constexpr const char* kName = "CollectionSearchSprite_ActualImg";
  // A girl with fewer than four pictures in the family ends in LookupFault.
  return _side ? FamilyPicture(kName, angelData, "angel", _index, 3) : FamilyPicture(kName, devilData, "devil", _index, 3);
}

engine::TexturePtr CardManager::OpponentCollectionSearchSprite(int stageNum, int dbCount, int level) const {
  // The difference is passed on unchecked; LinePicture refuses it when stageNum is below dbCount.
  return LinePicture("OpponentCollectionSearchSprite", specialGirlTextures, "specialGirlTextures", stageNum - dbCount,
                     level);
}

}  // namespace game
