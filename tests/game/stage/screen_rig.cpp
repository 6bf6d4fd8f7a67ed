/*
 * Builds small stage scenes in code, so that tests can run the character, its gauge and indicator,
 * and the finish without scene files. One path registers and loads a scene with the managers and
 * lets the caller add to it; the standalone character uses it to add a character and its screen.
 * The other path lays a straight track with a finish at its end and has the running game spawn the
 * character from a prefab. Both build the character with the same helper. Objects are wired up
 * before the first frame runs, and the constructors end with one frame stepped.
 */
#include "tests/game/stage/screen_rig.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_utility.h"
#include "game/running/demo_camera_controller.h"
#include "game/running/horizontal_movement.h"
#include "game/stage/finish_confetti.h"

namespace stage_testing {

using namespace engine;
using namespace game;

// Five colours, one for each of levels 0 to 4; level 4 is the one the actual image reward gives.
std::vector<Color> AngelColors() {
  return {Color::white(), Color::yellow(), Color::cyan(), Color::blue(), Color::green()};
}

// None of these occurs among the angel colours, so a wrong side cannot pass for the right one in a
// colour check.
std::vector<Color> DevilColors() {
  return {Color::gray(), Color::magenta(), Color::red(), Color::black(), Color{0.5f, 0, 0, 1}};
}

namespace {

// A bare object without any UI component. Its active flag is the part that counts, which is why it
// also serves for panels and the canvas.
GameObject* Button(World& world, const char* name, bool shown = true) {
  GameObject* go = world.CreateGameObject(name);
  go->SetActive(shown);
  return go;
}

// The flag and state names have to match the ones the game sets and the tests read, such as
// "Evolution" and "Ascension". Ascension does not loop, unlike Run.
AnimatorControllerPtr CharacterController() {
  auto controller = std::make_shared<AnimatorController>("Character");
  controller->AddBool("Evolution").AddBool("Jump").AddBool("Final");
  controller->AddState("Run", 1.0f, true).AddState("Ascension", 2.0f, false);
  return controller;
}

AnimatorControllerPtr IndicatorController() {
  auto controller = std::make_shared<AnimatorController>("ValueIndicator");
  controller->AddState("Idle", 1.0f, true).AddState("Indicator", 1.0f, false);
  return controller;
}

// The content is a constant tone level; the name is what matters, as the playback log identifies a
// sound by it ("Up" for an evolution).
AudioClipPtr Clip(const char* name) { return AudioClip::Create(name, std::vector<float>(4800, 0.1f)); }

// A one-second effect that does not repeat. The play-on-awake choice is left to the caller because
// the finish confetti and the big bursts need opposite settings.
ParticleSystem* Effect(World& world, const char* name, Transform* parent, bool playOnAwake) {
  GameObject* go = world.CreateGameObject(name, parent);
  auto* effect = go->AddComponent<ParticleSystem>();
  effect->main.playOnAwake = playOnAwake;
  effect->main.looping = false;
  effect->main.duration = 1;
  return effect;
}

}  // namespace

void LoadStageScene(testing_support::HeadlessWorld& w, const StageSceneOptions& options) {
  StageSceneOptions o = options;
  // The options are captured by value, because the scene manager keeps this function and may call
  // it when the caller's own options are gone.
  w->sceneManager.Register({o.sceneName, 1, [o](World& world) {
    auto* gm = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
    gm->StageNum = o.stage;
    gm->isTradeUI = o.tradeUI;
    auto* ui = world.CreateGameObject("UIManager")->AddComponent<UIManager>();
    ui->CollectionButton = Button(world, "CollectionButton");
    ui->EpicCollectionButton = Button(world, "EpicCollectionButton");
    ui->EndingUI = Button(world, "EndingUI", false);
    ui->canvas = Button(world, "Canvas");
    ui->TradeButton = Button(world, "TradeButton");
    ui->ReviewPanel = Button(world, "ReviewPanel", false);
    ui->EndingUITwo = Button(world, "EndingUITwo", false);
    ui->CardPackButton = Button(world, "CardPackButton");
    // Runs last, so the caller's additions find both managers complete and may still change them.
    if (o.extra) o.extra(world, *gm, *ui);
  }, nullptr});
  w->sceneManager.LoadScene(o.sceneName);
  // One frame is run before returning, since callers use the loaded objects straight away.
  w.StepFrame();
}

// The player script sits on the root, but the "Player" tag and the trigger are on a child. Code
// that receives the collider therefore has to go up to the parent to reach the player.
Character BuildCharacter(World& world, Transform* parent) {
  Character c;
  c.object = world.CreateGameObject("Character", parent);
  GameObject* collider = world.CreateGameObject("PlayerCollider", &c.object->transform());
  collider->set_tag("Player");
  collider->transform().set_localPosition({0, 0.5f, 0});
  collider->AddComponent<BoxCollider>()->set_isTrigger(true);
  world.CreateGameObject("Model", &c.object->transform());
  world.CreateGameObject("Shadow", &c.object->transform());
  // Kinematic, so gravity and collisions do not move the character; its position comes from the
  // runner or the test.
  c.object->AddComponent<Rigidbody>()->set_isKinematic(true);

  c.player = c.object->AddComponent<Player>();
  c.player->sideExp = kThresholds;
  auto* anim = c.object->AddComponent<Animator>();
  anim->set_controller(CharacterController());
  // The player's references are filled in by hand, as a scene file would do. The animator is added
  // after the player, so the player cannot have it at the moment it is added.
  c.player->anim = anim;
  auto* audio = c.object->AddComponent<AudioSource>();
  audio->playOnAwake = false;
  c.player->audio = audio;
  c.player->upSound = Clip("Up");
  c.player->ClapSound = Clip("Clap");
  return c;
}

// Needs a finished player, since the last step hands it the gauge and the indicator. Without those
// two links a change of value would have nothing here to show itself on.
Screen BuildScreen(World& world, Player& player) {
  Screen s;
  GameObject* gaugeObject = ui::CreateUIObject(world, "SideGauge");
  s.slider = gaugeObject->AddComponent<Slider>();
  GameObject* fillObject = ui::CreateUIObject(world, "Fill", &gaugeObject->transform());
  s.fill = fillObject->AddComponent<Image>();
  // The slider draws its value by way of this rectangle, while the colour checks read the image on
  // the same object.
  s.slider->set_fillRect(ui::RectOf(fillObject));
  s.gauge = gaugeObject->AddComponent<SideGauge>();
  s.gauge->slider = s.slider;
  s.gauge->angelColor = AngelColors();
  s.gauge->devilColor = DevilColors();

  GameObject* indicatorObject = world.CreateGameObject("ValueIndicator");
  s.indicator = indicatorObject->AddComponent<ValueIndicator>();
  s.angelDisplay = world.CreateGameObject("Angel", &indicatorObject->transform());
  s.devilDisplay = world.CreateGameObject("Devil", &indicatorObject->transform());
  s.angelLabel = world.CreateGameObject("Value", &s.angelDisplay->transform())->AddComponent<TextMesh>();
  s.devilLabel = world.CreateGameObject("Value", &s.devilDisplay->transform())->AddComponent<TextMesh>();
  s.indicator->_angel = s.angelDisplay;
  s.indicator->_devil = s.devilDisplay;
  s.indicator->_angelValueTmp = s.angelLabel;
  s.indicator->_devilValueTmp = s.devilLabel;
  auto* anim = indicatorObject->AddComponent<Animator>();
  anim->set_controller(IndicatorController());
  s.indicator->_anim = anim;
  // Hidden only after its labels and animator are connected, so it starts out of sight but ready
  // to be shown.
  indicatorObject->SetActive(false);

  player._sideGauge = s.gauge;
  player._valIndicator = s.indicator;
  return s;
}

StandaloneCharacter::StandaloneCharacter() {
  StageSceneOptions options;
  options.stage = 3;
  // The builder stores its results in this object through the captured pointer, so the rig has to
  // stay at the same address while its scene can be loaded.
  options.extra = [this](World& world, GameManager&, UIManager&) {
    character = BuildCharacter(world);
    screen = BuildScreen(world, *character.player);
    // As the start gate leaves it: angel chosen, no value yet.
    character.player->isSideSelected = true;
    character.player->choicedSide = true;
    character.player->currentSide = true;
  };
  LoadStageScene(w, options);
}

namespace {

// The character is built inside the prefab function, so every instance gets its own rather than
// sharing one.
PrefabPtr RunnerTemplate() {
  return MakePrefab("Runner", [](World& world, Transform* parent) {
    GameObject* root = world.CreateGameObject("Runner", parent);
    auto* runner = root->AddComponent<Runner>();
    runner->speed = 10;
    root->AddComponent<HorizontalMovement>();
    Character c = BuildCharacter(world, &root->transform());
    // Links the runner to the character below it; the child relation alone would not fill this
    // field.
    runner->runningObject = c.object;
    return root;
  });
}

// The wall count is captured by value, as the prefab is instantiated after this function has
// returned.
PrefabPtr FinishTemplate(int wallCount) {
  return MakePrefab("Finish", [wallCount](World& world, Transform* parent) {
    GameObject* finish = world.CreateGameObject("Finish", parent);
    auto* trigger = finish->AddComponent<BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_size({8, 4, 1});
    auto* finishTrigger = finish->AddComponent<Final>();

    GameObject* wallsObject = world.CreateGameObject("Walls", &finish->transform());
    wallsObject->transform().set_localPosition({0, 0, 5});
    // One material asset for all walls, as designed: each wall must colour its own copy.
    auto sharedWallMaterial = std::make_shared<Material>("Wall");
    for (int i = 0; i < wallCount; ++i) {
      GameObject* wall = world.CreateGameObject("Wall", &wallsObject->transform());
      wall->set_tag("FinishWall");
      wall->transform().set_localPosition({0, 1, 0});
      auto* box = wall->AddComponent<BoxCollider>();
      box->set_isTrigger(true);
      box->set_size({4, 3, 0.5f});
      wall->AddComponent<MeshRenderer>()->set_sharedMaterial(sharedWallMaterial);
      world.CreateGameObject("Label", &wall->transform())->AddComponent<TextMesh>();
    }
    // Added once all the walls are in place, so it finds the full set among its children. The
    // walls themselves all start at the same spot.
    wallsObject->AddComponent<FinishWallManager>();

    GameObject* characterSpot = world.CreateGameObject("CharacterSpot", &finish->transform());
    // The constants are positions on the track. Subtracting the finish's own z makes them local: a
    // spot 10 beyond the finish gets local z 10. This holds as long as the finish stands at
    // kFinishZ without rotation.
    characterSpot->transform().set_localPosition(FinishTrack::kCharacterSpot - Vector3{0, 0, FinishTrack::kFinishZ});
    // Half a turn about the vertical axis, so the character ends up facing back down the track.
    characterSpot->transform().set_localRotation(Quaternion::Euler(0, 180, 0));
    GameObject* cameraSpot = world.CreateGameObject("CameraSpot", &finish->transform());
    cameraSpot->transform().set_localPosition(FinishTrack::kCameraSpot - Vector3{0, 0, FinishTrack::kFinishZ});
    cameraSpot->transform().set_localRotation(Quaternion::Euler(20, 0, 0));
    finishTrigger->playerpos = &characterSpot->transform();
    finishTrigger->camerapos = &cameraSpot->transform();
    for (const char* name : {"ConfettiLeft", "ConfettiRight"}) {
      ParticleSystem* effect = Effect(world, name, &finish->transform(), true);
      // These effects play on awake but start inactive, so switching the object on is what sets
      // them off.
      effect->gameObject().SetActive(false);
      finishTrigger->confetties.emplace_back(effect);
    }
    return finish;
  });
}

}  // namespace

FinishTrack::FinishTrack(FinishOptions options) {
  // The number of pieces must not be negative: the cast to an unsigned size would turn -1 into a
  // huge count.
  std::vector<RouteData::PieceShape> route(static_cast<std::size_t>(options.pieces), RouteData::PieceShape::Straight);
  auto db = testing_support::SingleRoute(route);
  TrackObjectData::TrackObjectDataElement finish;
  finish.location = 1;
  finish.prefab = FinishTemplate(options.walls);
  // Replaces the whole list, so the finish is the sole object on the route. The data is completed
  // before the rig is built from it.
  db->trackObjectData[0].trackObjects = {finish};
  rig = testing_support::RunningRig::Build(w.world(), db, 10, 10);
  // Has to be set before InitTrackFactory, which starts the build that needs it.
  rig.runnerFactory->runnerPrefab = RunnerTemplate();
  {
    // All managers are created and linked within one scope, so the interface manager already has
    // its panels when the scope closes.
    World::BuildScope scope(w.world());
    w->CreateGameObject("GameManager")->AddComponent<GameManager>();
    auto* ui = w->CreateGameObject("UIManager")->AddComponent<UIManager>();
    GameObject* panel = w->CreateGameObject("EndingUI");
    panel->SetActive(false);
    ui->EndingUI = panel;
    endingUI = panel;
    GameObject* failed = w->CreateGameObject("EndingUITwo");
    failed->SetActive(false);
    ui->EndingUITwo = failed;
    endingUITwo = failed;

    GameObject* camera = w->CreateGameObject("Main Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<Camera>();
    camera->AddComponent<DemoCameraController>()->manager = rig.manager;

    GameObject* group = w->CreateGameObject("BigConfetti");
    // The bursts must exist before FinishConfetti joins their parent, and they do not play on
    // their own.
    for (const char* name : {"Burst0", "Burst1", "Burst2"}) Effect(w.world(), name, &group->transform(), false);
    group->AddComponent<FinishConfetti>();
    bigConfetti = group;
  }
  // The managers and the camera are up before the first build, so the camera rides on the runner.
  rig.factory->InitTrackFactory([] {
    // The stage number is asked for when needed rather than stored, with 0 as the answer if there
    // is no game manager.
    GameManager* gm = GameManager::Instance();
    return gm ? gm->StageNum : 0;
  });
  w.StepFrame();
}

// Stands in for the start gate: angel is chosen, then the starting value is applied. The player
// must already have been spawned.
void FinishTrack::StartRun(int value) {
  Player& p = *player();
  p.isSideSelected = true;
  p.choicedSide = true;
  p.currentSide = true;
  // The side flag follows the sign, with zero counted as angel. -70 goes in as a devil gain and
  // gives devil level 3 with 10 in it. The choice above has to be made first, because the value is
  // judged against it.
  p.AddSideValue(value, value >= 0);
  // Comes last, so the run begins with the side and level already settled.
  rig.manager->SetGameState(RunningGameState::Running);
}

}  // namespace stage_testing
