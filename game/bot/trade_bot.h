#pragma once
// The autoplay bot at the trading table. It plays through the same buttons a person presses:
// it offers cards from the scrolls (picking a tab, sometimes dragging the scroll first),
// negotiates, deals or denies by a seeded policy that looks at the balance, now and then buys the
// scam card with a rewarded ad, and leaves through the ending panel (looking at a won card up
// close first, once in a while). It lives across scene loads; with a number of trades to play it
// reopens the table from the stage screen and quits once that many trades have ended.
#include <cstdint>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

class TradeBot : public engine::Behaviour {
 public:
  /// 0: the stage bot decides when the program ends; otherwise it quits once this many trades
  /// have ended and the last one has led back to the run.
  int tradesToPlay = 0;
  /// Whether it buys the scam card with an ad: always, never, or by a roll per trade.
  enum class AdPolicy { Always, Never, Random };
  AdPolicy adPolicy = AdPolicy::Random;
  /// Real seconds it looks at the table before each move, and at an ending panel.
  float thinkingSeconds = 0.6f;
  float panelReadingSeconds = 1.5f;

  struct Tally {
    int trades = 0;
    int deals = 0;
    int playerDenials = 0;
    int dealerDenials = 0;
    int playerScams = 0;
    int dealerScams = 0;
    int cardsWon = 0;
    int cardsOffered = 0;
    /// Cards seen lying off the table top (fallen through or flown off) between moves.
    int cardsOffTable = 0;
  };
  const Tally& tally() const { return tally_; }

  static TradeBot* Spawn(engine::World& world, std::uint64_t seed);
  static TradeBot* Instance() { return instance_.get(); }
  /// The trade bot plays this frame (the stage bot keeps its hands off): at the table, and on
  /// the stage screen while it is about to open the table again.
  static bool TakesOver(engine::World& world);

  void Update() override;
  void OnDestroy() override;

 private:
  enum class Phase { Playing, Ended, Leaving };

  void StartTable();
  void PlayMove();
  bool OfferCard();
  bool ClickIfShown(const char* name);
  bool ClickObject(engine::GameObject& go);
  bool IsPressable(const char* name) const;
  bool Thinking(float seconds);
  void RecordEnd(bool deal);
  void PressReturnToTable();
  bool WantsTable() const;
  /// Counts (and reports) the cards thrown that do not rest on the table top.
  void CheckCardsOnTable();

  engine::Random random_;
  Phase phase_ = Phase::Playing;
  int sceneHandle_ = 0;
  double since_ = -1;
  engine::Vector2 pendingUp_;
  bool hasPendingUp_ = false;
  int dragFrames_ = 0;
  engine::Vector2 dragAt_;
  int moves_ = 0;
  bool triedScam_ = false;
  bool looked_ = false;
  bool wasAtTable_ = false;
  bool lastMoveWasDeny_ = false;
  double scamAskedAt_ = -1;
  unsigned emptyScrolls_ = 0;  // bit per scroll seen without a card this trade
  Tally tally_;
  static inline engine::Ref<TradeBot> instance_;
};

}  // namespace game
