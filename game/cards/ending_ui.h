#pragma once
// The two stage-end panels. On the completed-run panel (isComplete) it credits the cards the run
// earned and shows the card of the level reached; the claim button then leads to the card-pack
// progress panel, or to the other-side bonus after a fully evolved run. On the failed-run panel it
// shows the card the character had when it lost, holds the decline button back for a moment, and
// offers a rewarded ad that skips the stage with a row of cards, one that restarts it, or a plain
// restart.
//
// Panel structure: rewardImg carries the RawImage that shows the card.
#include "engine/core/world.h"
#include "engine/ui/raw_image.h"

namespace game {

class CardManager;
class GameManager;
class Player;

class EndingUI : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> rewardImg;
  /// The card's frame; shown as designed.
  engine::Ref<engine::GameObject> frameImg;
  /// The failed-run panel's decline button.
  engine::Ref<engine::GameObject> noThanksBtn;
  /// True on the completed-run panel, false on the failed-run panel.
  bool isComplete = false;
  engine::Ref<engine::GameObject> cardpackPanel;
  engine::Ref<engine::GameObject> otherSidePanel;

  void OnEnable() override;

  /// Completed run: on to the card-pack progress panel below side level 3, else to the other-side
  /// bonus; this panel closes.
  void NextProcess();
  /// Ends the stage without a card pack: the game manager's Continue.
  void Continue();
  /// Failed run: a rewarded ad that restarts the stage.
  void restart();
  void GainRestartGameReward();
  /// Failed run: restarts the stage without an ad.
  void RestartLevel();
  /// Failed run: a rewarded ad that skips the stage with a row of cards.
  void RequestEpicCard();
  void GainFailedReward();

 
  void OnDestroy() override;

 private:
  /// The ad this panel made way for ended with no reward: the stage screen comes back.
  void OnAdEndedWithoutReward();
  bool waitingForAd_ = false;
  bool listening_ = false;
  void CreditRun(const GameManager& gm, const Player& character, CardManager& cards) const;
  void ShowRunCard(const GameManager& gm, const Player& character, const CardManager& cards);
  void AskForReward(void (EndingUI::*grant)());

  engine::Ref<engine::RawImage> img;
};

}  // namespace game
