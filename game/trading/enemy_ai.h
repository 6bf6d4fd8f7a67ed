#pragma once
// The trading table's computer opponent. After every move of the player (and once when the
// scene starts) the table runs one turn, Idle: it looks at the balance B = enemyCost - playerCost
// and answers.
//
//   both sums 0            throw a card
//   B <= -1, Nego pending  two in three deal, one in three throw a card; the Nego is answered
//   B <= -4                smile, then deal (negotiate if the player has nothing on the table)
//   -3 <= B <= -1          deal (same)
//   0 <= B <= 4            a third each: negotiate, throw a card, deal
//   B == 5, B >= 6         negotiate, losing patience (angry faces from 6 on); after four such
//                          turns: three in five deny (or, with its scam card on the table, think
//                          again), one throws a card, one deals
//
// Every wait is in real time. A turn hands the table back (clears isPlayingAnim) when it ends,
// except when it completed a deal. Each step re-reads the table: if the scene is gone, the turn
// simply stops.
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

class TradeManager;

class EnemyAI : public engine::Behaviour {
 public:
  /// Flags "isNego", "isDeny", "isDeal".
  engine::Ref<engine::Animator> EnemyArm;
  /// 0 Deny, 1 Nego, 2 Deal; flag "Push".
  std::array<engine::Ref<engine::Animator>, 3> EnemyButtons;
  /// The balance at the last turn.
  int costPercent = 0;
  engine::Ref<engine::GameObject> ThrowPoint;
  engine::Ref<engine::GameObject> GroundPoint;
  engine::Ref<engine::GameObject> Card;
  int endureCount = 0;
  std::array<engine::Ref<engine::GameObject>, 3> AngryEmoji;
  std::array<engine::Ref<engine::GameObject>, 3> SmileEmoji;
  engine::Ref<engine::GameObject> ScamCard;
  bool isScamUsed = false;

  /// One turn.
  engine::Routine Idle();
  /// Throws a card (now and then its scam card instead).
  engine::Routine SpawnCard();
  engine::Routine PlayNego();
  engine::Routine PlayDeny();
  engine::Routine PlayDeal();
  engine::Routine ShowSmile();
  engine::Routine ShowAngry();

  /// The table's draws come from the world's seeded random numbers.
  engine::Random& random() { return world().random; }

  void HashState(engine::StateHasher& h) const override;

 private:
  engine::Routine Answer();
  engine::Routine PressButton(const char* log, const char* armFlag, int button);
  void HandBack();
};

/// Shows three faces one after another, then hides them (real time): 0.2 s after each shown,
/// 0.05 s between the hidden ones. Used by the opponent and by the reveal of a scam.
engine::Routine PlayFaces(std::array<engine::Ref<engine::GameObject>, 3> faces);

}  // namespace game
