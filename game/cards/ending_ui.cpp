#include "game/shell/scene_loader.h"
#include "game/cards/ending_ui.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "game/cards/card_credit.h"
#include "game/cards/card_manager.h"
#include "game/cards/decline_delay.h"
#include "game/cards/save_keys.h"
#include "game/shell/ad_mob.h"
#include "game/shell/game_services.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"
#include "game/stage/ui_manager.h"

namespace game {
namespace {

void ShowMainCanvas(bool shown) {
  if (UIManager* ui = UIManager::Instance()) SetShown(ui->canvas, shown);
}

// Combined level (basic 0, angel 1..3, devil 4..6) of a side level 1..3.
int SideLevelPicture(bool side, int level) { return (side ? 0 : 3) + level; }

}  // namespace

void EndingUI::OnEnable() {
  engine::GameObject* holder = rewardImg.get();
  img = holder ? holder->GetComponent<engine::RawImage>() : nullptr;
  if (!img) engine::Debug::LogWarning(fmt::format("EndingUI \"{}\": rewardImg has no image", gameObject().name()));

  const GameManager* gm = GameManager::Instance();
  const Player* character = Player::Instance();
  CardManager* cards = CardManager::Instance();
  if (gm && character && cards) {
    if (isComplete) CreditRun(*gm, *character, *cards);
    ShowRunCard(*gm, *character, *cards);
  } else {
    engine::Debug::LogWarning(fmt::format(
        "EndingUI \"{}\": no game manager, character or card manager; nothing is credited or shown",
        gameObject().name()));
  }
  if (!isComplete) StartCoroutine(RevealDeclineButton(noThanksBtn));
}

void EndingUI::CreditRun(const GameManager& gm, const Player& character, CardManager& cards) const {
  CardDB* basic = StageRecord(cards.cardDBs, save_keys::kCardDB, gm.StageNum);
  std::vector<CardDB>& sideList = character.currentSide ? cards.cardDBs_Angel : cards.cardDBs_Devil;
  const std::string_view sideName = character.currentSide ? save_keys::kCardDBsAngel : save_keys::kCardDBsDevil;
  CardDB* side = StageRecord(sideList, sideName, gm.StageNum);
  // One basic card and one card of every side level up to the one reached (4: the actual image).
  // Nothing is saved here: the next save of these lists (the stage's Continue) keeps them.
  for (int k = 0; k <= std::min(character.sideLevel, Player::kActualImageLevel); ++k) {
    if (k == 0 && basic) AddCopy(*basic, save_keys::kCardDB, 0);
    if (side) AddCopy(*side, sideName, k);
  }
}

void EndingUI::ShowRunCard(const GameManager& gm, const Player& character, const CardManager& cards) {
  engine::RawImage* image = img.get();
  if (!image) return;
  const int level = character.sideLevel;
  if (gm.isActualImage || level > Player::kTopLevel) {
    // Level 4 is the actual image; its picture is not part of the side's evolution pictures.
    image->texture = cards.CollectionSearchSprite_ActualImg(gm.imageNum, character.currentSide);
  } else if (level <= 0) {
    image->texture = cards.CollectionSearchSprite_AngelDevil(gm.imageNum, 0);
  } else {
    image->texture = cards.CollectionSearchSprite_AngelDevil(gm.imageNum, SideLevelPicture(character.currentSide, level));
  }
}

void EndingUI::NextProcess() {
  const Player* character = Player::Instance();
  const bool fullyEvolved = character && character->sideLevel >= Player::kTopLevel;
  SetShown(fullyEvolved ? otherSidePanel : cardpackPanel, true);
  gameObject().SetActive(false);
}

void EndingUI::Continue() {
  // The stage end is the game manager's: the same saves, stage step and scene choice.
  if (GameManager* gm = GameManager::Instance()) gm->Continue();
  else engine::Debug::LogWarning("EndingUI.Continue: no game manager; the stage does not end");
}

void EndingUI::AskForReward(void (EndingUI::*grant)()) {
  ADMob* ads = ADMob::Instance();
  if (!ads) {
    engine::Debug::LogWarning("EndingUI: no advertisement manager; the reward is not offered");
    return;
  }
  // The screen makes way for the ad only when one will show: without an ad the callback never
  // runs, and a hidden canvas would leave the player on an empty screen with no way on.
  if (ads->IsRewardedAdLoaded()) {
    ShowMainCanvas(false);
    // Closed early or failed to open: no reward comes, so the screen comes back.
    waitingForAd_ = true;
    if (!listening_) {
      ads->OnRewardedAdEndedWithoutReward.AddMember(this, &EndingUI::OnAdEndedWithoutReward);
      listening_ = true;
    }
  }
  // Bound to this panel: an ad that completes after the scene is gone grants nothing.
  ads->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(this, grant));
  ads->ShowRewardedAd();
}

void EndingUI::OnAdEndedWithoutReward() {
  if (!waitingForAd_) return;
  waitingForAd_ = false;
  ShowMainCanvas(true);
}

void EndingUI::OnDestroy() {
  // The advertisement manager outlives the scene: leave its event list clean.
  if (ADMob* ads = ADMob::Instance(); ads && listening_)
    ads->OnRewardedAdEndedWithoutReward.RemoveMember(this, &EndingUI::OnAdEndedWithoutReward);
}

void EndingUI::restart() { AskForReward(&EndingUI::GainRestartGameReward); }

void EndingUI::GainRestartGameReward() {
  waitingForAd_ = false;
  ShowMainCanvas(true);
  if (GameManager* gm = GameManager::Instance()) gm->StartNewStage();
}

void EndingUI::RestartLevel() {
  ShowMainCanvas(false);
  SceneLoader::Load(world(), GameManager::kGameSceneName);
  if (ADMob* ads = ADMob::Instance()) ads->ShowInterstitialAd();
}

void EndingUI::RequestEpicCard() { AskForReward(&EndingUI::GainFailedReward); }

void EndingUI::GainFailedReward() {
  waitingForAd_ = false;
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    engine::Debug::LogWarning("EndingUI.GainFailedReward: no game manager; the stage is not skipped");
    return;
  }
  Player* character = Player::Instance();
  if (CardManager* cards = CardManager::Instance(); cards && character) {
    // The side picked at the start gate, even if the run ended on the other one.
    cards->GainCardsbySkipReward(character->choicedSide);
  } else {
    engine::Debug::LogWarning("EndingUI.GainFailedReward: no card manager or character; no cards are credited");
  }
  if (character) character->sideLevel = 0;

  platform::SaveStore* store = GameServices::SaveOf(world());
  if (gm->IsReplay()) {
    // A replayed stage is skipped back to the player's own stage, as its Continue would: stepping
    // the replayed number would overwrite the saved progress with an earlier stage.
    gm->ClearReplay();
    SceneLoader::Load(world(), GameManager::kGameSceneName);
    return;
  }
  ++gm->StageNum;
  if (store) store->Save(save_keys::kStageNum, gm->StageNum);
  SceneLoader::Load(world(), gm->StageNum == 1 ? GameManager::kTradeSceneName : GameManager::kGameSceneName);
}

}  // namespace game
