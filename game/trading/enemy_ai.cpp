/*
 * Plays the opponent's turns at the trading table. Idle waits, reads the two sums from the trade
 * manager and picks one answer: press a button, throw a card, or think again. The answers are
 * nested coroutines that change the shared table state, so each one finishes before the turn hands
 * the table back. The manager is looked up again after waits because it may be gone by then.
 */
#include "game/trading/enemy_ai.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "game/cards/card_manager.h"
#include "game/trading/card_throw.h"
#include "game/trading/object_template.h"
#include "game/trading/trade_manager.h"

namespace game {
namespace {

using engine::WaitForSecondsRealtime;

void SetFlag(const engine::Ref<engine::Animator>& animator, const char* flag) {
  if (engine::Animator* a = animator.get()) a->SetBool(flag, true);
}

void Rebind(const engine::Ref<engine::Animator>& animator) {
  if (engine::Animator* a = animator.get()) a->Rebind();
}

void SetShownObject(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

// Returns the fallback for a negative index and for a list that is too short.
int EntryOr(const std::vector<int>& list, int index, int fallback) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : fallback;
}


}  // namespace

// The faces are taken by value, so the references live in the coroutine across its waits. All
// three are visible by 0.4 s; the first goes at 0.6 s and the last at 0.7 s.
engine::Routine PlayFaces(std::array<engine::Ref<engine::GameObject>, 3> faces) {
  for (const auto& face : faces) {
    SetShownObject(face, true);
    co_await WaitForSecondsRealtime{0.2f};
  }
  SetShownObject(faces[0], false);
  co_await WaitForSecondsRealtime{0.05f};
  SetShownObject(faces[1], false);
  co_await WaitForSecondsRealtime{0.05f};
  SetShownObject(faces[2], false);
}

engine::Routine EnemyAI::ShowSmile() { co_await PlayFaces(SmileEmoji); }
engine::Routine EnemyAI::ShowAngry() { co_await PlayFaces(AngryEmoji); }

void EnemyAI::HandBack() {
  if (TradeManager* tm = TradeManager::Instance()) tm->isPlayingAnim = false;
}

// Deals when the player's sum is not zero, otherwise negotiates. Only the second path clears a
// pending Nego here; Idle clears it itself in the branch that answers one.
engine::Routine EnemyAI::Answer() {
  TradeManager* tm = TradeManager::Instance();
  if (!tm) co_return;
  if (tm->playerCost != 0) {
    co_await PlayDeal();
    tm = TradeManager::Instance();
    // With playerDeal set, PlayDeal has just begun the end of the trade, which needs isPlayingAnim
    // to stay true.
    if (tm && !tm->playerDeal) HandBack();
  } else {
    co_await PlayNego();
    if ((tm = TradeManager::Instance())) tm->isNego = false;
    HandBack();
  }
}

engine::Routine EnemyAI::Idle() {
  TradeManager* tm = TradeManager::Instance();
  if (!tm) co_return;
  tm->isPlayingAnim = true;
  co_await WaitForSecondsRealtime{1.0f};
  // The player may have denied, or the scene may have gone, during the wait; in both cases the
  // turn stops without handing back.
  if (!(tm = TradeManager::Instance()) || tm->tradeEnded()) co_return;

  // Despite the field it is stored in, this is a plain difference: an opponent's sum of 7 against
  // 5 gives 2.
  const int balance = tm->enemyCost - tm->playerCost;
  costPercent = balance;
  if (tm->playerCost == 0 && tm->enemyCost == 0) {
    co_await SpawnCard();
    HandBack();
    co_return;
  }
  int r1 = -1;
  // This number is drawn for every balance up to 4, although only the band from 0 to 4 uses it.
  // Moving the draw into that band would shift all later random draws.
  if (balance <= 4) {
    r1 = random().Range(0, 3);
    engine::Debug::Log(std::to_string(r1));
  }

  // Tested before the plain bands, so a balance of -5 with a Nego pending skips the smile. Draws 0
  // and 1 deal, and 2 throws a card.
  if (balance <= -1 && tm->isNego) {
    const int r2 = random().Range(0, 3);
    if (r2 <= 1) {
      co_await PlayDeal();
      if (!(tm = TradeManager::Instance())) co_return;
      tm->isNego = false;
      if (!tm->playerDeal) HandBack();
    } else {
      co_await SpawnCard();
      if (!(tm = TradeManager::Instance())) co_return;
      tm->isNego = false;
      HandBack();
    }
  } else if (balance <= -4) {
    co_await ShowSmile();
    co_await Answer();
  } else if (balance <= -1) {
    co_await Answer();
  } else if (balance <= 4) {
    if (r1 == 0) {
      co_await PlayNego();
      HandBack();
    } else if (r1 == 1) {
      co_await SpawnCard();
      HandBack();
    } else {
      co_await PlayDeal();
      if ((tm = TradeManager::Instance()) && !tm->playerDeal) HandBack();
    }
  } else if (endureCount < 4) {
    // Losing patience: from a balance of 6 on it shows it.
    if (balance >= 6) co_await ShowAngry();
    // Counting from 0, the first four such turns negotiate and the fifth reaches the random choice
    // below. PlayDeal sets the count back to 0.
    ++endureCount;
    co_await PlayNego();
    HandBack();
  } else {
    const int r3 = random().Range(0, 5);
    ++endureCount;
    if (r3 <= 2) {
      // The nested Idle is a full turn that hands back by itself, so this branch must not call
      // HandBack.
      if ((tm = TradeManager::Instance()) && tm->isEnemyScam) {
        // With its scam card on the table it never walks away: it thinks again.
        co_await Idle();
      } else {
        co_await PlayDeny();
        HandBack();
      }
    } else if (r3 == 3) {
      co_await SpawnCard();
      HandBack();
    } else {
      co_await PlayDeal();
      if ((tm = TradeManager::Instance()) && !tm->playerDeal) HandBack();
    }
  }
}

// Leaves isPlayingAnim alone on each path, including the early returns; the caller hands the table
// back.
engine::Routine EnemyAI::SpawnCard() {
  co_await WaitForSecondsRealtime{1.0f};
  TradeManager* tm = TradeManager::Instance();
  if (!tm) co_return;
  // A new card changes the offer, so an earlier Deal from the opponent no longer stands.
  tm->enemyDeal = false;
  CardManager* cards = tm->cardManager.get();
  engine::GameObject* table = tm->Table.get();
  engine::GameObject* from = ThrowPoint.get();
  engine::GameObject* to = GroundPoint.get();
  if (!cards || !table || !from || !to) {
    engine::Debug::LogWarning("EnemyAI.SpawnCard: the table, its card manager or a throw point is missing; no card");
    co_return;
  }
  engine::GameObject* clone = CloneTemplate(world(), Card.get(), &table->transform());
  if (!clone) co_return;

  const int side = random().Range(0, 2);
  const std::vector<CardDB>& records = side == 0 ? cards->cardDBs_Angel : cards->cardDBs_Devil;
  const CardData* family = side == 0 ? cards->angelData.get() : cards->devilData.get();
  const int girls = static_cast<int>(records.size());
  int girl = random().Range(0, girls);
  const int b = random().Range(0, 20);
  // Of the 20 draws, 0 to 14 give one star (75%), 15 to 17 two (15%), and 18 and 19 three (10%).
  const int star = b <= 14 ? 1 : b <= 17 ? 2 : 3;
  int c = 0;
  if (star == 3) {
    c = random().Range(0, 2);
    // The top cards come from the first three girls, or from fewer when the side has fewer.
    girl = random().Range(0, std::min(3, girls));
  }
  // Must come before the records are indexed below; the clone made earlier is removed so no blank
  // card stays on the table.
  if (girls == 0) {
    engine::Debug::LogWarning("EnemyAI.SpawnCard: the side has no card records; no card");
    world().Destroy(clone);
    co_return;
  }

  // Half of the three-star draws, 5% of all, become the scam card while none has been thrown. Once
  // isEnemyScam is set, the same draw gives an ordinary three-star card.
  if (star == 3 && c == 1 && !tm->isEnemyScam) {
    world().Destroy(clone);
    tm->isEnemyScam = true;
    engine::GameObject* scam = CloneTemplate(world(), ScamCard.get(), &table->transform());
    if (!scam) co_return;
    // Picture 2 is also what a real three-star card shows (star - 1), so the two look alike.
    SetCardFace(*scam, FamilyPicture(family, girl, 2));
    // The scam raises the opponent's sum but gets no entry in OpponentTradingCard, so the player
    // is not credited with it at the end.
    tm->enemyCost += TradeManager::kEnemyScamCost;
    tm->EnemyScamCard = scam;
    ThrowCard(*scam, from->transform().position(), to->transform().position(), 5.0f, random());
    co_await WaitForSecondsRealtime{1.0f};
    co_return;
  }

  SetCardFace(*clone, FamilyPicture(family, girl, star - 1));
  // Powers are indexed from zero: two stars read entry 1. A missing entry counts as 0.
  const int cost = EntryOr(records[static_cast<std::size_t>(girl)].currentCardPower, star - 1, 0);
  // This list is what CreditOpponentCards pays out later, while EnemyCards holds the objects to
  // push across the table; a normal throw must fill both.
  tm->OpponentTradingCard.emplace_back(true, girl, side, star, cost);
  tm->enemyCost += cost;
  tm->EnemyCards.emplace_back(clone);
  ThrowCard(*clone, from->transform().position(), to->transform().position(), 5.0f, random());
  co_await engine::NextFrame{};
  co_await WaitForSecondsRealtime{1.0f};
}

// Takes two seconds: one of thinking, one of pushing. The button index is not checked and must be
// 0 to 2.
engine::Routine EnemyAI::PressButton(const char* log, const char* armFlag, int button) {
  engine::Debug::Log(log);
  co_await WaitForSecondsRealtime{1.0f};
  SetFlag(EnemyArm, armFlag);
  SetFlag(EnemyButtons[static_cast<std::size_t>(button)], "Push");
  co_await WaitForSecondsRealtime{1.0f};
  Rebind(EnemyArm);
  Rebind(EnemyButtons[static_cast<std::size_t>(button)]);
}

engine::Routine EnemyAI::PlayNego() {
  if (TradeManager* tm = TradeManager::Instance()) tm->enemyDeal = false;
  co_await PressButton("Nego", "isNego", 1);
}

engine::Routine EnemyAI::PlayDeny() {
  if (TradeManager* tm = TradeManager::Instance()) tm->enemyDeal = false;
  co_await PressButton("Deny", "isDeny", 0);
  // The denial panel waits for the full button push, and the manager is fetched anew because two
  // seconds have passed.
  if (TradeManager* tm = TradeManager::Instance()) tm->ShowDenialPanel();
}

engine::Routine EnemyAI::PlayDeal() {
  co_await PressButton("Deal", "isDeal", 2);
  TradeManager* tm = TradeManager::Instance();
  if (!tm) co_return;
  // Set only after the push has played, so the opponent's Deal counts from the end of its
  // animation. If the player already stands on Deal, the trade ends here rather than through
  // AfterPush.
  tm->enemyDeal = true;
  if (tm->playerDeal) {
    tm->BeginEndOfTrade();
    engine::Debug::Log("End");
  }
  endureCount = 0;
}

void EnemyAI::HashState(engine::StateHasher& h) const {
  h.Add(costPercent);
  h.Add(endureCount);
}

}  // namespace game
