#pragma once
// The running character. It rides on the runner and owns the stage's central rule: a signed
// side value that gates, items and pads move. Its size sets the level on the current side;
// below zero the character stands on the side opposite to the one chosen at the start gate,
// and overflowing that opposite side at its top level loses the run. At the finish the same
// object breaks the numbered walls.
//
// Object structure (built by the game scene): child 0 is the collider tagged "Player"; the card
// picture element is child 0 of child 4 of child 1; child 2 is hidden at the finish.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace game {

class SideGauge;
class ValueIndicator;

class Player : public engine::Behaviour {
 public:
  /// Levels 0..3 come from the side value; 4 is the side's actual image.
  static constexpr int kTopLevel = 3;
  static constexpr int kActualImageLevel = 4;
  /// Walls a rush can break at most.
  static constexpr int kMaxFinishWalls = 20;
  /// A pad moves the side value by this much per tick, once a second.
  static constexpr int kPadTickValue = 5;

  /// The live character, or null once it is gone. The character registers itself on creation.
  static Player* Instance() { return instance_.get(); }

  /// The runner advances only while this is true.
  bool IsStart = true;

  bool IsRush = false;
  bool isSideSelected = false;
  bool choicedSide = false;
  bool currentSide = false;
  int sideValue = 0;
  int sideGaugeValue = 0;
  int sideLevel = 0;
  int prevLv = 0;
  /// Level thresholds: entry k is the amount needed to pass level k. Entry 4 only sizes the
  /// gauge while the actual image (level 4) is shown.
  std::vector<int> sideExp;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::AudioSource> audio;
  engine::AudioClipPtr moneySound;
  engine::AudioClipPtr upSound;
  engine::AudioClipPtr downSound;
  engine::AudioClipPtr ClapSound;
  engine::Ref<engine::ParticleSystem> evoParticle;
  engine::Ref<engine::ParticleSystem> badParticle;
  engine::Ref<engine::ParticleSystem> goodParticle;
  engine::Ref<SideGauge> _sideGauge;
  engine::Ref<ValueIndicator> _valIndicator;
  int finishWallHitCount = 0;
  int finishValue = 0;
  bool isOnPad = false;
  bool isPadCurrect = false;
  bool padSide = false;
  float padTimer = 0;

  void StartTouch() { IsStart = true; }
  void Move_Start();
  void Move_End();

  /// Adds `_value` to the side value; `_side` is the side of the object that gave it and only
  /// picks the value indicator's display.
  void AddSideValue(int _value, bool _side);
  /// The boost gate's reward: level 3 of the chosen side with a full gauge.
  void BoostCharacter();
  /// The actual-image gate's reward.
  void ActiveActualImg();
  engine::Routine Evolution();
  engine::Routine GameOver();
  void CalculateFinishValue() { finishValue = sideValue; }

  /// Times the evolution effect and the lost-run sequence have started (for tests and the bot).
  int evolutionCount() const { return evolutionCount_; }
  int gameOverCount() const { return gameOverCount_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void HashState(engine::StateHasher& h) const override;

 private:
  void CalculateLevel();
  void RefreshGauge();
  void HitFinishWall(engine::GameObject& wall);
  void StopRunner();

  int evolutionCount_ = 0;
  int gameOverCount_ = 0;
  static inline engine::Ref<Player> instance_;
};

/// The element that shows the character's card picture (child 0 of child 4 of child 1), or null.
engine::GameObject* CardPictureElement(engine::GameObject& character);
/// Shows `texture` on the card picture element of `character` (nothing without the element).
void SetCardPicture(engine::GameObject& character, const engine::TexturePtr& texture);

}  // namespace game
