/*
 * Builds a small stage in a headless world and walks one character through it on behalf of the
 * tests. The constructor attaches the device services first, then creates the track, the game
 * manager, the optional ad manager and the character within one build scope. After that the tests
 * place trigger boxes with Trigger, and Touch and Leave both go through MoveCharacter, which sets
 * a position and steps frames so physics can notice it. Every frame stepped here also moves the ad
 * network's clock when there is one.
 */
#include "tests/game/stage/stage_rig.h"

#include <cmath>

#include "engine/anim/animator_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/content/ad_panels.h"
#include "game/running/track_database.h"
#include "game/shell/game_services.h"

namespace testing_support {

using namespace engine;
using namespace game;

namespace {

// Trigger boxes without a parent of their own line up at z = 0 from x = 10 onwards, so this spot
// touches none of them.
constexpr Vector3 kAway{0, 0, -100};

ParticleSystem* Effect(World& world, const char* name, Transform* parent) {
  GameObject* go = world.CreateGameObject(name, parent);
  go->SetActive(false);
  return go->AddComponent<ParticleSystem>();
}

}  // namespace

StageRig::StageRig(StageOptions options) {
  // The callback is static and outlives a rig, so one left by an earlier test would still be set
  // here.
  ADMob::OnRewardAdComplete = ADCompleteDelegate();
  World& world = w.world();
  platform::Services devices;
  devices.haptics = haptics;
  if (options.withAds) {
    platform::AdNetworkOptions adOptions;
    adOptions.mode = platform::ServiceMode::Synchronous;
    network = std::make_shared<platform::LocalAdNetwork>(adOptions);
    devices.ads = network;
    content::RegisterAdTemplates(world);
  }
  GameServices::Attach(world).set_devices(devices);

  World::BuildScope scope(world);
  GameObject* track = world.CreateGameObject("Track");
  trackObjects = world.CreateGameObject("TrackObjects", &track->transform());
  factory = track->AddComponent<TrackFactory>();
  auto db = std::make_shared<TrackDatabase>();
  // One entry per stage up to the current one: stage 3 gives four entries. A negative stage is
  // raised to 0, which keeps one entry in the list.
  db->trackBasicType.assign(static_cast<std::size_t>(std::max(options.stage, 0) + 1), options.basicSide);
  factory->trackDatabase = db;
  factory->trackObjectParent = trackObjects;

  gm = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
  gm->StageNum = options.stage;
  gm->trackFactory = factory;
  gm->skyBoxes = {angelSky, devilSky};

  if (options.withAds) ads = world.CreateGameObject("ADMob")->AddComponent<ADMob>();

  GameObject* character = world.CreateGameObject("Character");
  character->transform().set_position(kAway);
  body = world.CreateGameObject("Body", &character->transform());
  body->set_tag("Player");
  body->AddComponent<BoxCollider>()->set_isTrigger(true);
  body->AddComponent<Rigidbody>()->set_isKinematic(true);
  auto controller = std::make_shared<AnimatorController>("Character");
  controller->AddBool("Evolution").AddBool("Jump").AddState("Run").AddState("Ascension");
  auto* animator = character->AddComponent<Animator>();
  animator->set_controller(controller);
  goodParticle = Effect(world, "GoodParticle", &character->transform());
  badParticle = Effect(world, "BadParticle", &character->transform());
  player = character->AddComponent<Player>();
  player->sideExp = {10, 20, 30, 40, 50};
  player->anim = animator;
  player->goodParticle = goodParticle;
  player->badParticle = badParticle;
  player->evoParticle = Effect(world, "EvoParticle", &character->transform());
}

void StageRig::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    w.StepFrame();
    if (network) network->AdvanceTime(w.frameTime());
  }
}

// Rounds up to whole frames: at 60 frames a second, 0.51 s is 30.6 frames and runs 31. The small
// subtraction stops a quotient such as 30.0000000001 from costing an extra frame.
void StageRig::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / w.frameTime() - 1e-9))); }

GameObject* StageRig::Trigger(const std::string& name, const std::string& tag, GameObject* parent) {
  GameObject* go = world().CreateGameObject(name, &(parent ? parent : trackObjects)->transform());
  go->set_tag(tag);
  // Ten metres apart along x, so the character touches one object at a time.
  go->transform().set_position({10.0f * static_cast<float>(++triggers_), 0, 0});
  go->AddComponent<BoxCollider>()->set_isTrigger(true);
  return go;
}

void StageRig::MoveCharacter(Vector3 position) {
  player->transform().set_position(position);
  Step(2);
}

void StageRig::Touch(const GameObject& target) { MoveCharacter(target.transform().position()); }

void StageRig::Leave() { MoveCharacter(kAway); }

void StageRig::SetSide(bool chosen, int value) {
  player->isSideSelected = true;
  player->choicedSide = chosen;
  player->sideValue = value;
  // A negative value puts the character on the side it did not choose: chosen true with value -5
  // gives false. Zero still counts as the chosen side.
  player->currentSide = value >= 0 ? chosen : !chosen;
}

}  // namespace testing_support
