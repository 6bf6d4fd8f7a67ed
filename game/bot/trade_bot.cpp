/*
 * Plays card trades through the pointer and tallies how they end. On the stage screen it presses
 * the trade button while trades are still owed; at the table it makes one move per thinking pause
 * until a deal or denial panel shows, then records the result and presses the way back. TakesOver
 * tells the stage bot when to keep its hands off. Taps and drags outlast a frame, so Update
 * finishes those before deciding anything new. Scene changes drive the rest: arriving at the table
 * resets the per-trade state, and leaving it after the last trade logs the totals and quits.
 */
#include "game/bot/trade_bot.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/debug.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_utility.h"
#include "game/running/running_manager.h"
#include "game/stage/game_manager.h"
#include "game/stage/ui_manager.h"
#include "game/trading/trade_manager.h"
#include "game/trading/trade_player_scroll.h"

namespace game {
namespace {

// Same order as the scrolls array in OfferCard; an index there picks the scroll, its tab and its
// bit in emptyScrolls_.
constexpr const char* kTabs[4] = {"NormalTab", "RareTab", "SuperRareTab", "EpicTab"};
// A trade the opponent keeps going: after this many moves the bot walks away.
constexpr int kPatience = 14;

bool OnScreen(engine::World& w, engine::Vector2 p) {
  return p.x > 0 && p.y > 0 && p.x < static_cast<float>(w.screen.width) && p.y < static_cast<float>(w.screen.height);
}

}  // namespace

// Registers the new bot in instance_, which is how the static TakesOver finds it. The random
// stream depends on the seed alone.
TradeBot* TradeBot::Spawn(engine::World& world, std::uint64_t seed) {
  engine::GameObject* go = world.CreateGameObject("TradeBot");
  world.DontDestroyOnLoad(go);
  auto* bot = go->AddComponent<TradeBot>();
  bot->random_ = engine::Random(seed * 104729 + 31);
  instance_ = bot;
  return bot;
}

// Clears the registration only if it is still this bot's, so destroying an older bot leaves a
// newer one in place.
void TradeBot::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

// The trade scene belongs to the bot even when no more trades are owed, since it still has to
// press its way out. On the stage screen it takes over only while WantsTable holds.
bool TradeBot::TakesOver(engine::World& world) {
  TradeBot* bot = instance_.get();
  if (!bot) return false;
  if (world.sceneManager.GetActiveScene().name == GameManager::kTradeSceneName) return true;
  return bot->WantsTable();
}

// A tradesToPlay of 0 or less keeps the bot away from the table. Otherwise the run must be Ready
// and the trade button pressable, so a run under way is not interrupted.
bool TradeBot::WantsTable() const {
  if (tradesToPlay <= 0 || tally_.trades >= tradesToPlay) return false;
  if (world().sceneManager.GetActiveScene().name != GameManager::kGameSceneName) return false;
  // A question on the stage screen (the review) comes first: the stage bot answers it.
  if (UIManager* ui = UIManager::Instance(); ui && ui->ReviewPanel && ui->ReviewPanel->activeInHierarchy()) return false;
  auto* run = world().FindObjectOfType<RunningManager>();
  return run && run->GameState() == RunningGameState::Ready && IsPressable("TradeButton");
}

bool TradeBot::IsPressable(const char* name) const {
  engine::GameObject* go = world().Find(name);
  if (!go || !go->activeInHierarchy()) return false;
  auto* button = go->GetComponent<engine::Button>();
  return button && button->interactable();
}

// Sends only the press; the next Update lifts the finger at the same point. It asks for no Button,
// so it also works on things like a won card.
bool TradeBot::ClickObject(engine::GameObject& go) {
  auto* rect = engine::ui::RectOf(&go);
  if (!rect || !go.activeInHierarchy()) return false;
  const engine::Vector2 at = engine::ui::ScreenCenterOf(*rect);
  world().input.InjectPointerDown(at);
  pendingUp_ = at;
  hasPendingUp_ = true;
  return true;
}

bool TradeBot::ClickIfShown(const char* name) {
  if (!IsPressable(name)) return false;
  return ClickObject(*world().Find(name));
}

// The first call starts the clock, later ones return true until the time is up, then one call
// returns false and resets it. With 1.5 seconds and a start at 10.0, the bot may act from 11.5 on.
// All pauses share since_, so call this only when an action is really due.
bool TradeBot::Thinking(float seconds) {
  const double now = world().time.realtimeSinceStartup();
  if (since_ < 0) since_ = now;
  if (now - since_ < seconds) return true;
  since_ = -1;
  return false;
}

void TradeBot::Update() {
  // The lift takes a frame of its own, ahead of the scene check and all decisions, so a press is
  // never left hanging by a change of phase.
  if (hasPendingUp_) {
    world().input.InjectPointerUp(pendingUp_);
    hasPendingUp_ = false;
    return;
  }
  if (dragFrames_ > 0) {
    // A finger dragging a scroll sideways, a few pixels a frame.
    dragAt_.x -= 40;
    world().input.InjectPointerPosition(dragAt_);
    // OfferCard sets 8 frames, so the finger travels 8 x 40 = 320 pixels to the left and lifts in
    // the frame of the last step.
    if (--dragFrames_ == 0) world().input.InjectPointerUp(dragAt_);
    return;
  }
  const int scene = world().sceneManager.GetActiveScene().handle;
  if (scene != sceneHandle_) {
    sceneHandle_ = scene;
    since_ = -1;
    // wasAtTable_ still describes the scene just left, so this test must come before the
    // assignment below. It makes the bot quit only after the last trade has led on to another
    // scene.
    if (wasAtTable_ && tradesToPlay > 0 && tally_.trades >= tradesToPlay) {
      engine::Debug::Log(fmt::format(
          "Bot: {} trades: {} deals, {} denials by the bot, {} by the dealer; scams: bot {}, dealer {}; "
          "cards won {}, offered {}; cards seen off the table {}",
          tally_.trades, tally_.deals, tally_.playerDenials, tally_.dealerDenials, tally_.playerScams,
          tally_.dealerScams, tally_.cardsWon, tally_.cardsOffered, tally_.cardsOffTable));
      world().application.Quit();
      return;
    }
    wasAtTable_ = world().sceneManager.GetActiveScene().name == GameManager::kTradeSceneName;
    if (wasAtTable_) StartTable();
  }
  if (!wasAtTable_) {
    PressReturnToTable();
    return;
  }
  TradeManager* tm = TradeManager::Instance();
  if (!tm) return;
  switch (phase_) {
    case Phase::Playing: {
      UIManager* ui = UIManager::Instance();
      // The two endings have separate panels: a denial shows the UIManager's, a deal the
      // TradeManager's.
      const bool denied = ui && ui->tradeEndingUI && ui->tradeEndingUI->activeInHierarchy();
      const bool dealt = tm->EndingUI && tm->EndingUI->activeInHierarchy();
      if (denied || dealt) {
        RecordEnd(dealt);
        phase_ = Phase::Ended;
        return;
      }
      // The scam's ad is on the screen: a person waits for it to end.
      if (scamAskedAt_ >= 0 && !tm->playerScamThrown() && world().time.realtimeSinceStartup() - scamAskedAt_ < 8.0)
        return;
      // TakesMoves is tested first so that the thinking clock advances only while the table
      // accepts a move.
      if (tm->TakesMoves() && !Thinking(thinkingSeconds)) {
        CheckCardsOnTable();
        PlayMove();
      }
      return;
    }
    case Phase::Ended:
      if (Thinking(panelReadingSeconds)) return;
      // Now and then a won card up close before going.
      if (!looked_ && tm->EndingUI && tm->EndingUI->activeInHierarchy() && random_.Range(0, 3) == 0) {
        // Set before the tap, so the bot looks at most once per trade even if the card can't be
        // found.
        looked_ = true;
        if (engine::GameObject* won = world().Find("WonCard0"); won && ClickObject(*won)) {
          engine::Debug::Log("Bot: looks at a won card up close");
          return;
        }
      }
      // An open close-up is shut first. The phase stays Ended, so the way back is pressed after
      // another reading pause.
      if (IsPressable("CloseCard")) {
        ClickIfShown("CloseCard");
        return;
      }
      // Leaving is entered only once a button was really tapped; otherwise the bot tries again
      // after the next pause. The scene change ends that phase.
      if (ClickIfShown("DealBackToRun") || ClickIfShown("DenialBackToRun")) phase_ = Phase::Leaving;
      return;
    case Phase::Leaving:
      return;
  }
}

// Resets everything that belongs to a single trade; the tally runs on across trades.
void TradeBot::StartTable() {
  phase_ = Phase::Playing;
  moves_ = 0;
  looked_ = false;
  triedScam_ = false;
  scamAskedAt_ = -1;
  emptyScrolls_ = 0;
  // A triedScam_ that starts out true rules the scam out for this trade. Under Random it stays
  // possible in one trade out of three.
  switch (adPolicy) {
    case AdPolicy::Always: break;
    case AdPolicy::Never: triedScam_ = true; break;
    case AdPolicy::Random: triedScam_ = random_.Range(0, 3) != 0; break;
  }
}

void TradeBot::PressReturnToTable() {
  if (!WantsTable()) return;
  if (Thinking(panelReadingSeconds)) return;
  ClickIfShown("TradeButton");
}

// Counts the trade and works out who ended it. A denial is the bot's own if its last move was
// Deny, otherwise the dealer's.
void TradeBot::RecordEnd(bool deal) {
  TradeManager* tm = TradeManager::Instance();
  ++tally_.trades;
  if (tm) {
    if (tm->playerScamThrown()) ++tally_.playerScams;
    if (tm->EnemyScamCard) ++tally_.dealerScams;
    // A thrown scam card is not counted as an offer: 4 cards with a scam among them add 3.
    tally_.cardsOffered += static_cast<int>(tm->PlayerTradingCard.size()) - (tm->playerScamThrown() ? 1 : 0);
  }
  std::string how;
  if (deal) {
    ++tally_.deals;
    const int won = tm ? static_cast<int>(tm->OpponentTradingCard.size()) : 0;
    tally_.cardsWon += won;
    how = fmt::format("deal, {} cards won", won);
  } else if (lastMoveWasDeny_) {
    ++tally_.playerDenials;
    how = "denied by the bot";
  } else {
    ++tally_.dealerDenials;
    how = "denied by the dealer";
  }
  engine::Debug::Log(fmt::format("Bot: trade {} ended: {} (balance {} - {})", tally_.trades, how,
                                 tm ? tm->enemyCost : 0, tm ? tm->playerCost : 0));
}

// Runs before each move, so a card that stays off the table is counted again every time:
// cardsOffTable counts sightings, not distinct cards.
void TradeBot::CheckCardsOnTable() {
  TradeManager* tm = TradeManager::Instance();
  engine::GameObject* table = tm ? tm->Table.get() : nullptr;
  auto* top = table ? table->GetComponent<engine::BoxCollider>() : nullptr;
  if (!top) return;
  // The table's box in its own frame: a card rests on it when it lies over the box, no lower
  // than its top and not far above it (cards may lie on each other).
  const engine::Vector3 half = top->size() * 0.5f;
  for (int i = 0; i < table->transform().childCount(); ++i) {
    engine::GameObject& card = table->transform().GetChild(i)->gameObject();
    // Children without a Rigidbody are taken as parts of the table, not as cards.
    if (!card.GetComponent<engine::Rigidbody>()) continue;
    // Subtracting the collider's centre puts the box around the origin, so the half sizes serve as
    // limits directly.
    const engine::Vector3 p = table->transform().InverseTransformPoint(card.transform().position()) - top->center();
    // With a half height of 0.1, p.y must lie between 0.05 and 1.1; the 0.05 below the top allows
    // for a card that has sunk in slightly.
    const bool on = std::abs(p.x) < half.x && std::abs(p.z) < half.z && p.y > half.y - 0.05f && p.y < half.y + 1.0f;
    if (on) continue;
    ++tally_.cardsOffTable;
    engine::Debug::LogWarning(fmt::format("Bot: {} lies off the table at ({:.2f}, {:.2f}, {:.2f})", card.name(),
                                          card.transform().position().x, card.transform().position().y,
                                          card.transform().position().z));
  }
}

// Tries to put a card on the table. True means the turn went into a tab, a drag or a card, so the
// caller must do nothing more this frame; false means that no scroll had anything to offer.
bool TradeBot::OfferCard() {
  TradeManager* tm = TradeManager::Instance();
  if (!tm) return false;
  // The scroll shown first; another tab when it has nothing to offer.
  std::vector<int> order{0, 1, 2, 3};
  // Shuffles the scroll indices by swapping each slot, from the last down, with a random one at or
  // below it: for i = 4, slot 3 swaps with one of slots 0 to 3.
  for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<std::size_t>(random_.Range(0, static_cast<int>(i)))]);
  const engine::Ref<engine::GameObject>* scrolls[4] = {&tm->OneStarScroll, &tm->TwoStarScroll, &tm->ThreeStarScroll,
                                                       &tm->EpicScroll};
  for (int s : order) {
    engine::GameObject* scroll = scrolls[s]->get();
    if (!scroll) continue;
    if (!scroll->activeInHierarchy()) {
      // Another tab (its buttons are built when it shows), unless it was seen empty.
      if (emptyScrolls_ & (1u << s)) continue;
      ClickIfShown(kTabs[s]);
      return true;
    }
    auto* component = scroll->GetComponent<TradePlayerScroll>();
    engine::GameObject* contents = component ? component->Contents.get() : nullptr;
    if (!contents || contents->transform().childCount() == 0) {
      // Scroll 2 sets bit value 4. Once hidden, a marked scroll's tab is skipped until StartTable
      // clears the mask for the next trade.
      emptyScrolls_ |= 1u << s;
      continue;
    }
    std::vector<engine::GameObject*> visible;
    for (int c = 0; c < contents->transform().childCount(); ++c) {
      engine::GameObject& b = contents->transform().GetChild(c)->gameObject();
      auto* rect = engine::ui::RectOf(&b);
      if (rect && b.activeInHierarchy() && OnScreen(world(), engine::ui::ScreenCenterOf(*rect))) visible.push_back(&b);
    }
    // A drag also happens one time in six with cards in view, so cards further along get their
    // chance.
    if (visible.empty() || random_.Range(0, 6) == 0) {
      // Drag the scroll to bring other cards into view.
      auto* rect = engine::ui::RectOf(scroll);
      dragAt_ = engine::ui::ScreenCenterOf(*rect);
      world().input.InjectPointerDown(dragAt_);
      dragFrames_ = 8;
      return true;
    }
    // Only an offered card counts toward kPatience here; switching tabs and dragging do not.
    ++moves_;
    lastMoveWasDeny_ = false;
    return ClickObject(*visible[static_cast<std::size_t>(random_.Range(0, static_cast<int>(visible.size())))]);
  }
  return false;
}

void TradeBot::PlayMove() {
  TradeManager* tm = TradeManager::Instance();
  if (!tm) return;
  // The scam is tried once per trade at most, and not after both sides have agreed. The random
  // draw comes last, so it is made only when the button could be pressed.
  if (!triedScam_ && !(tm->playerDeal && tm->enemyDeal) && IsPressable("ScamButton") && random_.Range(0, 3) == 0) {
    triedScam_ = true;
    ++moves_;
    lastMoveWasDeny_ = false;
    if (ClickIfShown("ScamButton")) scamAskedAt_ = world().time.realtimeSinceStartup();
    return;
  }
  // Positive when the dealer's side is worth more: 120 against 100 gives 20, which favours a deal.
  const int balance = tm->enemyCost - tm->playerCost;
  const int roll = random_.Range(0, 100);
  const char* press = nullptr;
  if (moves_ >= kPatience) {
    // Patience outranks the balance: from the 14th counted move on, every choice made here is
    // Deny.
    press = "Deny";
  } else if (tm->playerCost == 0 && roll < 60) {
    // Six times in ten an empty player's side leads to offering a card first; Nego is the fallback
    // when there is none to give.
    if (OfferCard()) return;
    press = "Nego";
  } else if (balance >= 0) {
    // The table is worth it: mostly deal.
    press = roll < 70 ? "Deal" : roll < 85 ? "Nego" : nullptr;
  } else {
    // Of 100 rolls, 35 give Nego, 25 Deal and 8 Deny; the other 32 leave press null, which offers
    // another card below.
    press = roll < 35 ? "Nego" : roll < 60 ? "Deal" : roll < 68 ? "Deny" : nullptr;
  }
  if (!press) {
    if (OfferCard()) return;
    press = "Nego";
  }
  ++moves_;
  // RecordEnd reads this flag later to tell the bot's denial from the dealer's, so each kind of
  // move has to set it.
  lastMoveWasDeny_ = std::string_view(press) == "Deny";
  ClickIfShown(press);
}

}  // namespace game
