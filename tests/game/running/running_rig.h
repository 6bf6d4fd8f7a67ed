#pragma once
// A small track rig for the running framework's tests: the track object with its state machine,
// path, track factory and runner factory, and a runner template carrying the character.
#include <memory>

#include "game/running/horizontal_movement.h"
#include "game/running/one_way_track.h"
#include "game/running/runner.h"
#include "game/running/runner_factory.h"
#include "game/running/running_manager.h"
#include "game/running/track_factory.h"
#include "game/stage/player.h"
#include "tests/support/headless_world.h"

namespace testing_support {

struct RunningRig {
  engine::GameObject* track = nullptr;
  game::RunningManager* manager = nullptr;
  game::OneWayTrack* path = nullptr;
  game::TrackFactory* factory = nullptr;
  game::RunnerFactory* runnerFactory = nullptr;

  /// Builds the rig with `db` and the given piece size; the first build is left to the test.
  static RunningRig Build(engine::World& world, std::shared_ptr<game::TrackDatabase> db, float pieceSize = 10,
                          float speed = 10);

  game::Runner* CurrentRunner(engine::World& world) const;
};

/// A database of one route and one (unused) object list.
std::shared_ptr<game::TrackDatabase> SingleRoute(std::vector<game::RouteData::PieceShape> shapes);

}  // namespace testing_support
