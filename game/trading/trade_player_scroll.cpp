/*
 * Fills a scroll with buttons for the cards the player still holds and turns a press into a throw.
 * AddButtons reads the counts from CardManager's records. Each button's listener calls SpawnCard,
 * which looks the record up again and hands picture, cost and count to Throw. Throw books the card
 * with TradeManager, takes one copy off the count and passes the turn to the opponent. The scam
 * goes another way: SpawnScamCard shows a rewarded ad, and GainScamReward answers its payout with
 * TradeManager::ThrowScam. SpawnCard and SpawnScamCard do nothing unless TradeManager::TakesMoves
 * holds.
 */
#include "game/trading/trade_player_scroll.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "game/cards/card_manager.h"
#include "game/shell/ad_mob.h"
#include "game/trading/card_throw.h"
#include "game/trading/object_template.h"
#include "game/trading/trade_manager.h"

namespace game {
namespace {

// Returns a pointer into the list itself, so a write through it changes the record; null when the
// index is out of range. It must not be kept across a resize of the list.
template <class T>
T* At(std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

engine::TexturePtr PictureAt(const std::vector<engine::TexturePtr>& pictures, int j) {
  return j >= 0 && j < static_cast<int>(pictures.size()) ? pictures[static_cast<std::size_t>(j)] : nullptr;
}


}  // namespace

void TradePlayerScroll::OnEnable() { Rebuild(); }

void TradePlayerScroll::Rebuild() {
  engine::GameObject* contents = Contents.get();
  if (!contents) return;
  engine::Transform& t = contents->transform();
  // Counting down keeps the remaining indices valid whether or not Destroy detaches a child at
  // once.
  for (int c = t.childCount() - 1; c >= 0; --c) world().Destroy(&t.GetChild(c)->gameObject());
  // Tested after the clearing, so a scroll above 3 also loses the buttons of an earlier showing.
  if (cardStar > 3) return;
  AddButtons(0);
  AddButtons(1);
}

void TradePlayerScroll::AddButtons(int side) {
  CardManager* cards = CardManager::Instance();
  if (!cards) return;
  std::vector<CardDB>& records = side == 0 ? cards->cardDBs_Angel : cards->cardDBs_Devil;
  const CardData* family = side == 0 ? cards->angelData.get() : cards->devilData.get();
  // Counts sit one entry above pictures: cardStar 2 shows picture 2 but reads
  // currentCardAmount[3]. A list too short for the entry counts as no copies.
  const std::size_t entry = static_cast<std::size_t>(cardStar + 1);
  for (int i = 0; i < static_cast<int>(records.size()); ++i) {
    const std::vector<int>& amounts = records[static_cast<std::size_t>(i)].currentCardAmount;
    const int count = entry < amounts.size() ? amounts[entry] : 0;
    if (count < 1) continue;
    engine::GameObject* button = CloneTemplate(world(), Button.get(), &Contents->transform());
    if (!button) return;
    button->set_name(fmt::format("{}Card{}_{}", side == 0 ? "Angel" : "Devil", i, cardStar));
    if (auto* image = button->GetComponent<engine::RawImage>()) {
      image->texture = FamilyPicture(family, i, cardStar);
      image->uvRect = {0, 0, 1, 1};
    }
    engine::Text* label = nullptr;
    if (button->transform().childCount() > 0) {
      engine::Transform* badge = button->transform().GetChild(0);
      if (badge->childCount() > 0) label = badge->GetChild(0)->gameObject().GetComponent<engine::Text>();
      // A single copy leaves the badge in the state the template gives it.
      if (count > 1) {
        badge->gameObject().SetActive(true);
        if (label) label->set_text(std::to_string(count));
      }
    }
    if (auto* click = button->GetComponent<engine::Button>()) {
      // The listener keeps references and plain indices rather than a pointer to the record, so a
      // press checks that the scroll still exists and reads the count afresh. The star is copied,
      // so a later change of cardStar does not alter this button.
      engine::Ref<TradePlayerScroll> self = this;
      engine::Ref<engine::Text> labelRef = label;
      const int star = cardStar;
      click->onClick.AddListener([self, i, side, star, labelRef] {
        if (TradePlayerScroll* s = self.get()) s->SpawnCard(false, i, side, star, labelRef.get());
      });
    }
  }
}

// Count and power use different entries here: star 1 takes its copies from currentCardAmount[2]
// and its cost from currentCardPower[1]. A missing power makes the card cost 0, while a missing
// count reaches Throw as null and stops the throw.
void TradePlayerScroll::SpawnCard(bool isSpecial, int i, int side, int star, engine::Text* label) {
  TradeManager* tm = TradeManager::Instance();
  CardManager* cards = CardManager::Instance();
  if (!tm || !cards || !tm->TakesMoves()) return;
  std::vector<CardDB>& records = side == 1 ? cards->cardDBs_Devil : cards->cardDBs_Angel;
  CardDB* record = At(records, i);
  if (!record) return;
  const CardData* family = side == 1 ? cards->devilData.get() : cards->angelData.get();
  int* count = At(record->currentCardAmount, star + 1);
  const int* power = At(record->currentCardPower, star);
  Throw(isSpecial, i, side, star, FamilyPicture(family, i, star), power ? *power : 0, count, 4.0f, label);
}

// Unlike the overload with a side, this one reads count and power at the same entry, star. A girl
// without a pictures entry is still thrown, with a null picture.
void TradePlayerScroll::SpawnCard(bool isSpecial, int i, int star, engine::Text* label) {
  TradeManager* tm = TradeManager::Instance();
  CardManager* cards = CardManager::Instance();
  if (!tm || !cards || !tm->TakesMoves()) return;
  if (isSpecial) {
    OpponentCardDB* record = At(cards->opponentCardDBs, i);
    SpecialGirlTextures* pictures = At(cards->specialGirlTextures, i);
    if (!record) return;
    const int* power = At(record->currentCardPower, star);
    Throw(true, i, 0, star, pictures ? PictureAt(pictures->levelCardTexs, star) : nullptr, power ? *power : 0,
          At(record->currentCardAmount, star), 5.0f, label);
  } else {
    CardDB* record = At(cards->cardDBs, i);
    GirlTextures* pictures = At(cards->girlTextures, i);
    if (!record) return;
    const int* power = At(record->currentCardPower, star);
    Throw(false, i, 0, star, pictures ? PictureAt(pictures->levelCardTexs, star) : nullptr, power ? *power : 0,
          At(record->currentCardAmount, star), 4.0f, label);
  }
}

void TradePlayerScroll::Throw(bool isSpecial, int i, int side, int star, const engine::TexturePtr& picture, int cost,
                              int* count, float spreadX, engine::Text* label) {
  TradeManager* tm = TradeManager::Instance();
  engine::GameObject* from = ThrowPoint.get();
  engine::GameObject* to = GroundPoint.get();
  engine::GameObject* table = tm ? tm->Table.get() : nullptr;
  // No copy left (a button that outlived its count): nothing to throw.
  if (!tm || !from || !to || !table || !count || *count < 1) return;
  // Raised first, so TakesMoves refuses further presses during the throw. If the clone fails the
  // flag is dropped again, before any cost or count has changed.
  tm->isPlayingAnim = true;
  // A new card changes the player's offer, so an earlier Deal no longer stands.
  tm->playerDeal = false;
  engine::GameObject* card = CloneTemplate(world(), Card.get());
  if (!card) {
    tm->isPlayingAnim = false;
    return;
  }
  SetCardFace(*card, picture);
  tm->PlayerTradingCard.emplace_back(isSpecial, i, side, star, cost);
  tm->playerCost += cost;
  ThrowCard(*card, from->transform().position(), to->transform().position(), spreadX, world().random);

  // The count before this throw decides what the button shows: 3 becomes the label "2", 2 hides
  // the badge because one copy is left, and 1 destroys the whole button, which is the badge's
  // parent.
  const int n = *count;
  if (label) {
    engine::Transform* badge = label->transform().parent();
    if (n >= 3) {
      label->set_text(std::to_string(n - 1));
    } else if (n == 2) {
      if (badge) badge->gameObject().SetActive(false);
    } else if (badge && badge->parent()) {
      world().Destroy(&badge->parent()->gameObject());
    }
  }
  --*count;
  card->transform().SetParent(&table->transform());
  // Comes last, so the opponent answers a table that already holds this card and its cost.
  tm->StartEnemyTurn();
}

void TradePlayerScroll::SpawnScamCard(engine::GameObject* btn) {
  TradeManager* tm = TradeManager::Instance();
  // Setting isPlayerScam before the ad starts blocks a second scam while the first is still
  // pending. A scam is also refused once both sides stand on Deal.
  if (!tm || !tm->TakesMoves() || tm->isPlayerScam || (tm->enemyDeal && tm->playerDeal)) return;
  tm->isPlayerScam = true;
  tm->playerDeal = false;
  if (btn) btn->SetActive(false);
  ADMob* ads = ADMob::Instance();
  if (!ads) {
    engine::Debug::LogWarning("TradePlayerScroll: no advertisement manager; the scam card is not thrown");
    return;
  }
  // Registered before the ad is shown, so the payout cannot come before its handler.
  ads->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(this, &TradePlayerScroll::GainScamReward));
  ads->ShowRewardedAd();
}

// Runs when the ad pays out, possibly much later, so the table is looked up again and a missing
// one is ignored.
void TradePlayerScroll::GainScamReward() {
  if (TradeManager* tm = TradeManager::Instance()) tm->ThrowScam();
}

}  // namespace game
