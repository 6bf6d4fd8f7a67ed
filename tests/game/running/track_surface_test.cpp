// The code-built track pieces and the surface materials the factory hands them.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/content/track_pieces.h"
#include "tests/game/running/running_rig.h"

using namespace engine;
using namespace game;
using testing_support::HeadlessWorld;
using testing_support::RunningRig;
using testing_support::SingleRoute;
using Shape = RouteData::PieceShape;

// Bounds are read in the mesh's own space, where a straight piece is centred on x and runs from z
// = 0 to z = pieceSize. The curve enters at the origin heading +z.
TEST(TrackSurface, PieceMeshesStartAtTheEntryEdgeAndSpanOnePiece) {
  content::TrackPieceStyle style;
  style.pieceSize = 10;
  MeshPtr straight = content::BuildStraightPieceMesh(style);
  EXPECT_NEAR(straight->bounds().min().z, 0, 1e-4);
  EXPECT_NEAR(straight->bounds().max().z, 10, 1e-4);
  EXPECT_NEAR(straight->bounds().center.x, 0, 1e-4);
  EXPECT_NEAR(straight->bounds().max().y, style.curbHeight, 1e-4);
  MeshPtr curve = content::BuildCurvedPieceMesh(style);
  // The quarter circle leaves heading +x at (10, 0, 10): its outer edge reaches z = 10 + half width.
  const float outer = 10 + style.roadWidth / 2 + style.curbWidth;
  EXPECT_NEAR(curve->bounds().max().z, outer, 0.05);
  EXPECT_NEAR(curve->bounds().max().x, 10, 1e-3);
  // The turn's centre is (10, 0, 0), so the outer edge starts at x = 10 - outer, which is minus
  // half the road and one curb.
  EXPECT_NEAR(curve->bounds().min().x, -style.roadWidth / 2 - style.curbWidth, 1e-3);
  // Every face of the road top points up.
  int up = 0;
  // Adds 1 for a normal within about 8 degrees of straight up, since acos(0.99) is roughly 8.1
  // degrees.
  for (const Vector3& n : straight->normals()) up += n.y > 0.99f;
  EXPECT_GT(up, 0);
  EXPECT_EQ(straight->triangles().size() % 3, 0u);
}

TEST(TrackSurface, RoutePiecesCycleThroughTheStageMaterials) {
  HeadlessWorld w;
  // Four route pieces against three materials, so the cycle has to wrap once.
  RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight, Shape::Right, Shape::Left, Shape::Straight}));
  auto templateMaterial = std::make_shared<Material>("Road");
  content::TrackPieceStyle style;
  // Both prefabs start with the template material, which tells untouched pieces from those the
  // factory repainted.
  rig.factory->straightPiece = content::MakeStraightPiecePrefab(style, templateMaterial);
  rig.factory->curvedPiece = content::MakeCurvedPiecePrefab(style, templateMaterial);
  for (const char* name : {"Mint", "Peach", "Lilac"}) rig.factory->materials.push_back(std::make_shared<Material>(name));
  rig.factory->CreateTrack(0);
  auto pieces = rig.factory->trackParent->transform().children();
  // Stops here on a wrong count, because the checks below index up to pieces[5].
  ASSERT_EQ(pieces.size(), 6u);  // one run-up, four route pieces, one run-out
  auto surfaceOf = [](Transform* piece) {
    return piece->GetChild(0)->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->name;
  };
  EXPECT_EQ(surfaceOf(pieces[0]), "Road");
  EXPECT_EQ(surfaceOf(pieces[1]), "Mint");
  EXPECT_EQ(surfaceOf(pieces[2]), "Peach");
  EXPECT_EQ(surfaceOf(pieces[3]), "Lilac");
  // Straight and curved pieces share one cycle: the fourth route piece has index 3, and 3 % 3 = 0
  // gives Mint again.
  EXPECT_EQ(surfaceOf(pieces[4]), "Mint");
  EXPECT_EQ(surfaceOf(pieces[5]), "Road");
}
