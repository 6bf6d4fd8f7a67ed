/*
 * On each enable, shows one of two panel variants by stage number, puts the opposite side's
 * picture on it and starts the decline button's delay. Both ways to claim, the direct button and
 * the completed ad, end in Grant, which has the card manager credit the cards. The granted_ flag,
 * cleared on enable, keeps a second press or completion from crediting again.
 */
#include "game/cards/other_side_bonus.h"

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "game/cards/card_manager.h"
#include "game/cards/decline_delay.h"
#include "game/shell/ad_mob.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"
#include "game/stage/track_contact.h"

namespace game {

namespace {

// The opposite side's level-3 picture (combined levels: angel 3, devil 6).
constexpr int kAngelTopPicture = 3;
constexpr int kDevilTopPicture = 6;

}  // namespace

void OtherSideBonus::OnEnable() {
  granted_ = false;
  const GameManager* gm = GameManager::Instance();
  // Without a game manager the panel counts as stage 0 and shows the variant that needs no ad.
  const bool firstStage = !gm || gm->StageNum == 0;
  engine::GameObject* variant = ChildAt(gameObject(), firstStage ? kTutorialPanel : kAdPanel);
  if (engine::GameObject* other = ChildAt(gameObject(), firstStage ? kAdPanel : kTutorialPanel)) other->SetActive(false);
  currentPanel = variant;
  img = nullptr;
  if (variant) {
    variant->SetActive(true);
    if (engine::GameObject* picture = ChildAt(*variant, kPictureChild)) img = picture->GetComponent<engine::RawImage>();
  }
  if (!img) {
    engine::Debug::LogWarning(
        fmt::format("OtherSideBonus \"{}\": no card image on child {} of the variant", gameObject().name(), kPictureChild));
  }

  const Player* character = Player::Instance();
  const CardManager* cards = CardManager::Instance();
  // With currentSide true the lookup gets picture 6, with false picture 3. If a manager or the
  // player is absent, the image keeps the texture it had.
  if (engine::RawImage* image = img.get(); image && gm && character && cards)
    image->texture = cards->CollectionSearchSprite_AngelDevil(gm->imageNum,
                                                              character->currentSide ? kDevilTopPicture : kAngelTopPicture);
  StartCoroutine(RevealDeclineButton(noThanksBtn));
}

void OtherSideBonus::HashState(engine::StateHasher& h) const { h.Add(granted_); }

void OtherSideBonus::RequestUnlockOtherSide() {
  ADMob* ads = ADMob::Instance();
  if (!ads) {
    engine::Debug::LogWarning("OtherSideBonus: no advertisement manager; the bonus is not offered");
    return;
  }
  // Bound to this panel: an ad that completes after the scene is gone grants nothing.
  ads->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(this, &OtherSideBonus::GainOtherSideReward));
  // Shown after the handler is registered, so the completion finds it in place.
  ads->ShowRewardedAd();
}

void OtherSideBonus::GainOtherSideReward() { Grant(); }

void OtherSideBonus::UnlockOtherSide_Tutorial() { Grant(); }

void OtherSideBonus::Grant() {
  if (granted_) return;
  CardManager* cards = CardManager::Instance();
  if (!cards) {
    engine::Debug::LogWarning("OtherSideBonus: no card manager; the bonus is not granted");
    return;
  }
  // Set only once the card manager is found, so a failed try leaves the bonus claimable.
  granted_ = true;
  cards->GainOtherSide();
}

}  // namespace game
