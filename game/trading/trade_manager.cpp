/*
 * Runs the trading table from the player's side: it takes the button moves, holds the sums, cards
 * and flags that the opponent also reads and writes, and carries out the end of the trade. A move
 * sets its flags, plays the push and usually starts one opponent turn. When both sides deal,
 * BeginEndOfTrade starts a single coroutine that turns the table, reveals scam cards, credits the
 * cards won and saves. A denial by either side ends with a panel instead.
 */
#include "game/trading/trade_manager.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/physics/rigidbody.h"
#include "game/cards/card_manager.h"
#include "game/cards/save_keys.h"
#include "game/shell/game_services.h"
#include "game/shell/scene_loader.h"
#include "game/stage/game_manager.h"
#include "game/stage/ui_manager.h"
#include "game/trading/anim_manager.h"
#include "game/trading/card_throw.h"
#include "game/trading/enemy_ai.h"
#include "game/trading/object_template.h"
#include "game/trading/trading_scam.h"
#include "platform/save/save_store.h"

namespace game {
namespace {

using engine::Vector3;
using engine::WaitForFixedUpdate;
using engine::WaitForSecondsRealtime;

// A flip turns at most one whole turn: a card whose Euler x never comes down through 270 under a
// turn about the world z axis (one lying along z) would otherwise keep the trade turning forever.
constexpr float kMaxFlipDegrees = 360.0f;
// The approach to a reveal point takes a few dozen steps; a card that cannot get there (its
// object was moved away by something else) stops trying after this many.
constexpr int kMaxApproachSteps = 500;

engine::Rigidbody* BodyOf(engine::GameObject& go) { return go.GetComponent<engine::Rigidbody>(); }

}  // namespace

void TradeManager::Awake() {
  world().application.targetFrameRate = 60;
  // A second manager leaves before it touches the save or the shared instance.
  if (instance_) {
    world().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  isTradeUI = 1;
  platform::SaveStore* store = GameServices::SaveOf(world());
  // Without a save store StageNum keeps the value it already had.
  if (!store) return;
  store->Save(save_keys::kIsTradeUI, 1);
  // A save without a stage number is a game that has not finished a stage: stage 0.
  StageNum = 0;
  if (store->KeyExists(save_keys::kStageNum)) {
    if (auto stage = store->Load<int>(save_keys::kStageNum)) StageNum = stage.value();
    else engine::Debug::LogError(fmt::format("TradeManager: \"StageNum\" could not be read ({}); stage 0 is used",
                                             stage.error()));
  }
}

void TradeManager::Start() {
  // A duplicate that Awake has marked for destruction must not start a second opponent turn.
  if (instance_.get() != this) return;
  // Marks the table busy from the start; the opponent's first turn clears it.
  isPlayingAnim = true;
  OpponentTradingCard.clear();
  EnemyCards.clear();
  // ThrowScam overwrites ScamCard with the thrown clone, so the template is kept separately.
  scamTemplate_ = ScamCard;
  StartEnemyTurn();
}

void TradeManager::OnDestroy() {
  // Only the registered instance clears the pointer; a destroyed duplicate leaves the live one in
  // place.
  if (instance_.get() == this) instance_ = nullptr;
}

void TradeManager::StartEnemyTurn() {
  if (EnemyAI* e = enemy.get()) e->StartCoroutine(e->Idle());
  else engine::Debug::LogWarning("TradeManager: no opponent at the table; nobody answers");
}

void TradeManager::Deal(engine::Animator* button) {
  if (!TakesMoves()) return;
  // Set before the push and the opponent's turn, since both AfterPush and PlayDeal check it to
  // decide whether the trade is complete.
  playerDeal = true;
  isPlayingAnim = true;
  if (auto* anim = GetComponent<AnimManager>()) anim->PlayerButtonPush(button);
  if (enemyDeal) engine::Debug::Log("End");  // the push animation's end starts EndOfTrade
  else StartEnemyTurn();
}

void TradeManager::Nego(engine::Animator* button) {
  if (!TakesMoves()) return;
  // Negotiating withdraws an earlier Deal. isNego stays set until a turn answers it, which steers
  // Idle when the opponent's balance is -1 or lower.
  playerDeal = false;
  isNego = true;
  isPlayingAnim = true;
  if (auto* anim = GetComponent<AnimManager>()) anim->PlayerButtonPush(button);
  StartEnemyTurn();
}

void TradeManager::Deny(engine::Animator* button) {
  if (!TakesMoves()) return;
  playerDeal = false;
  isPlayingAnim = true;
  // Closes the trade at once and starts no opponent turn; Idle also stops on this flag after its
  // first wait.
  tradeEnded_ = true;
  if (auto* anim = GetComponent<AnimManager>()) anim->PlayerButtonPush(button);
  StartCoroutine(DenyRoutine());
}

engine::Routine TradeManager::DenyRoutine() {
  // Longer than the one second AfterPush needs, so the arm and button are reset before the panel
  // appears.
  co_await WaitForSecondsRealtime{1.5f};
  ShowDenialPanel();
}

void TradeManager::ShowDenialPanel() {
  // Set here as well because the opponent's PlayDeny comes straight to this method, without
  // passing through Deny.
  tradeEnded_ = true;
  UIManager* ui = UIManager::Instance();
  if (ui && ui->tradeEndingUI) SetShown(ui->tradeEndingUI, true);
  else engine::Debug::LogWarning("TradeManager: no trade-ending panel to show");
}

void TradeManager::ShowScroll(const engine::Ref<engine::GameObject>& shown) {
  if (!TakesMoves()) return;
  // Compares addresses, not contents, so the chosen scroll is not switched off and on again. This
  // relies on callers passing the member itself.
  for (const auto* scroll : {&OneStarScroll, &TwoStarScroll, &ThreeStarScroll, &EpicScroll})
    if (scroll != &shown) SetShown(*scroll, false);
  SetShown(shown, true);
  if (engine::GameObject* btn = scamBtn.get())
    if (auto* scam = btn->GetComponent<TradingScam>()) scam->scroll = shown;
}

void TradeManager::Normal() { ShowScroll(OneStarScroll); }
void TradeManager::Rare() { ShowScroll(TwoStarScroll); }
void TradeManager::SuperRare() { ShowScroll(ThreeStarScroll); }
void TradeManager::Epic() { ShowScroll(EpicScroll); }

// Throws the player's scam card, at most once per trade. It may arrive while the opponent is
// playing, so it checks its own two flags and remembers whether a turn was running.
void TradeManager::ThrowScam() {
  if (tradeEnded_ || playerScamThrown_) return;
  CardManager* cards = cardManager.get();
  engine::GameObject* table = Table.get();
  engine::GameObject* from = ThrowPoint.get();
  engine::GameObject* to = GroundPoint.get();
  if (!cards || !table || !from || !to) {
    engine::Debug::LogWarning("TradeManager.ThrowScam: the table, its card manager or a throw point is missing");
    return;
  }
  // An ad that paid out while the opponent's turn was already playing: that turn sees the new
  // sum, and a second turn at the same time would play two answers at once.
  const bool turnPlaying = isPlayingAnim;
  isPlayingAnim = true;
  engine::GameObject* clone = CloneTemplate(world(), scamTemplate_ ? scamTemplate_.get() : ScamCard.get());
  if (!clone) {
    // Puts the flag back as it was; otherwise a failed clone would leave the table busy with no
    // turn to release it.
    isPlayingAnim = turnPlaying;
    return;
  }
  // From here on ScamCard is the card on the table, which EndOfTrade reveals.
  ScamCard = clone;
  playerScamThrown_ = true;
  const int lines = static_cast<int>(cards->specialGirlTextures.size());
  const int line = StageNum < 10 ? 0 : world().random.Range(0, lines);
  if (line < lines && !cards->specialGirlTextures[static_cast<std::size_t>(line)].levelCardTexs.empty())
    SetCardFace(*clone, cards->specialGirlTextures[static_cast<std::size_t>(line)].levelCardTexs[0]);
  int cost = 0;
  if (line < static_cast<int>(cards->opponentCardDBs.size())) {
    const auto& power = cards->opponentCardDBs[static_cast<std::size_t>(line)].currentCardPower;
    // The cost is entry 3, so the list needs at least four entries; otherwise the card is thrown
    // with a cost of 0.
    if (power.size() > 3) cost = power[3];
  }
  PlayerTradingCard.emplace_back(true, 1, 3, cost);
  playerCost += cost;
  ThrowCard(*clone, from->transform().position(), to->transform().position(), 5.0f, world().random);
  // As a child of the table the card turns with it in TurnTable; the reveal detaches it again.
  clone->transform().SetParent(&table->transform());
  if (!turnPlaying) StartEnemyTurn();
}

void TradeManager::GoRun() { SceneLoader::Load(world(), GameManager::kGameSceneName); }

void TradeManager::BeginEndOfTrade() {
  // Both AfterPush and the opponent's PlayDeal can arrive here for one deal. Letting only the
  // first through keeps the cards from being credited twice.
  if (endOfTradeStarted_) return;
  endOfTradeStarted_ = true;
  tradeEnded_ = true;
  isPlayingAnim = true;
  StartCoroutine(EndOfTrade());
}

// Turns at 180 degrees a second until the angle passes 180, then sets exactly 180 to remove the
// overshoot. With a fixed step of 0.02 s each turn is 3.6 degrees.
engine::Routine TradeManager::TurnTable() {
  for (;;) {
    engine::GameObject* table = Table.get();
    if (!table) co_return;
    if (table->transform().eulerAngles().y > 180.0f) break;
    co_await WaitForFixedUpdate{};
    // The table may have been destroyed during the wait, so the pointer is fetched again before
    // use.
    if (!(table = Table.get())) co_return;
    if (table->transform().eulerAngles().y > 180.0f) break;
    table->transform().Rotate({0, 180.0f * world().time.fixedDeltaTime(), 0}, engine::Space::Self);
  }
  if (engine::GameObject* table = Table.get()) table->transform().set_rotation(engine::Quaternion::Euler(0, 180, 0));
}

engine::Routine TradeManager::MoveTo(engine::Ref<engine::GameObject> card, Vector3 point) {
  for (int i = 0; i < kMaxApproachSteps; ++i) {
    engine::GameObject* go = card.get();
    if (!go || Vector3::Distance(go->transform().position(), point) < 0.5f) co_return;
    // Each step covers 30% of the remaining way, so the card slows as it nears. From 10 units away
    // it is within 0.5 after nine steps, since 10 * 0.7^9 is about 0.40.
    go->transform().set_position(go->transform().position() + (point - go->transform().position()) * 0.3f);
    co_await WaitForFixedUpdate{};
  }
}

engine::Routine TradeManager::Flip(engine::Ref<engine::GameObject> card, bool logAngles) {
  float preAngle = 220.0f;
  float turned = 0;
  for (;;) {
    engine::GameObject* go = card.get();
    if (!go) co_return;
    const float x = go->transform().eulerAngles().x;
    if (logAngles) engine::Debug::Log(fmt::format("{}", x));
    // Stops when the angle comes down through 270, for example from 272 to 269. The starting value
    // of 220 keeps the first check from counting as a crossing.
    if ((preAngle > 270.0f && x <= 270.0f) || turned >= kMaxFlipDegrees) co_return;
    preAngle = x;
    const float step = 180.0f * world().time.fixedDeltaTime();
    go->transform().Rotate({0, 0, 1}, -step, engine::Space::World);
    turned += step;
    co_await WaitForFixedUpdate{};
  }
}

// The card reference is used only before the first wait; after that the weak path through card is
// checked, because the object may have been destroyed meanwhile.
engine::Routine TradeManager::RevealPlayerScam(engine::GameObject& cardObject) {
  engine::Ref<engine::GameObject> card = &cardObject;
  cardObject.transform().SetParent(nullptr);
  // A kinematic body is not moved by forces or gravity, so physics does not disturb the scripted
  // approach and flip.
  if (auto* body = BodyOf(cardObject)) body->set_isKinematic(true);
  co_await MoveTo(card, kPlayerScamRevealPoint);
  co_await Flip(card, false);
  co_await WaitForSecondsRealtime{1.0f};
  if (EnemyAI* e = enemyAI.get()) co_await PlayFaces(e->AngryEmoji);
  engine::GameObject* go = card.get();
  engine::GameObject* from = ThrowPoint.get();
  if (go && from) {
    if (auto* body = BodyOf(*go)) {
      // The body must be dynamic again before the push, as a kinematic one does not respond to
      // forces.
      body->set_isKinematic(false);
      body->AddForce((from->transform().position() - go->transform().position()) * 0.5f, engine::ForceMode::Impulse);
    }
  }
  co_await WaitForSecondsRealtime{1.0f};
}

engine::Routine TradeManager::RevealEnemyScam(engine::GameObject& cardObject) {
  engine::Ref<engine::GameObject> card = &cardObject;
  cardObject.transform().SetParent(nullptr);
  if (auto* body = BodyOf(cardObject)) body->set_isKinematic(true);
  co_await MoveTo(card, kEnemyScamRevealPoint);
  // The opponent's card follows the same path as the player's, but ends with a fixed impulse and a
  // longer pause instead of angry faces and a throw back.
  co_await Flip(card, true);
  co_await WaitForSecondsRealtime{1.0f};
  if (engine::GameObject* go = card.get()) {
    if (auto* body = BodyOf(*go)) {
      body->set_isKinematic(false);
      body->AddForce({10, 10, 10}, engine::ForceMode::Impulse);
    }
  }
  co_await WaitForSecondsRealtime{2.0f};
}

// The steps run strictly one after another: the table turns first, then the player's scam is
// revealed, then the opponent's. Crediting comes before saving so that the save contains the cards
// won, and the ending panel appears last.
engine::Routine TradeManager::EndOfTrade() {
  co_await TurnTable();
  // A scam begun but never paid for threw no card: there is nothing to reveal.
  if (isPlayerScam && playerScamThrown_) {
    if (engine::GameObject* card = ScamCard.get()) co_await RevealPlayerScam(*card);
  }
  if (isEnemyScam) {
    if (engine::GameObject* card = EnemyScamCard.get()) co_await RevealEnemyScam(*card);
  }
  engine::GameObject* from = ThrowPoint.get();
  engine::GameObject* to = GroundPoint.get();
  if (from && to) {
    // Points from the landing point back to the player's throw point, so the opponent's cards
    // slide towards the player.
    const Vector3 toPlayer = from->transform().position() - to->transform().position();
    for (const auto& ref : EnemyCards)
      if (engine::GameObject* go = ref.get())
        if (auto* body = BodyOf(*go)) body->AddForce(toPlayer, engine::ForceMode::VelocityChange);
  }
  CreditOpponentCards();
  SaveCards();
  co_await WaitForSecondsRealtime{1.0f};
  SetShown(EndingUI, true);
}

void TradeManager::CreditOpponentCards() {
  CardManager* cards = cardManager.get();
  if (!cards) {
    engine::Debug::LogError("TradeManager: no card manager; the cards won are not credited");
    return;
  }
  // Each card is checked by itself: one with a bad record or count index is logged and skipped,
  // and the others are still credited.
  for (const TradingCard& card : OpponentTradingCard) {
    // Side 0 is the angel list, matching the side SpawnCard draws.
    std::vector<CardDB>& list = card.side != 0 ? cards->cardDBs_Devil : cards->cardDBs_Angel;
    const char* name = card.side != 0 ? "cardDBs_Devil" : "cardDBs_Angel";
    if (card.id < 0 || card.id >= static_cast<int>(list.size())) {
      engine::Debug::LogError(fmt::format("TradeManager: {} has no record {}; a card won is lost", name, card.id));
      continue;
    }
    std::vector<int>& amounts = list[static_cast<std::size_t>(card.id)].currentCardAmount;
    if (card.star < 0 || card.star >= static_cast<int>(amounts.size())) {
      engine::Debug::LogError(fmt::format("TradeManager: {}[{}] has no count entry {}; a card won is lost", name,
                                          card.id, card.star));
      continue;
    }
    ++amounts[static_cast<std::size_t>(card.star)];
  }
}

void TradeManager::SaveCards() {
  // The card manager beside the table: it holds both the cards won and the offered copies taken
  // off, so the four lists go to the save in one go.
  CardManager* cards = GetComponent<CardManager>();
  // Falls back to the linked manager when this object carries none.
  if (!cards) cards = cardManager.get();
  if (!cards) return;
  const auto saveAll = [cards] {
    // Every list is written even when an earlier one failed.
    const bool won = cards->SaveCardDBs();
    const bool opponent = cards->SaveOpponentCardDBs();
    const bool angel = cards->SaveAngelCardDBs();
    const bool devil = cards->SaveDevilCardDBs();
    return won && opponent && angel && devil;
  };
  // One transaction: a deal is in the save whole (cards won and copies given) or not at all.
  platform::SaveStore* store = GameServices::SaveOf(world());
  // Without a store the lists are still written one by one, outside a transaction. dealSaved_ is
  // true only if the whole save succeeded.
  dealSaved_ = store ? store->SaveTogether(saveAll) : saveAll();
}

// Feeds the table's state to the hasher in a fixed order. Each list's size goes in before its
// cards, so a card moved from one list to the other changes the sequence.
void TradeManager::HashState(engine::StateHasher& h) const {
  h.Add(playerCost);
  h.Add(enemyCost);
  h.Add(static_cast<int>(PlayerTradingCard.size()));
  for (const TradingCard& c : PlayerTradingCard) {
    h.Add(c.cost);
    h.Add(c.star);
    h.Add(c.id);
    h.Add(c.side);
  }
  h.Add(static_cast<int>(OpponentTradingCard.size()));
  for (const TradingCard& c : OpponentTradingCard) {
    h.Add(c.cost);
    h.Add(c.star);
    h.Add(c.id);
    h.Add(c.side);
  }
  h.Add(isPlayingAnim);
  h.Add(playerDeal);
  h.Add(enemyDeal);
  h.Add(isNego);
  h.Add(isPlayerScam);
  h.Add(isEnemyScam);
  h.Add(tradeEnded_);
  h.Add(StageNum);
}

}  // namespace game
