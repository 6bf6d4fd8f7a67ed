#pragma once
// What the player sees of an evolution besides its particles and chime: the card turns away
// showing its old picture and comes back round with the new one, the game slows for a moment
// and the stage screen stamps "LEVEL N". It plays for a level gained during the run only: not
// in the finish, not once the run is lost, not behind a stage-end panel or an ad (the effect's
// particles and sound still play there). A return to the chosen side at level 0 turns the card
// without the slow motion and the stamp. Sits on the character next to its `Player` and watches
// its evolutions; `card` is the card frame that turns and `oldFace` a face just in front of
// the picture that shows the previous picture during the first half of the turn.
#include "engine/core/world.h"
#include "engine/render/texture.h"

namespace game {

class Player;

class EvolutionShow : public engine::Behaviour {
 public:
  static constexpr float kTurnAwaySeconds = 0.16f;
  static constexpr float kTurnBackSeconds = 0.26f;

  engine::Ref<engine::GameObject> card;
  engine::Ref<engine::GameObject> oldFace;

  bool turning() const { return turnAge_ >= 0; }
  /// The card's turn about its upright axis now, in degrees (0 facing the camera).
  float cardAngle() const { return angle_; }
  /// Shows that played in full (slow motion and stamp), for tests.
  int shows() const { return shows_; }

  void Start() override;
  void LateUpdate() override;

 private:
  bool ShowsNow(const Player& player) const;
  void Play(const Player& player);
  void Turn(float deltaTime);
  engine::TexturePtr Picture() const;

  int seenEvolutions_ = 0;
  float turnAge_ = -1;
  float angle_ = 0;
  int shows_ = 0;
  engine::TexturePtr lastPicture_;
};

}  // namespace game
