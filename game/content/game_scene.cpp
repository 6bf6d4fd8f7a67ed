/*
 * Assembles two scenes from code: the full game and a bare run for testing. Both build the track
 * first, because the screen and the camera take the manager it returns. The full scene then hands
 * its GameManager the card manager, the track factory and the side skies, and a small behaviour on
 * the same object calls StartAfterLoad from its Start. The test scene creates no card manager or
 * game manager here; it works on a stripped copy of the track data and adds a pilot that receives
 * the stage and autoplay settings.
 */
#include "game/content/game_scene.h"

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_utility.h"
#include "game/bot/run_test_pilot.h"
#include "game/cards/card_manager.h"
#include "game/content/run_track.h"
#include "game/content/scenery.h"
#include "game/content/shell_screens.h"
#include "game/content/stage_art.h"
#include "game/content/stage_screen.h"
#include "game/content/stage_templates.h"
#include "game/content/track_pieces.h"
#include "game/content/ui_kit.h"
#include "game/running/demo_camera_controller.h"
#include "game/running/game_start_button.h"
#include "game/running/one_way_track.h"
#include "game/running/runner_factory.h"
#include "game/running/running_manager.h"
#include "game/running/track_factory.h"
#include "game/stage/game_manager.h"
#include "game/stage/map_spawner.h"
#include "game/stage/ui_manager.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

// Calls StartAfterLoad once the scene is up: the stage screen appears after the first frame.
class GameSceneStarter : public engine::Behaviour {
 public:
  void Start() override {
    if (GameManager* gm = GameManager::Instance()) gm->StartAfterLoad();
  }
};

engine::MaterialPtr NeutralSky() {
  return engine::RenderSettings::MakeGradientSky({0.55f, 0.6f, 0.95f}, {1.0f, 0.88f, 0.92f}, {0.75f, 0.7f, 0.85f},
                                                 "StartSky");
}

std::vector<engine::MaterialPtr> SideSkies() {
  // The order counts: index 0 is the angel sky, which BuildRunTestScene picks by that index, and
  // index 1 is the devil sky.
  return {engine::RenderSettings::MakeGradientSky({0.35f, 0.65f, 1.0f}, {1.0f, 0.97f, 0.85f}, {0.85f, 0.9f, 1.0f},
                                                  "AngelSky"),
          engine::RenderSettings::MakeGradientSky({0.2f, 0.05f, 0.25f}, {0.95f, 0.4f, 0.25f}, {0.35f, 0.1f, 0.2f},
                                                  "DevilSky")};
}

// The two objects the map spawner switches when the maps wrap: a silver arch that moves over the
// start, and the golden arch that replaces it from the second round of maps on.
void BuildRewardArches(World& w) {
  GameObject* silver = w.CreateGameObject("GateRewardMoving2");
  silver->transform().set_position({0, 0, 8});
  AddMeshChild(w, *silver, "Arch", engine::Mesh::Cylinder(), MakeMaterial("Silver", {0.85f, 0.87f, 0.95f}),
               {0, 6.5f, 0}, {7.5f, 0.12f, 0.4f}, {0, 0, 0});
  GameObject* parent = w.CreateGameObject("GateRewardMovingParent");
  // Same spot as the silver arch, so the golden one takes its place; it is slightly higher (6.8
  // against 6.5) and thicker.
  parent->transform().set_position({0, 0, 8});
  GameObject* gold = w.CreateGameObject("GoldenArch", &parent->transform());
  AddMeshChild(w, *gold, "Arch", engine::Mesh::Cylinder(), MakeMaterial("GoldArch", {1.0f, 0.8f, 0.3f}),
               {0, 6.8f, 0}, {8.0f, 0.16f, 0.45f});
  // Only the child is hidden. Its parent stays active, so activating this one object is enough to
  // show the arch.
  gold->SetActive(false);
}

}  // namespace

void BuildGameScene(World& w, const GameSceneAssets& assets) {
  World::BuildScope scope(w);
  RegisterStageTemplates(w);
  engine::RenderSettings::Of(w).skybox = NeutralSky();

  auto* cards = w.CreateGameObject("CardManager")->AddComponent<CardManager>();
  // With null card assets the CardManager still exists, but keeps the contents it was created
  // with.
  if (assets.cards) assets.cards->ApplyTo(*cards);

  RunTrack track = BuildRunTrack(w, assets.tracks);
  BuildStageScreen(w, track.manager);
  BuildRunCamera(w, track.manager);
  BuildRewardArches(w);

  GameObject* managerObject = w.CreateGameObject("GameManager");
  auto* gm = managerObject->AddComponent<GameManager>();
  gm->cardManager = cards;
  gm->trackFactory = track.factory;
  gm->skyBoxes = SideSkies();
  managerObject->AddComponent<GameSceneStarter>();

  AddMusic(w);
  auto* maps = w.CreateGameObject("MapSpawner")->AddComponent<MapSpawner>();
  maps->Maps = MakeSceneryPrefabs();
}

void BuildRunTestScene(World& w, const GameSceneAssets& assets, int stage, bool autoplay) {
  World::BuildScope scope(w);
  engine::RenderSettings::Of(w).skybox = SideSkies()[0];
  // The route alone: every object list is emptied, so the run goes from the start to the end node.
  auto bare = std::make_shared<TrackDatabase>(assets.tracks ? *assets.tracks : TrackDatabase{});
  // The lists are emptied in a copy, because the database in assets is const and shared. The lists
  // themselves stay, so their number and indices do not change.
  for (TrackObjectData& list : bare->trackObjectData) list.trackObjects.clear();
  // Each of these three fallbacks acts only on an empty list. An empty database therefore ends up
  // with one route of a single straight piece, one empty object list and one flag set to true.
  if (bare->routeData.empty()) bare->routeData.push_back({{RouteData::PieceShape::Straight}});
  if (bare->trackObjectData.empty()) bare->trackObjectData.emplace_back();
  if (bare->trackBasicType.empty()) bare->trackBasicType.push_back(true);
  RunTrack track = BuildRunTrack(w, bare);
  BuildBareRunScreen(w, track.manager);
  BuildRunCamera(w, track.manager);
  auto* pilot = w.CreateGameObject("RunTestPilot")->AddComponent<RunTestPilot>();
  // The stage number goes only to the pilot; the copied database still holds the routes of all
  // stages.
  pilot->stage = stage;
  pilot->autoplay = autoplay;
}

}  // namespace game::content
