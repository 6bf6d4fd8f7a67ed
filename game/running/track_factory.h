#pragma once
// Builds a stage's track: the pieces end to end, the node chain the runner follows (with two
// nodes inside each curve), the objects at their route positions, then links the path, prepares
// the runner factory and declares the run Ready.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "game/running/i_running_manager.h"
#include "game/running/i_track_factory.h"
#include "game/running/one_way_track.h"
#include "game/running/running_game_state.h"
#include "game/running/track_database.h"

namespace game {

class TrackFactory : public engine::Behaviour, public ITrackFactory {
 public:
  // Nodes inside a curve, in the piece's frame, in piece sizes: the points at 30 and 60 degrees of
  // a quarter circle of radius 1 that starts at the origin heading forward.
  static constexpr engine::Vector3 RightCurvePoint1{0.13397461f, 0, 0.5f};
  static constexpr engine::Vector3 RightCurvePoint2{0.5f, 0, 0.8660254f};
  static constexpr engine::Vector3 LeftCurvePoint1{-0.13397461f, 0, 0.5f};
  static constexpr engine::Vector3 LeftCurvePoint2{-0.5f, 0, 0.8660254f};

  std::shared_ptr<const TrackDatabase> trackDatabase;
  engine::Ref<engine::GameObject> trackParent;
  engine::Ref<engine::GameObject> nodeParent;
  engine::Ref<engine::GameObject> trackObjectParent;
  std::vector<engine::MaterialPtr> materials;
  int _materialCount = 0;
  float pieceSize = 10;
  engine::PrefabPtr straightPiece;
  engine::PrefabPtr curvedPiece;
  float nodeWidth = 2.5f;
  int beforeStart = 2;
  int afterFinish = 2;
  engine::InterfaceRef<IRunningManager<RunningGameState>> _manager;
  engine::Ref<OneWayTrack> _track;

  void CreateTrack(int stage) override;
  /// Ties builds to the state machine: finds the state machine and the path on this object and,
  /// from now on, builds the track for `currentStage()` at every entry into Initialize (and at
  /// once if the run is in Initialize now). The game manager calls it once at start-up.
  void InitTrackFactory(std::function<int()> currentStage);
  bool GetTrackBasicType(int lv) const;
  engine::GameObject* CreateNode(engine::Vector3 position, engine::Quaternion rotation, engine::GameObject* parent);
  engine::GameObject* CreateObjectAndSetParent(const engine::PrefabPtr& prefab, engine::Vector3 position,
                                               engine::Quaternion rotation, engine::GameObject* parent);
  void DestroyAllTrackObjects();
  /// Builds made so far: a view of the track kept across frames (the bots') compares it to know
  /// its objects are this build's.
  int builds() const { return builds_; }
  /// Flips every gate, item and pad of the current build to the other side (the start gate
  /// calls it when the player chose the side the stage was not laid out for). A later build
  /// places the objects as the database has them again. Defined with the stage objects, in
  /// game/stage/track_side_switch.cpp.
  void SwitchSide();

 private:
  void PlacePiece(const engine::PrefabPtr& prefab, engine::Vector3 p, engine::Quaternion h);
  void ApplySurface(engine::GameObject& piece, std::size_t pieceIndex);
  void OnStateChanged(RunningGameState state);
  std::function<int()> currentStage_;
  bool subscribed_ = false;
  int builds_ = 0;

 public:
  void OnDestroy() override;
};

/// h turned by `degrees` about its own up axis.
inline engine::Quaternion Yawed(engine::Quaternion h, float degrees) {
  return h * engine::Quaternion::Euler(0, degrees, 0);
}

}  // namespace game
