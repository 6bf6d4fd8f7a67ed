#pragma once
// A small stage for the gates' and pickups' tests: a game manager with the two skies and a track
// factory whose object parent holds what the tests build, local haptics (and, when asked, the
// local ad network with the real ad manager), and the character: Player with thresholds
// 10, 20, 30, 40, 50, an animator with the "Evolution" and "Jump" flags, its particle effects,
// and a collider child tagged "Player" on a kinematic body. The tests move the character into
// the trigger objects they build.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/running/track_factory.h"
#include "game/shell/ad_mob.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"
#include "platform/ads/local_ad_network.h"
#include "platform/haptics/local_haptics.h"
#include "tests/support/headless_world.h"

namespace testing_support {

struct StageOptions {
  int stage = 0;
  /// The side the stage's track is laid out for.
  bool basicSide = true;
  /// Boots the ad manager on a synchronous local ad network.
  bool withAds = false;
};

class StageRig {
 public:
  explicit StageRig(StageOptions options = {});

  engine::World& world() { return w.world(); }
  engine::World* operator->() { return &w.world(); }

  /// A frame of the game; the ad network's clock moves on with it.
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  template <class Pred>
  bool StepUntil(Pred done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }

  /// An object with a 1 m trigger box at its own spot under the track object parent (or under
  /// `parent`), tagged `tag`. Build its components inside a World::BuildScope.
  engine::GameObject* Trigger(const std::string& name, const std::string& tag = "Untagged",
                              engine::GameObject* parent = nullptr);
  /// Moves the character onto `target` and runs until a physics step has seen the contact.
  void Touch(const engine::GameObject& target);
  /// Moves the character to `position` and runs two frames (at least one physics step).
  void MoveCharacter(engine::Vector3 position);
  /// Moves the character away from everything.
  void Leave();

  /// Sets the character as if it had chosen `chosen` and now stood at `value`.
  void SetSide(bool chosen, int value);

  bool Flag(const char* name) const { return player->anim->GetBool(name); }

  HeadlessWorld w;
  std::shared_ptr<platform::LocalHaptics> haptics = std::make_shared<platform::LocalHaptics>();
  std::shared_ptr<platform::LocalAdNetwork> network;
  engine::MaterialPtr angelSky = std::make_shared<engine::Material>("AngelSky");
  engine::MaterialPtr devilSky = std::make_shared<engine::Material>("DevilSky");
  game::GameManager* gm = nullptr;
  game::TrackFactory* factory = nullptr;
  engine::GameObject* trackObjects = nullptr;
  game::ADMob* ads = nullptr;
  game::Player* player = nullptr;
  engine::GameObject* body = nullptr;
  engine::ParticleSystem* goodParticle = nullptr;
  engine::ParticleSystem* badParticle = nullptr;

 private:
  int triggers_ = 0;
};

}  // namespace testing_support
