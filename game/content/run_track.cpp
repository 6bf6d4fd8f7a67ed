/*
 * Builds the parts shared by scenes with a run. BuildRunTrack puts the path, the state machine and
 * both factories on one object and returns plain pointers to the parts that later steps need. Its
 * manager is then passed to BuildRunCamera and BuildBareRunScreen, so the track has to be built
 * before either. The bare screen is the normal stage screen with some entries switched off.
 */
#include "game/content/run_track.h"

#include "engine/render/camera.h"
#include "game/content/runner_template.h"
#include "game/content/stage_art.h"
#include "game/content/stage_screen.h"
#include "game/content/track_pieces.h"
#include "game/running/demo_camera_controller.h"
#include "game/running/one_way_track.h"
#include "game/running/runner_factory.h"
#include "game/running/running_manager.h"
#include "game/running/track_factory.h"
#include "game/stage/ui_manager.h"

namespace game::content {

using engine::GameObject;
using engine::World;

void BuildRunCamera(World& w, RunningManager* run) {
  GameObject* cam = w.CreateGameObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform().set_position({0, 3.4f, -3.7f});
  cam->AddComponent<engine::Camera>()->fieldOfView = 60;
  auto* follow = cam->AddComponent<DemoCameraController>();
  follow->manager = run;
  GameObject* home = w.CreateGameObject("CameraHome");
  // The home object is separate from the camera, not its child, so moving the camera leaves it in
  // place.
  follow->defaultPosition = home;
}

RunTrack BuildRunTrack(World& w, std::shared_ptr<const TrackDatabase> tracks, engine::PrefabPtr runner) {
  GameObject* track = w.CreateGameObject("Track");
  GameObject* pieces = w.CreateGameObject("Pieces", &track->transform());
  GameObject* nodes = w.CreateGameObject("Nodes", &track->transform());
  GameObject* objects = w.CreateGameObject("Objects", &track->transform());
  auto* path = track->AddComponent<OneWayTrack>();
  // The path and the track factory must be given the same node and object parents, so that both
  // work on the same children.
  path->nodeParent = nodes;
  path->trackObjectParent = objects;
  auto* manager = track->AddComponent<RunningManager>();
  auto* factory = track->AddComponent<TrackFactory>();
  factory->trackDatabase = std::move(tracks);
  factory->trackParent = pieces;
  factory->nodeParent = nodes;
  factory->trackObjectParent = objects;
  // One style supplies the factory's piece size and both piece prefabs; different styles could
  // make the spacing disagree with the meshes.
  const TrackPieceStyle style;
  factory->pieceSize = style.pieceSize;
  factory->nodeWidth = 2.5f;
  factory->beforeStart = 2;
  factory->afterFinish = 3;
  const auto road = MakeMaterial("Road", {0.82f, 0.78f, 0.95f});
  factory->straightPiece = MakeStraightPiecePrefab(style, road);
  factory->curvedPiece = MakeCurvedPiecePrefab(style, road);
  // The surface alternates two soft tints so the player feels the speed.
  factory->materials = {MakeMaterial("RoadA", {0.84f, 0.8f, 0.97f}), MakeMaterial("RoadB", {0.76f, 0.74f, 0.93f})};
  auto* runners = track->AddComponent<RunnerFactory>();
  runners->runnerPrefab = runner ? std::move(runner) : MakeRunnerPrefab();
  return {track, manager, factory};
}

UIManager* BuildBareRunScreen(World& w, RunningManager* run) {
  UIManager* ui = BuildStageScreen(w, run);
  ui->canvas.get()->SetActive(true);
  for (auto* entry : {&ui->CollectionButton, &ui->EpicCollectionButton, &ui->TradeButton, &ui->CardPackButton})
    SetShown(*entry, false);
  // These two are found by object name, and a name that is not found is skipped silently. Renaming
  // either in the stage screen would leave it visible here.
  for (const char* name : {"StageBadge", "SideGauge"})
    if (GameObject* go = w.Find(name)) go->SetActive(false);
  return ui;
}

}  // namespace game::content
