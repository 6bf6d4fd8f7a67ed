/*
 * Builds a stage with the game's TrackFactory in the given world, then reads the created objects
 * back as flat ground data. Three parents keep pieces, nodes and objects apart, and the child
 * order under them is what ties a built object to its route index or list entry, so a change in
 * the factory's build order has to be followed here. Problems are returned as warnings beside the
 * layout. UnplacedObjectWarnings needs no world: it works out the stage pairings by arithmetic
 * alone.
 */
#include "tools/track_preview/track_layout.h"

#include <fmt/format.h>

#include <cmath>
#include <numeric>

#include "engine/core/world.h"
#include "game/running/track_factory.h"

namespace tools::track_preview {

namespace {

using engine::Vector2;
using engine::Vector3;
using Shape = game::RouteData::PieceShape;

Vector2 Ground(Vector3 p) { return {p.x, p.z}; }

}  // namespace

std::vector<Vector2> StraightFootprint(const game::content::TrackPieceStyle& style) {
  const float h = style.roadWidth / 2, P = style.pieceSize;
  // Corners 0 and 3 are the two ends of the left side; DrawTrack relies on that order when it
  // places the route index.
  return {{-h, 0}, {h, 0}, {h, P}, {-h, P}};
}

std::vector<Vector2> CurvedFootprint(const game::content::TrackPieceStyle& style) {
  // Centre (P, 0); the middle line runs from (0, 0) round to (P, P) at radius P.
  const float P = style.pieceSize, h = style.roadWidth / 2;
  // At least two steps, so even a coarse style gives a bent outline, with three points on each
  // arc.
  const int steps = std::max(2, style.curveSegments);
  std::vector<Vector2> outline;
  const auto arc = [&](float radius, bool forward) {
    for (int i = 0; i <= steps; ++i) {
      const int k = forward ? i : steps - i;
      // From pointing at -x (the entry) to pointing at +z (the exit).
      const float a = static_cast<float>(k) / static_cast<float>(steps) * 1.5707963f;
      // With P 10 and h 2 the outer arc has radius 12: a = 0 gives (-2, 0) and the quarter turn
      // gives (10, 12), so the road enters along +z and leaves along +x.
      outline.push_back({P - radius * std::cos(a), radius * std::sin(a)});
    }
  };
  arc(P + h, true);   // the outer edge, entry to exit
  arc(P - h, false);  // the inner edge back
  return outline;
}

const char* LaneName(game::TrackObjectData::ObjectPosition lane) {
  switch (lane) {
    case game::TrackObjectData::ObjectPosition::Middle: return "Middle";
    case game::TrackObjectData::ObjectPosition::MiddleLeft: return "MiddleLeft";
    case game::TrackObjectData::ObjectPosition::Left: return "Left";
    case game::TrackObjectData::ObjectPosition::MiddleRight: return "MiddleRight";
    case game::TrackObjectData::ObjectPosition::Right: return "Right";
  }
  // Reached only by a value that is none of the lanes above.
  return "?";
}

TrackLayout BuildTrackLayout(engine::World& world, std::shared_ptr<const game::TrackDatabase> database, int stage,
                             const game::content::TrackPieceStyle& style) {
  TrackLayout layout;
  layout.stage = stage;
  // Tested before anything is created in the world, and before the modulo below, which would
  // divide by zero without routes.
  if (!database || database->routeData.empty()) {
    layout.warnings.push_back("the database has no routes");
    return layout;
  }
  const game::TrackData data = database->GetTrackData(stage);
  // Stages wrap round: stage 7 with 3 routes and 2 lists gives route 1 and list 1. Negative stages
  // count as 0, which keeps the cast from turning them into huge indices.
  const std::size_t stageIndex = stage <= 0 ? 0 : static_cast<std::size_t>(stage);
  layout.routeIndex = stageIndex % database->routeData.size();
  layout.objectListIndex = database->trackObjectData.empty() ? 0 : stageIndex % database->trackObjectData.size();
  layout.angel = database->TrackBasicType(stage);

  // The track object as the game's scene has it: the factory with its three parents.
  game::TrackFactory* factory = nullptr;
  engine::GameObject *pieces = nullptr, *nodes = nullptr, *objects = nullptr;
  engine::PrefabPtr straight, curved;
  {
    engine::World::BuildScope scope(world);
    engine::GameObject* track = world.CreateGameObject("Track");
    pieces = world.CreateGameObject("Pieces", &track->transform());
    nodes = world.CreateGameObject("Nodes", &track->transform());
    objects = world.CreateGameObject("Objects", &track->transform());
    factory = track->AddComponent<game::TrackFactory>();
    // The cast drops const but not the sharing: the factory points at the caller's database, not
    // at a copy.
    factory->trackDatabase = std::const_pointer_cast<game::TrackDatabase>(database);
    factory->trackParent = pieces;
    factory->nodeParent = nodes;
    factory->trackObjectParent = objects;
    factory->pieceSize = style.pieceSize;
    auto road = std::make_shared<engine::Material>("Road");
    straight = game::content::MakeStraightPiecePrefab(style, road);
    curved = game::content::MakeCurvedPiecePrefab(style, road);
    factory->straightPiece = straight;
    factory->curvedPiece = curved;
  }
  // Runs after the build scope has closed, with the parents, the piece size and both prefabs
  // already set.
  factory->CreateTrack(stage);

  // The pieces come in build order: the run-up, the route, the run-out.
  const std::vector<Vector2> straightOutline = StraightFootprint(style), curvedOutline = CurvedFootprint(style);
  const int routeSize = static_cast<int>(data.routeData.route.size());
  int index = 0;
  for (engine::Transform* child : pieces->transform().children()) {
    PieceFootprint piece;
    // Curves are told from straights by name, so the two prefabs need different names and the
    // built pieces have to keep them.
    piece.curved = child->gameObject().name() == curved->name();
    // With beforeStart 2, children 0 and 1 come out negative and become -1, and child 2 is route
    // piece 0. Children past the route's last piece become -1 as well.
    const int routeIndex = index - factory->beforeStart;
    piece.routeIndex = routeIndex >= 0 && routeIndex < routeSize ? routeIndex : -1;
    for (const Vector2& p : piece.curved ? curvedOutline : straightOutline)
      piece.outline.push_back(Ground(child->TransformPoint({p.x, 0, p.y})));
    layout.pieces.push_back(std::move(piece));
    ++index;
  }
  for (engine::Transform* child : nodes->transform().children()) layout.nodes.push_back(Ground(child->position()));
  // A route of n pieces has its first node at its entry and its last after its end.
  if (!layout.nodes.empty()) {
    layout.start = layout.nodes.front();
    layout.end = layout.nodes.back();
  }

  // The factory places the elements piece by piece, in list order within a piece.
  std::vector<const game::TrackObjectData::TrackObjectDataElement*> placed;
  // Going by location first repeats the factory's order: entries at locations 2, 0, 2 come out as
  // second, first, third. The pointers refer into data, so it must stay alive while they are used.
  for (int i = 0; i < routeSize; ++i)
    for (const auto& element : data.trackObjectData.trackObjects)
      if (element.location == i) placed.push_back(&element);
  const auto& children = objects->transform().children();
  if (children.size() != placed.size()) {
    layout.warnings.push_back(fmt::format("{} objects were expected on the track but {} were built; the labels show "
                                          "the built objects' own names",
                                          placed.size(), children.size()));
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    engine::Transform* t = children[i];
    PlacedObject object;
    object.position = Ground(t->position());
    const Vector2 facing = Ground(t->forward());
    const float length = std::sqrt(facing.x * facing.x + facing.y * facing.y);
    // An object that faces straight up or down has no direction on the ground and keeps the
    // default (0, 1).
    if (length > 1e-4f) object.facing = facing * (1.0f / length);
    // Built objects and entries are matched by position alone, which means something only when the
    // counts agree. Otherwise the lane stays empty and the location 0.
    if (children.size() == placed.size()) {
      object.templateName = placed[i]->prefabName;
      object.lane = LaneName(placed[i]->position);
      object.location = placed[i]->location;
    } else {
      object.templateName = t->gameObject().name();
    }
    layout.objects.push_back(std::move(object));
  }
  for (const auto& element : data.trackObjectData.trackObjects) {
    if (element.location >= routeSize)
      layout.warnings.push_back(fmt::format("{} at location {} is past the end of the route ({} pieces): not placed",
                                            element.prefabName, element.location, routeSize));
  }
  return layout;
}

std::vector<std::string> UnplacedObjectWarnings(const game::TrackDatabase& database) {
  std::vector<std::string> warnings;
  const std::size_t routes = database.routeData.size(), lists = database.trackObjectData.size();
  if (routes == 0 || lists == 0) return warnings;
  // Stage n pairs route n mod R with list n mod L: every pairing comes up within lcm(R, L) stages.
  const std::size_t period = std::min<std::size_t>(std::lcm(routes, lists), 100000);
  std::vector<std::vector<bool>> reported(lists);
  for (std::size_t l = 0; l < lists; ++l) reported[l].assign(database.trackObjectData[l].trackObjects.size(), false);
  for (std::size_t stage = 0; stage < period; ++stage) {
    const std::size_t r = stage % routes, l = stage % lists;
    const int length = static_cast<int>(database.routeData[r].route.size());
    const auto& elements = database.trackObjectData[l].trackObjects;
    for (std::size_t k = 0; k < elements.size(); ++k) {
      // An entry is reported once, for the first stage that leaves it out, even when another stage
      // pairs its list with a route that is long enough.
      if (elements[k].location < length || reported[l][k]) continue;
      reported[l][k] = true;
      warnings.push_back(fmt::format("trackObjects[{}].trackObjects[{}] ({}, location {}) is past the end of "
                                     "routes[{}] ({} pieces) and is not placed in stage {}",
                                     l, k, elements[k].prefabName, elements[k].location, r, length, stage));
    }
  }
  return warnings;
}

}  // namespace tools::track_preview
