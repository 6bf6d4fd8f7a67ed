/*
 * Settles the stage number in Awake from the save and any pending replay, and gives the track
 * factory a callback that reads it back. Start derives the picture number from that stage, while
 * FixedUpdate turns the player's side and level into a card picture. Continue ends the stage and
 * writes progress before it loads the next scene, so that the next Awake reads the new values.
 * Managers reached through references or lookups may be absent, and the step that needs them is
 * then skipped.
 */
#include "game/shell/game_settings.h"
#include "game/shell/scene_loader.h"
#include "game/stage/game_manager.h"

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "game/cards/card_manager.h"
#include "game/cards/save_keys.h"
#include "game/running/track_factory.h"
#include "game/shell/ad_mob.h"
#include "game/shell/game_services.h"
#include "game/stage/player.h"
#include "game/stage/stage_replay.h"
#include "game/stage/ui_manager.h"
#include "game/util/yield_instruction_cache.h"
#include "platform/save/save_store.h"

namespace game {

namespace {

// `value` is both fallback and result: a failed load leaves it untouched, so the field keeps what
// it held before and the log names that value.
template <class T>
void LoadInto(platform::SaveStore& store, std::string_view key, T& value) {
  if (auto loaded = store.Load<T>(key)) value = loaded.value();
  else engine::Debug::LogError(fmt::format("GameManager: \"{}\" could not be read ({}); {} is used", key, loaded.error(), value));
}

}  // namespace

// The order decides which stage wins: the saved number is loaded first, then a replay overrides it
// in memory only. With 7 saved and TmpStageNum 3, stage 3 is played while the save still holds 7,
// which is how the player returns to it afterwards.
void GameManager::Awake() {
  world().application.targetFrameRate = 60;
  if (!instance_) instance_ = this;
  else world().Destroy(&gameObject());

  if (platform::SaveStore* store = GameServices::SaveOf(world())) {
    if (store->KeyExists(save_keys::kStageNum)) {
      LoadInto(*store, save_keys::kStageNum, StageNum);
      // The card lists themselves are read (and a damaged one kept aside) by the card manager.
      if (store->KeyExists(save_keys::kTmpStageNum)) LoadInto(*store, save_keys::kTmpStageNum, TmpStageNum);
    } else {
      // The stage key marks an existing save. Without it the defaults and both card lists are
      // written now, so the next launch takes the loading branch.
      store->Save(save_keys::kStageNum, StageNum);
      if (CardManager* cards = cardManager.get()) {
        cards->SaveCardDBs();
        cards->SaveOpponentCardDBs();
      }
    }
    if (store->KeyExists(save_keys::kIsTradeUI)) LoadInto(*store, save_keys::kIsTradeUI, isTradeUI);
    else store->Save(save_keys::kIsTradeUI, 0);
  }
  if (TmpStageNum != 0) {
    // A nonzero TmpStageNum takes precedence, and a pending first-stage replay is then not looked
    // at.
    StageNum = TmpStageNum;
  } else if (instance_.get() == this && FirstStageReplayPending(world())) {
    StageNum = 0;
    replayingFirstStage_ = true;
  }

  // A second manager is on its way out: handing the factory its stage would leave the factory
  // asking a destroyed manager for the stage at the next rebuild.
  if (instance_.get() == this && world().sceneManager.GetActiveScene().name == kGameSceneName) {
    if (TrackFactory* factory = trackFactory.get()) {
      // The factory may call back long after Awake, so the lambda holds a reference it can test
      // instead of a bare `this`, and reads StageNum at call time instead of a copy taken here.
      engine::Ref<GameManager> self = this;
      factory->InitTrackFactory([self] {
        GameManager* gm = self.get();
        return gm ? gm->StageNum : 0;
      });
    } else {
      engine::Debug::LogWarning("GameManager: no track factory; the stage is not built");
    }
  }
}

void GameManager::Start() {
  const CardManager* cards = cardManager.get();
  const int n = cards ? static_cast<int>(cards->girlTextures.size()) : 0;
  // The n == 0 test keeps the modulo from dividing by zero. With 5 texture sets, stage 4 keeps
  // picture 4 and stage 7 wraps to 2.
  imageNum = (n == 0 || StageNum < n) ? StageNum : StageNum % n;

  platform::SaveStore* store = GameServices::SaveOf(world());
  if (store && store->KeyExists(save_keys::kIsCardPackOpened)) {
    LoadInto(*store, save_keys::kIsCardPackOpened, isCardPackOpened);
    UIManager* ui = UIManager::Instance();
    if (ui && isCardPackOpened) SetShown(ui->CardPackButton, false);
    else if (ui && StageNum >= 3) SetShown(ui->CardPackButton, true);
  }
}

void GameManager::StartAfterLoad() { StartCoroutine(AfterLoad()); }

// Resumes at the end of the frame, so the canvas and button are shown after that frame's updates.
// The UI manager is looked up only then.
engine::Routine GameManager::AfterLoad() {
  co_await YieldInstructionCache::WaitForEndOfFrame;
  if (UIManager* ui = UIManager::Instance()) SetShown(ui->canvas, true);
  ShowCardPackButtonByStage();
}

void GameManager::ShowCardPackButtonByStage() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (isCardPackOpened) SetShown(ui->CardPackButton, false);
  else if (StageNum > 2) SetShown(ui->CardPackButton, true);
}

// Runs every physics step, so a change of side or level shows without any notification. A step
// that finds no picture leaves the previous one in place.
void GameManager::FixedUpdate() {
  Player* character = player.get();
  CardManager* cards = cardManager.get();
  if (!character || !cards) return;
  engine::TexturePtr picture;
  if (isActualImage) {
    picture = cards->CollectionSearchSprite_ActualImg(StageNum, character->currentSide);
  } else if (character->sideLevel == 0) {
    picture = cards->CollectionSearchSprite_AngelDevil(StageNum, 0);
  } else if (character->sideLevel <= Player::kTopLevel) {
    // Level 0 has one picture shared by both sides. Above it, angel levels use their own number
    // and devil levels follow 3 later: level 2 is picture 2 for an angel and 5 for a devil.
    const int level = character->currentSide ? character->sideLevel : character->sideLevel + 3;
    picture = cards->CollectionSearchSprite_AngelDevil(StageNum, level);
  }
  if (picture) SetCardPicture(character->gameObject(), picture);
}

void GameManager::StartNewStage() { SceneLoader::Load(world(), kGameSceneName); }

void GameManager::CardPackButton() {
  ADMob* ads = ADMob::Instance();
  if (!ads) {
    engine::Debug::LogWarning("GameManager: no advertisement manager; the card pack is not offered");
    return;
  }
  // The handler is registered before the ad is shown, so it is in place when the ad completes.
  // Nothing is granted here.
  ads->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(this, &GameManager::GainCardPackReward));
  ads->ShowRewardedAd();
}

// The flag is set and saved even without a UI manager, so the opened pack is remembered after a
// restart. CommonSaves resets the saved flag when the stage is finished.
void GameManager::GainCardPackReward() {
  if (UIManager* ui = UIManager::Instance()) {
    SetShown(ui->CardPackButtonPannel, true);
    SetShown(ui->CardPackButton, false);
  }
  isCardPackOpened = true;
  if (platform::SaveStore* store = GameServices::SaveOf(world())) store->Save(save_keys::kIsCardPackOpened, true);
}

engine::MaterialPtr GameManager::GetSkyBoxMat(bool _side) const {
  const std::size_t index = _side ? 0 : 1;
  // A list too short for the side yields null, which callers must expect.
  return index < skyBoxes.size() ? skyBoxes[index] : nullptr;
}

void GameManager::Haptic(int _hapticPower) {
  // Checked before the player's setting, so a bad strength is logged even with haptics off. The
  // size is cast before 1 is subtracted, so an empty list prints -1 instead of a wrapped unsigned
  // number.
  if (_hapticPower < 0 || _hapticPower >= static_cast<int>(hapticType.size())) {
    engine::Debug::LogError(fmt::format("GameManager.Haptic: strength {} is out of range 0..{}", _hapticPower,
                                        static_cast<int>(hapticType.size()) - 1));
    return;
  }
  if (!GameSettings::Of(world()).values().haptics) return;  // the player switched haptics off
  GameServices* services = GameServices::Find(world());
  if (services && services->devices().haptics) services->devices().haptics->Impact(hapticType[_hapticPower]);
}

void GameManager::CommonSaves() {
  if (CardManager* cards = cardManager.get()) {
    cards->SaveCardDBs();
    cards->SaveAngelCardDBs();
    cards->SaveDevilCardDBs();
  }
  if (platform::SaveStore* store = GameServices::SaveOf(world())) store->Save(save_keys::kIsCardPackOpened, false);
  if (UIManager* ui = UIManager::Instance()) SetShown(ui->canvas, false);
}

// A replay leaves the saved stage alone; otherwise the number is raised and saved before the load.
// Finishing stage 0 gives 1 and opens the trade scene, finishing stage 4 gives 5 and reloads the
// game scene.
void GameManager::Continue() {
  platform::SaveStore* store = GameServices::SaveOf(world());
  if (IsReplay()) {
    ClearReplay();
    CommonSaves();
    SceneLoader::Load(world(), kGameSceneName);
  } else {
    ++StageNum;
    if (store) store->Save(save_keys::kStageNum, StageNum);
    CommonSaves();
    if (StageNum == 1) {
      engine::Debug::Log("trade");
      SceneLoader::Load(world(), kTradeSceneName);
    } else {
      engine::Debug::Log("again");
      SceneLoader::Load(world(), kGameSceneName);
    }
  }
  if (ADMob* ads = ADMob::Instance()) ads->ShowInterstitialAd();
}

// Clears both replay markers, after which IsReplay is false; Continue therefore tests it first.
void GameManager::ClearReplay() {
  TmpStageNum = 0;
  if (replayingFirstStage_) EndFirstStageReplay(world());
  replayingFirstStage_ = false;
  if (platform::SaveStore* store = GameServices::SaveOf(world())) store->Save(save_keys::kTmpStageNum, 0);
}

void GameManager::OnDestroy() {
  // A duplicate destroyed by Awake must not unregister the live manager.
  if (instance_.get() == this) instance_ = nullptr;
}

void GameManager::HashState(engine::StateHasher& h) const {
  h.Add(StageNum);
  h.Add(TmpStageNum);
  h.Add(imageNum);
  h.Add(isTradeUI);
  h.Add(isActualImage);
  h.Add(isCardPackOpened);
}

}  // namespace game
