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
#include "game/stage/evolution_show.h"
#include "game/stage/player.h"
#include "game/stage/side_look.h"
#include "game/stage/side_gauge.h"
#include "game/stage/indicator_sign.h"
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

// Every part of the figure is unlit: the card and its pieces look the same whichever way the
// track turns under the sun.
engine::MaterialPtr Flat(std::string name, Color color, bool transparent = false) {
  return MakeMaterial(std::move(name), color, transparent, false);
}

// A piece of a merged look and the root it grows from (the horn's base, the wing's shoulder).
struct GrowingPart {
  MeshPart part;
  engine::Vector3 root;
};

// The look at every growth step: each part scaled about its own root, merged into one mesh.
std::vector<engine::MeshPtr> GrowingMeshes(const std::string& name, const std::vector<GrowingPart>& parts) {
  std::vector<engine::MeshPtr> meshes;
  for (int step = 0; step < SideLook::kGrowthSteps; ++step) {
    const float g = SideLook::GrowthOfStep(step);
    std::vector<MeshPart> grown;
    for (const GrowingPart& p : parts) {
      MeshPart q = p.part;
      q.position = p.root + (p.part.position - p.root) * g;
      q.scale = p.part.scale * g;
      grown.push_back(q);
    }
    meshes.push_back(MergeParts(name, grown));
  }
  return meshes;
}

// A merged look's piece, built at its full size.
SidePiece MergedPiece(World& w, GameObject& parent, std::string name, const std::vector<engine::MeshPtr>& meshes,
                      engine::MaterialPtr material) {
  SidePiece piece;
  piece.object = AddMeshChild(w, parent, std::move(name), meshes.back(), std::move(material), {});
  piece.meshes = meshes;
  return piece;
}

// Body children by position: 0 shadow, 1 pedestal, 2 halo, 3 horns and tail, 4 the card frame
// whose child 0 is the card picture. The side pieces hang on the body, so they roll with
// the card; the card faces the follow camera (-z) and the pieces stand behind or above it.
void BuildBody(World& w, GameObject& character, SideLook& look, EvolutionShow& show) {
  GameObject* body = w.CreateGameObject("Body", &character.transform());
  AddMeshChild(w, *body, "Shadow", Mesh::Cylinder(), Flat("Shadow", {0, 0, 0, 0.35f}, true), {0, 0.02f, 0},
               {1.1f, 0.01f, 0.7f});
  AddMeshChild(w, *body, "Pedestal", Mesh::Cylinder(), Flat("Pedestal", {1, 1, 1, 0.7f}, true), {0, 0.12f, 0},
               {0.8f, 0.06f, 0.5f});
  GameObject* halo = AddMeshChild(w, *body, "Halo", Mesh::Cylinder(), Flat("Halo", {1, 0.88f, 0.35f, 0.95f}, true),
                                  {0, 2.36f, 0.08f}, {0.62f, 0.035f, 0.62f});
  // Each many-piece look is one merged, vertex-coloured mesh: one draw.
  const engine::MaterialPtr pieces = Flat("SidePieces", Color::white());
  static const std::vector<engine::MeshPtr> devilMeshes = GrowingMeshes(
      "DevilMarks",
      {{{SmallCapsule(), {0.75f, 0.08f, 0.15f}, {-0.4f, 2.36f, 0.04f}, {0.12f, 0.22f, 0.12f}, {0, 0, 28}},
        {-0.34f, 2.2f, 0.04f}},
       {{SmallCapsule(), {0.75f, 0.08f, 0.15f}, {0.4f, 2.36f, 0.04f}, {0.12f, 0.22f, 0.12f}, {0, 0, -28}},
        {0.34f, 2.2f, 0.04f}},
       // The tail, from behind the right hip.
       {{SmallCapsule(), {0.45f, 0.05f, 0.2f}, {0.62f, 0.45f, 0.12f}, {0.07f, 0.4f, 0.07f}, {0, 0, 55}},
        {0.4f, 0.3f, 0.12f}},
       {{Mesh::Cube(), {0.45f, 0.05f, 0.2f}, {0.95f, 0.66f, 0.12f}, {0.16f, 0.16f, 0.04f}, {0, 0, 45}},
        {0.4f, 0.3f, 0.12f}}});
  const SidePiece devilMarks = MergedPiece(w, *body, "DevilMarks", devilMeshes, pieces);
  // The frame is a thin slab behind the picture, coloured by the side look.
  const engine::MaterialPtr frameMaterial = Flat("CardFrame", {0.92f, 0.92f, 0.95f});
  GameObject* frame = AddMeshChild(w, *body, "CardFrame", Mesh::Cube(), frameMaterial, {0, 1.3f, 0}, {1.34f, 1.94f, 0.06f});
  GameObject* picture = AddMeshChild(w, *frame, "CardPicture", Mesh::Cube(), Flat("Card", Color::white()), {0, 0, 0},
                                     {1.2f / 1.34f, 1.8f / 1.94f, 1.4f});
  picture->GetComponent<engine::MeshRenderer>()->material();  // its own copy for its own pictures
  // Just in front of the picture: the picture before an evolution, while the card turns away.
  GameObject* oldFace = AddMeshChild(w, *picture, "OldFace", Mesh::Cube(), Flat("OldCard", Color::white()),
                                     {0, 0, -0.55f}, {1, 1, 0.1f});
  oldFace->SetActive(false);
  show.card = frame;
  show.oldFace = oldFace;
  look.angelPieces.push_back({halo, halo->transform().localScale(), {}});
  look.devilPieces.push_back(devilMarks);
  look.frameMaterial = frameMaterial;
}

// Character child 2: the wings, behind the card. The finish hides this child, so at the end
// layout (the figure turned to face the camera) nothing covers the card's face.
void BuildWings(World& w, GameObject& character, SideLook& look) {
  GameObject* wings = w.CreateGameObject("Wings", &character.transform());
  // Each wing grows from its shoulder, at the card's side edge.
  static const std::vector<engine::MeshPtr> featheredMeshes = [] {
    std::vector<GrowingPart> parts;
    for (float s : {-1.0f, 1.0f}) {
      const engine::Vector3 shoulder{0.55f * s, 1.6f, 0.12f};
      parts.push_back({{SmallSphere(), {1, 1, 1, 0.92f}, {0.8f * s, 1.6f, 0.12f}, {0.72f, 0.95f, 0.08f}, {0, 0, -25 * s}},
                       shoulder});
      parts.push_back({{SmallSphere(), {0.8f, 0.9f, 1.0f, 0.92f}, {1.1f * s, 1.15f, 0.14f}, {0.38f, 0.6f, 0.06f},
                        {0, 0, -45 * s}},
                       shoulder});
    }
    return GrowingMeshes("FeatheredWings", parts);
  }();
  static const std::vector<engine::MeshPtr> batMeshes = [] {
    // A membrane with three ribs fanning from the shoulder: the scalloped bat outline.
    std::vector<GrowingPart> parts;
    for (float s : {-1.0f, 1.0f}) {
      const engine::Vector3 shoulder{0.55f * s, 1.6f, 0.12f};
      parts.push_back({{Mesh::Cube(), {0.28f, 0.06f, 0.3f}, {0.85f * s, 1.6f, 0.12f}, {0.9f, 0.55f, 0.04f}, {0, 0, 20 * s}},
                       shoulder});
      for (int i = 0; i < 3; ++i) {
        const float k = static_cast<float>(i);
        parts.push_back({{Mesh::Cube(), {0.12f, 0.02f, 0.12f}, {(0.75f + 0.12f * k) * s, 1.75f - 0.22f * k, 0.1f},
                          {0.95f, 0.06f, 0.05f}, {0, 0, (10.0f + 25.0f * k) * s}},
                         shoulder});
      }
    }
    return GrowingMeshes("BatWings", parts);
  }();
  look.angelPieces.push_back(MergedPiece(w, *wings, "Feathered", featheredMeshes, Flat("Feather", Color::white(), true)));
  look.devilPieces.push_back(MergedPiece(w, *wings, "Bat", batMeshes, Flat("BatWing", Color::white())));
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
  // A gain carries its plus in front of the digits (a loss has its minus in the label).
  auto* sign = root->AddComponent<IndicatorSign>();
  sign->indicator = indicator;
  for (engine::TextMesh* display : {angel, devil}) {
    engine::TextMesh* plus = AddLabel(w, display->gameObject(), "Sign", "+", {}, 1.0f, display->color);
    plus->anchor = engine::TextMesh::Anchor::MiddleRight;
    plus->alignment = engine::TextMesh::Alignment::Right;
    plus->gameObject().SetActive(false);
    (display == angel ? sign->angelSign : sign->devilSign) = plus;
  }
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
  // Child 1: the body with the card picture; child 2: the wings the finish hides.
  auto* look = character->AddComponent<SideLook>();
  auto* show = character->AddComponent<EvolutionShow>();
  BuildBody(w, *character, *look, *show);
  BuildWings(w, *character, *look);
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
