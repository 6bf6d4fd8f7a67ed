#include "game/content/runner_template.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_synth.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/stage_art.h"
#include "game/running/horizontal_movement.h"
#include "game/running/runner.h"
#include "game/running/runner_collision_detector.h"
#include "game/stage/player.h"
#include "game/stage/side_gauge.h"
#include "game/stage/value_indicator.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::World;

engine::AnimatorControllerPtr CharacterController() {
  static const engine::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("Character");
    c->AddBool("Evolution").AddBool("Jump").AddBool("Final");
    c->AddState("Run", 0.36f, true, engine::AnimatorMotion::Hop(0.12f));
    c->AddState("Evolve", 0.5f, false, engine::AnimatorMotion::Pulse(0.3f));
    c->AddState("Jump", 0.8f, false, engine::AnimatorMotion::Hop(1.8f));
    c->AddState("Final", 1.2f, true, engine::AnimatorMotion::Spin(360));
    c->AddState("Ascension", 2.0f, false, engine::AnimatorMotion::FloatUp(1.5f));
    // Effects start from the run; the finish's Ascension is played directly and then stays.
    c->AddTransition("Run", "Evolve").When(engine::AnimatorCondition::If("Evolution"));
    c->AddTransition("Run", "Jump").When(engine::AnimatorCondition::If("Jump"));
    c->AddTransition("Run", "Final").When(engine::AnimatorCondition::If("Final"));
    c->AddTransition("Evolve", "Run").ExitTime(1.0f);
    c->AddTransition("Jump", "Run").ExitTime(1.0f);
    return c;
  }();
  return controller;
}

engine::AnimatorControllerPtr IndicatorController() {
  static const engine::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("ValueIndicator");
    c->AddState("Idle", 1.0f, true);
    c->AddState("Indicator", 0.5f, false, engine::AnimatorMotion::Pulse(0.35f));
    return c;
  }();
  return controller;
}

struct Sounds {
  engine::AudioClipPtr money, up, down, clap;
};

const Sounds& CharacterSounds() {
  static const Sounds sounds = [] {
    engine::AudioSynth synth;
    return Sounds{synth.CoinBlip("Coin"), synth.Chime("EvolveChime", 880.0f, 1.2f), synth.Thud("Thud"),
                  synth.Applause("Applause", 2.5f)};
  }();
  return sounds;
}

// Body children by position: 0 shadow, 1 pedestal, 2 and 3 wings, 4 the card frame whose
// child 0 is the card picture.
void BuildBody(World& w, GameObject& character) {
  GameObject* body = w.CreateGameObject("Body", &character.transform());
  AddMeshChild(w, *body, "Shadow", Mesh::Cylinder(), MakeMaterial("Shadow", {0, 0, 0, 0.35f}, true, false),
               {0, 0.02f, 0}, {1.1f, 0.01f, 0.7f});
  AddMeshChild(w, *body, "Pedestal", Mesh::Cylinder(), MakeMaterial("Pedestal", {1, 1, 1, 0.7f}, true, true),
               {0, 0.12f, 0}, {0.8f, 0.06f, 0.5f});
  const engine::MaterialPtr wing = MakeMaterial("Wing", {1, 1, 1, 0.85f}, true, true);
  AddMeshChild(w, *body, "WingL", Mesh::Sphere(), wing, {-0.75f, 1.55f, 0.1f}, {0.7f, 0.9f, 0.1f}, {0, 0, 25});
  AddMeshChild(w, *body, "WingR", Mesh::Sphere(), wing, {0.75f, 1.55f, 0.1f}, {0.7f, 0.9f, 0.1f}, {0, 0, -25});
  // The frame is a thin gold slab behind the picture.
  GameObject* frame = AddMeshChild(w, *body, "CardFrame", Mesh::Cube(), MakeMaterial("CardFrame", {1, 0.85f, 0.35f}),
                                   {0, 1.3f, 0}, {1.34f, 1.94f, 0.06f});
  GameObject* picture = AddMeshChild(w, *frame, "CardPicture", Mesh::Cube(), MakeMaterial("Card", Color::white(), false, false),
                                     {0, 0, 0}, {1.2f / 1.34f, 1.8f / 1.94f, 1.4f});
  picture->GetComponent<engine::MeshRenderer>()->material();  // its own copy for its own pictures
}

ValueIndicator* BuildIndicator(World& w, GameObject& character) {
  GameObject* root = w.CreateGameObject("ValueIndicator", &character.transform());
  root->transform().set_localPosition({0, 3.0f, 0});
  auto* indicator = root->AddComponent<ValueIndicator>();
  auto* anim = root->AddComponent<engine::Animator>();
  anim->set_controller(IndicatorController());
  indicator->_anim = anim;
  engine::TextMesh* angel = AddLabel(w, *root, "Angel", "0", {}, 1.0f, {0.15f, 0.4f, 1.0f});
  engine::TextMesh* devil = AddLabel(w, *root, "Devil", "0", {}, 1.0f, {0.9f, 0.1f, 0.2f});
  indicator->_angel = &angel->gameObject();
  indicator->_devil = &devil->gameObject();
  indicator->_angelValueTmp = angel;
  indicator->_devilValueTmp = devil;
  root->SetActive(false);
  return indicator;
}

GameObject* BuildRunner(World& w, engine::Transform* parent) {
  GameObject* root = w.CreateGameObject("Runner", parent);
  auto* runner = root->AddComponent<Runner>();
  runner->speed = kRunnerSpeed;
  root->AddComponent<HorizontalMovement>();

  GameObject* character = w.CreateGameObject("Character", &root->transform());
  runner->runningObject = character;
  // Child 0: the collider every track object tests for.
  GameObject* collider = w.CreateGameObject("Collider", &character->transform());
  collider->set_tag("Player");
  auto* capsule = collider->AddComponent<engine::CapsuleCollider>();
  capsule->set_isTrigger(true);
  capsule->set_radius(0.35f);
  capsule->set_height(1.8f);
  capsule->set_center({0, 0.9f, 0});
  // Child 1: the body with the card picture; child 2: the halo the finish hides.
  BuildBody(w, *character);
  GameObject* halo = AddMeshChild(w, *character, "Halo", Mesh::Cylinder(), MakeMaterial("Halo", {1, 0.9f, 0.4f, 0.9f}, true, false),
                                  {0, 2.55f, 0}, {0.7f, 0.04f, 0.7f});
  (void)halo;
  // Child 3: the effects.
  GameObject* effects = w.CreateGameObject("Effects", &character->transform());
  engine::ParticleSystem* evo = AddBurst(w, *effects, "EvoParticle", SidePalette::kAngelGlow, 40, {0, 1.3f, 0});
  engine::ParticleSystem* good = AddBurst(w, *effects, "GoodParticle", SidePalette::kDevilGlow, 40, {0, 1.3f, 0});
  engine::ParticleSystem* bad = AddBurst(w, *effects, "BadParticle", {0.3f, 0.3f, 0.3f}, 30, {0, 1.0f, 0});
  // Child 4: the value indicator.
  ValueIndicator* indicator = BuildIndicator(w, *character);

  // The character hears its own collider's contacts through a kinematic body.
  auto* body = character->AddComponent<engine::Rigidbody>();
  body->set_isKinematic(true);
  body->set_useGravity(false);
  character->AddComponent<RunnerCollisionDetector>();
  auto* audio = character->AddComponent<engine::AudioSource>();
  audio->playOnAwake = false;
  auto* anim = character->AddComponent<engine::Animator>();
  anim->set_controller(CharacterController());

  auto* player = character->AddComponent<Player>();
  player->sideExp = kSideThresholds;
  player->anim = anim;
  player->audio = audio;
  const Sounds& s = CharacterSounds();
  player->moneySound = s.money;
  player->upSound = s.up;
  player->downSound = s.down;
  player->ClapSound = s.clap;
  player->evoParticle = evo;
  player->goodParticle = good;
  player->badParticle = bad;
  player->_valIndicator = indicator;
  // The gauge lives on the stage screen, which is built before the first runner.
  player->_sideGauge = w.FindObjectOfType<SideGauge>(true);
  return root;
}

}  // namespace

engine::PrefabPtr MakeRunnerPrefab() { return engine::MakePrefab("Runner", BuildRunner); }

}  // namespace game::content
