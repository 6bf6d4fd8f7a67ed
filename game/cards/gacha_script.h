#pragma once
// The card-pack screen (on the pack canvas). Opening it moves the camera to the pack's pose,
// clones the pack model, draws its three cards at once and credits and saves them; the player
// then opens the pack and reveals the cards one by one. After the third card the summary (when
// the screen has one) shows the three together, and its button leaves; without a summary the
// third card leaves at once. Leaving: a pack from the card-pack button replays the stage, the
// first pack from the progress panel offers a second pack for a rewarded ad, and the pack after
// that ends the stage.
//
// A card the player did not own before the pack is new; a copy drawn twice in one pack is new
// the first time only. Each slot's PackCardLook, if it has one, shows the card's shimmer and badge.
//
// Pack model structure: an Animator with the flags "Open", "Appear2" and "Appear3" on its root;
// child 3 holds the card slots, and its children 2, 3 and 4 each hold one card as child 0 (a
// MeshRenderer whose first material shows the picture) and the card's frame as child 6.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "game/cards/card_draw.h"

namespace game {

class PackSummary;

class GachaScript : public engine::Behaviour {
 public:
  static constexpr int kCardsPerPack = 3;
  static constexpr float kCameraFieldOfView = 60.0f;
  /// The opening animation's length, in real time.
  static constexpr float kOpenSeconds = 5.0f;
  /// The pause between two reveals, in game time.
  static constexpr float kClaimDelaySeconds = 2.0f;

  /// The pack was earned with the card-pack button (set by CardPackButtonPanel).
  bool _isCardPackButton = false;
  engine::PrefabPtr CardPack;
  engine::Ref<engine::GameObject> CardPackSpawnPos;
  engine::Ref<engine::GameObject> openBtn;
  engine::Ref<engine::GameObject> claimBtn;
  /// The offer of a second pack for a rewarded ad.
  engine::Ref<engine::GameObject> RewardPanel;
  engine::Ref<engine::GameObject> CamPos;
  /// The current pack's three card objects.
  std::vector<engine::Ref<engine::GameObject>> Cards;
  /// The three cards together after the last reveal (optional).
  engine::Ref<PackSummary> summary;

  void OnEnable() override;
  /// The screen closing takes its 3-D pack with it, finished or not.
  void OnDisable() override;
  void HashState(engine::StateHasher& h) const override;

  void ClickOpenCardPack();
  void ClickClaim();
  /// The summary's button: the pack screen leaves as the third card would have.
  void ClickSummaryDone();
  /// The second-pack offer's watch button.
  void GetReward();
  /// The second pack: the screen starts again with a new pack and the offer closes.
  void GainCardPackReward();

  /// The current pack clone (null between packs).
  engine::GameObject* currentPack() const { return cardPack.get(); }
  int claims() const { return claimCount; }
  int offersShown() const { return appearCount; }
  /// The cards of the last pack drawn, in slot order.
  const std::vector<PackCard>& drawnCards() const { return drawn_; }

 private:
  void PreparePack();
  /// Draws, shows, credits and saves the three cards.
  void ShuffleCard();
  void LeavePack();
  engine::Routine OpenPack();
  engine::Routine ClaimDelay();

  engine::Ref<engine::GameObject> cardPack;
  engine::Ref<engine::Animator> cardPackAnim;
  int claimCount = 0;
  int appearCount = 0;
  std::vector<PackCard> drawn_;
  bool summaryOpen_ = false;
};

}  // namespace game
