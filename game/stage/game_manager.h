#pragma once
// The game scene's stage manager: reads the saved progress (stage, pending replay, trade flag,
// card-pack flag), has the track factory build the stage whenever the run is initialised, keeps
// the character's card picture in step with its side and level, offers the sky per side and the
// haptic impacts to the track objects, runs the card-pack button's rewarded ad and decides which
// scene follows a finished stage.
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "platform/haptics/haptics.h"

namespace game {

class CardManager;
class Player;
class TrackFactory;

class GameManager : public engine::Behaviour {
 public:
  /// Runs before the other stage objects so the stage number is known when they wake.
  static constexpr int kExecutionOrder = -900;

  static constexpr const char* kGameSceneName = "GameScene";
  static constexpr const char* kTradeSceneName = "TradeScene";

  /// The live game manager, or null.
  static GameManager* Instance() { return instance_.get(); }

  /// The stage a new game starts at (design value); replaced by the saved one or a replay.
  int StageNum = 0;
  engine::Ref<CardManager> cardManager;
  engine::Ref<Player> player;
  /// The stage chosen for a replay from the collection; 0: none pending.
  int TmpStageNum = 0;
  /// The stage girl's picture number: StageNum wrapped by the number of girl texture sets.
  int imageNum = 0;
  /// 1 once the trading table has been opened.
  int isTradeUI = 0;
  bool isActualImage = false;
  bool isCardPackOpened = false;
  engine::Ref<TrackFactory> trackFactory;
  engine::Ref<engine::GameObject> Confetties;
  /// Sky materials: 0 for the angel side, 1 for the devil side.
  std::vector<engine::MaterialPtr> skyBoxes;
  std::vector<platform::HapticImpact> hapticType{platform::HapticImpact::Light, platform::HapticImpact::Medium,
                                                  platform::HapticImpact::Heavy};

  void StartAfterLoad();
  void StartNewStage();
  void CardPackButton();
  void GainCardPackReward();
  engine::MaterialPtr GetSkyBoxMat(bool _side) const;
  /// 0 light, 1 medium, 2 heavy.
  void Haptic(int _hapticPower);
  void Continue();
  /// A replay is being played: a saved "TmpStageNum", or the first stage handed over by the
  /// collection (which "TmpStageNum" cannot say, 0 meaning none).
  bool IsReplay() const { return TmpStageNum != 0 || replayingFirstStage_; }
  /// Ends the replay: "TmpStageNum" saved as 0, so the next scene is on the player's own stage.
  void ClearReplay();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  engine::Routine AfterLoad();
  void CommonSaves();
  void ShowCardPackButtonByStage();

  bool replayingFirstStage_ = false;
  static inline engine::Ref<GameManager> instance_;
};

}  // namespace game
