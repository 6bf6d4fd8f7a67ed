#pragma once
// The trading table's controller: the state of one trade (the two sums of card costs, the cards
// on the table, whose move is playing, who stands on Deal, the scam flags) and the player's moves
// (Deal, Nego, Deny, the scroll tabs, the scam card). The opponent (EnemyAI) answers every move;
// when both sides stand on Deal, EndOfTrade turns the table, reveals any scam card, credits the
// opponent's cards to the player's records and saves them.
//
// A trade ends once: with a deal (EndOfTrade) or a denial (either side's Deny). After either, the
// table takes no more moves, so nothing pressed behind an ending panel credits or saves.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "game/trading/trading_card.h"

namespace game {

class CardManager;
class EnemyAI;

class TradeManager : public engine::Behaviour {
 public:
  /// Where the revealed scam cards are shown before they are thrown back (world positions the
  /// scene's camera frames).
  static constexpr engine::Vector3 kPlayerScamRevealPoint{0, -23.55f, 4};
  static constexpr engine::Vector3 kEnemyScamRevealPoint{0, -14.21f, -5.83f};
  /// The opponent's scam card adds this to its sum.
  static constexpr int kEnemyScamCost = 20;

  /// The live table, or null once it has been destroyed.
  static TradeManager* Instance() { return instance_.get(); }

  engine::Ref<CardManager> cardManager;
  int playerCost = 0;
  int enemyCost = 0;
  std::vector<TradingCard> PlayerTradingCard;
  std::vector<TradingCard> OpponentTradingCard;
  std::vector<engine::Ref<engine::GameObject>> EnemyCards;
  engine::Ref<engine::GameObject> Table;
  bool isPlayingAnim = false;
  engine::Ref<EnemyAI> enemy;
  bool playerDeal = false;
  bool enemyDeal = false;
  bool isNego = false;
  /// The template of the player's scam card; once the scam is thrown, the thrown card.
  engine::Ref<engine::GameObject> ScamCard;
  engine::Ref<engine::GameObject> EnemyScamCard;
  engine::Ref<engine::GameObject> ThrowPoint;
  engine::Ref<engine::GameObject> GroundPoint;
  bool isPlayerScam = false;
  /// true: the opponent's scam card is on the table (it then never throws another, never denies).
  /// The trading scene starts it false so the opponent may scam.
  bool isEnemyScam = true;
  engine::Ref<EnemyAI> enemyAI;
  engine::Ref<engine::GameObject> EndingUI;
  int StageNum = 0;
  int isTradeUI = 0;
  engine::Ref<engine::GameObject> OneStarScroll;
  engine::Ref<engine::GameObject> TwoStarScroll;
  engine::Ref<engine::GameObject> ThreeStarScroll;
  engine::Ref<engine::GameObject> EpicScroll;
  engine::Ref<engine::GameObject> scamBtn;

  // --- the player's moves (the buttons named "Deal", "Nego" and "Deny" pass their animators) --
  void Deal(engine::Animator* button);
  void Nego(engine::Animator* button);
  void Deny(engine::Animator* button);
  /// The scroll tabs: show one scroll, hide the others, point the scam button at it.
  void Normal();
  void Rare();
  void SuperRare();
  void Epic();
  /// The scam's rewarded ad paid out: throws the player's scam card.
  void ThrowScam();
  /// Back to the run.
  void GoRun();

  /// Starts the opponent's turn.
  void StartEnemyTurn();
  /// Starts the completion of the deal (once per trade; later calls are ignored).
  void BeginEndOfTrade();
  engine::Routine EndOfTrade();
  /// Shows the trade-ending panel of a denial; the trade is over.
  void ShowDenialPanel();

  /// A deal completed or either side denied: no move is taken any more.
  bool tradeEnded() const { return tradeEnded_; }
  /// The player's scam card was thrown (its ad paid out).
  bool playerScamThrown() const { return playerScamThrown_; }
  /// EndOfTrade has saved the cards won.
  bool dealSaved() const { return dealSaved_; }
  /// Whether a move of the player may be taken now.
  bool TakesMoves() const { return !isPlayingAnim && !tradeEnded_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  void ShowScroll(const engine::Ref<engine::GameObject>& shown);
  engine::Routine DenyRoutine();
  engine::Routine TurnTable();
  engine::Routine RevealPlayerScam(engine::GameObject& card);
  engine::Routine RevealEnemyScam(engine::GameObject& card);
  engine::Routine MoveTo(engine::Ref<engine::GameObject> card, engine::Vector3 point);
  engine::Routine Flip(engine::Ref<engine::GameObject> card, bool logAngles);
  void CreditOpponentCards();
  void SaveCards();

  bool tradeEnded_ = false;
  bool endOfTradeStarted_ = false;
  bool playerScamThrown_ = false;
  bool dealSaved_ = false;
  /// The template kept aside once ScamCard names the thrown card.
  engine::Ref<engine::GameObject> scamTemplate_;
  static inline engine::Ref<TradeManager> instance_;
};

}  // namespace game
