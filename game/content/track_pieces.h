#pragma once
// The track's surface pieces, built in code: a straight piece and a quarter-circle right turn,
// each with its origin at the entry edge and pieceSize long along its middle line. A left turn
// is the right turn mirrored by a negative x scale on the placed piece.
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace game::content {

struct TrackPieceStyle {
  float pieceSize = 10;
  /// Full width of the road (the steering allows 2.5 either side of the middle).
  float roadWidth = 6.5f;
  float thickness = 0.6f;
  float curbWidth = 0.35f;
  float curbHeight = 0.12f;
  int curveSegments = 24;
};

/// Road slab and curbs, top of the road at y = 0, from z = 0 to z = pieceSize.
engine::MeshPtr BuildStraightPieceMesh(const TrackPieceStyle& style);
/// The same cross-section swept along a quarter circle of radius pieceSize centred at
/// (pieceSize, 0, 0): it leaves at (pieceSize, 0, pieceSize) heading +x.
engine::MeshPtr BuildCurvedPieceMesh(const TrackPieceStyle& style);

/// Templates whose one direct child "Surface" carries the mesh and a renderer (the track factory
/// gives that renderer the stage's surface material).
engine::PrefabPtr MakeStraightPiecePrefab(const TrackPieceStyle& style, engine::MaterialPtr material);
engine::PrefabPtr MakeCurvedPiecePrefab(const TrackPieceStyle& style, engine::MaterialPtr material);

}  // namespace game::content
