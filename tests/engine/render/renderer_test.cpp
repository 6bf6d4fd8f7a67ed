// Renderers' materials, cameras and their projections, drawn transforms and the scene settings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/draw_transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// The default tolerance leaves room for rounding through chains of matrices and rotations.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(MeshRenderer, MaterialCopiesOnceAndLeavesTheSharedAssetAlone) {
  HeadlessWorld w;
  auto asset = std::make_shared<Material>("Gate");
  asset->color = Color::blue();
  auto* a = w->CreateGameObject("a")->AddComponent<MeshRenderer>();
  auto* b = w->CreateGameObject("b")->AddComponent<MeshRenderer>();
  a->set_sharedMaterial(asset);
  b->set_sharedMaterial(asset);

  // The first call to material() makes the copy and from then on the renderer draws with it.
  // Reading sharedMaterial() still gives the asset.
  const MaterialPtr own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, asset);
  EXPECT_EQ(a->material(), own) << "later calls return the same copy";
  EXPECT_EQ(own->name, "Gate (Instance)");
  EXPECT_EQ(own->color, Color::blue());
  // Changing the copy must reach neither the asset nor the other renderer that shares it.
  own->color = Color::red();
  EXPECT_EQ(asset->color, Color::blue());
  EXPECT_EQ(a->sharedMaterial(), asset);
  EXPECT_EQ(a->drawnMaterial(), own);
  EXPECT_EQ(b->drawnMaterial(), asset);
  EXPECT_TRUE(a->HasOwnMaterial());
  EXPECT_FALSE(b->HasOwnMaterial());

  // A new asset replaces the copy; set_material adopts without copying.
  a->set_sharedMaterial(asset);
  EXPECT_EQ(a->drawnMaterial(), asset);
  auto mine = std::make_shared<Material>("Mine");
  b->set_material(mine);
  // The adopted material is returned as it is, and sharedMaterial() reports it as well, unlike
  // after a copy.
  EXPECT_EQ(b->material(), mine);
  EXPECT_EQ(b->sharedMaterial(), mine);

  // Several slots: each gets its own copy; a renderer without any gets a fresh default.
  auto second = std::make_shared<Material>("Trim");
  a->set_sharedMaterials({asset, second});
  // Asking for the list copies every slot at once, and each slot then draws its own copy.
  const auto copies = a->materials();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[1]->name, "Trim (Instance)");
  EXPECT_EQ(a->drawnMaterial(1), copies[1]);
  // An index past the slots gives null and a log entry instead of a crash.
  EXPECT_EQ(a->drawnMaterial(5), nullptr);
  EXPECT_TRUE(w.log().ContainsFragment("material slot 5 is out of range (2 slots)"));
  auto* bare = w->CreateGameObject("bare")->AddComponent<MeshRenderer>();
  // Nothing is drawn until material() is called. That call creates the default, so the order of
  // these two checks matters.
  EXPECT_EQ(bare->drawnMaterial(), nullptr);
  EXPECT_EQ(bare->material()->name, "Default-Material (Instance)");
}

TEST(Camera, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
  HeadlessWorld w;
  EXPECT_EQ(Camera::main(w.world()), nullptr);
  // Each of these three cameras fails exactly one condition: the tag, the enabled flag, or the
  // active object.
  auto* untagged = w->CreateGameObject("Untagged")->AddComponent<Camera>();
  GameObject* off = w->CreateGameObject("Off");
  off->set_tag("MainCamera");
  off->AddComponent<Camera>()->set_enabled(false);
  GameObject* hidden = w->CreateGameObject("Hidden");
  hidden->set_tag("MainCamera");
  hidden->AddComponent<Camera>();
  hidden->SetActive(false);
  EXPECT_EQ(Camera::main(w.world()), nullptr);
  GameObject* real = w->CreateGameObject("Real");
  real->set_tag("MainCamera");
  auto* cam = real->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(w.world()), cam);
  off->GetComponent<Camera>()->set_enabled(true);
  // The newly enabled camera wins because its object was created before the other one, not because
  // it was enabled last.
  EXPECT_EQ(Camera::main(w.world()), off->GetComponent<Camera>()) << "hierarchy order decides between two";

  // The list runs from the lowest depth to the highest: -1 first, 5 last, and the camera with the
  // default depth between them. The camera on the hidden object is left out, hence 3 and not 4.
  untagged->depth = 5;
  cam->depth = -1;
  const auto all = Camera::allCameras(w.world());
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all.front(), cam);
  EXPECT_EQ(all.back(), untagged);
}

TEST(Camera, ProjectsPointsToTheScreenAndBack) {
  HeadlessWorld w;
  GameObject* go = w->CreateGameObject("Cam");
  // A position off the origin and a turn about two axes make mixed-up axes or a missing offset
  // show in the results.
  go->transform().SetPositionAndRotation({2, 3, -10}, Quaternion::Euler(20, 35, 0));
  auto* cam = go->AddComponent<Camera>();
  const Transform& t = go->transform();

  // Straight ahead lands in the middle of the 1080 x 1920 screen, at its distance.
  ExpectNear(cam->WorldToScreenPoint(t.position() + t.forward() * 7), {540, 960, 7});
  // On the top edge of the 60 degree view.
  const float up = std::tan(30.0f * 3.14159265f / 180.0f) * 4;
  ExpectNear(cam->WorldToScreenPoint(t.position() + t.forward() * 4 + t.up() * up), {540, 1920, 4});

  struct Case {
    const char* name;
    bool ortho;
    Rect viewport;
  };
  const Case cases[] = {{"perspective", false, {0, 0, 1, 1}},
                        {"orthographic", true, {0, 0, 1, 1}},
                        {"lower half", false, {0, 0, 1, 0.5f}}};
  // The points are in the camera's own space, so z is the distance ahead and must come back as the
  // screen point's z.
  const Vector3 points[] = {{0, 0, 5}, {4, -2, 12}, {-3, 6, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cam->orthographic = c.ortho;
    cam->rect = c.viewport;
    // The view matrix applies first and the projection second. Both are read again for each case
    // because the projection mode and viewport have just changed.
    const glm::mat4 clip = cam->projectionMatrix() * cam->viewMatrix();
    // The lower half covers 1080 x 960 pixels from the bottom, so the matrix result has to be
    // placed inside this rectangle and not the full screen.
    const Rect px = cam->pixelRect();
    for (Vector3 p : points) {
      const Vector3 world = t.TransformPoint(p);
      const Vector3 screen = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(screen.z, p.z, 1e-3f);
      ExpectNear(cam->ScreenToWorldPoint(screen), world);
      // The matrices the renderer draws with put the point on the same pixel.
      const glm::vec4 h = clip * glm::vec4(world.x, world.y, world.z, 1);
      // Dividing by w gives -1 to 1 across the viewport, which is then moved to 0 to 1 and scaled
      // to pixels. A value of 0 in a 1080 wide viewport lands on 540.
      EXPECT_NEAR(px.x + (h.x / h.w * 0.5f + 0.5f) * px.width, screen.x, 0.05f);
      EXPECT_NEAR(px.y + (h.y / h.w * 0.5f + 0.5f) * px.height, screen.y, 0.05f);
      // Depth has to stay within the clip range of -1 to 1, or the near or far plane would cut the
      // point away.
      EXPECT_GT(h.z / h.w, -1.0f);
      EXPECT_LT(h.z / h.w, 1.0f);
      // The pick ray through that pixel passes through the point.
      const Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
      // The dot product gives the distance along the ray at which it comes closest to the point.
      // If the ray passes through the point, the two coincide there.
      const float along = Vector3::Dot(world - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 2e-3f);
    }
  }
}

TEST(DrawTransform, AddsAnimatorPosesToTheObjectAndItsChildrenWithoutMovingThem) {
  HeadlessWorld w;
  auto controller = std::make_shared<AnimatorController>("Fx");
  controller->AddState("Rise", 1.0f, false, AnimatorMotion::FloatUp(2.0f));
  GameObject* root = w->CreateGameObject("Root");
  // The parent's scale of 2 puts the child, at local x = 1, at world x = 2. It also shows whether
  // the animated lift gets scaled.
  root->transform().set_localScale({2, 2, 2});
  GameObject* child = w->CreateGameObject("Child", &root->transform());
  child->transform().set_localPosition({1, 0, 0});
  auto* animator = root->AddComponent<Animator>();
  animator->set_controller(controller);

  // The state starts half way through, so the pose can be checked without stepping the world.
  animator->Play("Rise", 0, 0.5f);
  // The remaining half squared is 0.25, so the lift is 2 * 0.75 = 1.5. It is added in world units:
  // the child is drawn at y = 1.5, not at 3.
  const float lift = 2.0f * (1 - 0.25f);  // ease-out rise at half time
  const DrawTransform drawn = DrawTransform::Of(child->transform());
  ExpectNear(drawn.position(), {2, lift, 0});
  EXPECT_NEAR(drawn.alpha, 0.5f, 1e-5f);
  ExpectNear(drawn.scale, {2, 2, 2});
  // The pose exists only in what is drawn. The real transforms stay put, so code that reads them
  // sees no animation.
  ExpectNear(child->transform().position(), {2, 0, 0});
  ExpectNear(root->transform().position(), {0, 0, 0});

  // The world bounds of a mesh follow the drawn transform.
  child->AddComponent<MeshFilter>()->set_mesh(Mesh::Cube());
  // The unit cube takes the parent's scale of 2 and the drawn lift, so its bounds lie where it is
  // seen.
  const Bounds b = child->AddComponent<MeshRenderer>()->bounds();
  ExpectNear(b.center, {2, lift, 0});
  ExpectNear(b.size(), {2, 2, 2});

  // A disabled animator adds no pose, so offset and alpha both return to neutral.
  animator->set_enabled(false);
  ExpectNear(DrawTransform::Of(child->transform()).position(), {2, 0, 0});
  EXPECT_EQ(DrawTransform::Of(child->transform()).alpha, 1.0f);
}

TEST(RenderSettings, SkyGradientAndMainLight) {
  HeadlessWorld w;
  RenderSettings& settings = RenderSettings::Of(w.world());
  EXPECT_EQ(&RenderSettings::Of(w.world()), &settings);
  // The colours are given as top, horizon and bottom. They are read back by the height of the view
  // direction: 1, 0 and -1.
  settings.skybox = RenderSettings::MakeGradientSky(Color::blue(), Color::white(), Color::black());
  const Material& sky = *settings.skybox;
  EXPECT_EQ(RenderSettings::SkyColor(sky, 1), Color::blue());
  EXPECT_EQ(RenderSettings::SkyColor(sky, 0), Color::white());
  EXPECT_EQ(RenderSettings::SkyColor(sky, -1), Color::black());
  EXPECT_EQ(RenderSettings::SkyColor(sky, 0.5f), Color::Lerp(Color::white(), Color::blue(), 0.5f));
  Material plain;
  plain.color = Color::green();
  EXPECT_EQ(RenderSettings::SkyColor(plain, -0.7f), Color::green()) << "one colour everywhere";

  // No light in the scene: the settings' own sun.
  EXPECT_EQ(settings.MainLight(w.world()).color, settings.lightColor);
  GameObject* dim = w->CreateGameObject("Dim");
  dim->AddComponent<Light>()->intensity = 0.3f;
  GameObject* bright = w->CreateGameObject("Bright");
  // Turning 90 degrees about x points the object's forward direction straight down, which
  // identifies this light by its direction.
  bright->transform().set_eulerAngles({90, 0, 0});
  bright->AddComponent<Light>()->intensity = 1.2f;
  // Without a chosen sun the brightest light wins, here 1.2 against 0.3.
  ExpectNear(settings.MainLight(w.world()).direction, Vector3::down());
  // An explicitly set sun takes precedence even though the other light is brighter.
  settings.sun = dim->GetComponent<Light>();
  EXPECT_EQ(settings.MainLight(w.world()).intensity, 0.3f);
  // The settings still refer to the destroyed light here, so MainLight has to notice this itself
  // and fall back to the brightest one left.
  w->DestroyImmediate(dim);
  EXPECT_EQ(settings.MainLight(w.world()).intensity, 1.2f) << "a destroyed sun is ignored";
}

TEST(SpriteAndText, LayoutHelpersPlaceThePivotAndAnchorOnTheOrigin) {
  HeadlessWorld w;
  auto* sr = w->CreateGameObject("Icon")->AddComponent<SpriteRenderer>();
  // A renderer without a sprite has size zero.
  EXPECT_EQ(sr->size(), Vector2::zero());
  sr->sprite = Sprite::Create(std::make_shared<Texture2D>(200, 100, "icon"));
  sr->sprite->pivot = {0.25f, 0};
  // 200 x 100 pixels become 2 x 1 units, so 100 pixels make one unit.
  EXPECT_EQ(sr->size(), (Vector2{2, 1}));
  // The rectangle starts at minus the pivot times the size: -0.25 * 2 = -0.5 in x and 0 in y.
  EXPECT_EQ(sr->localRect(), (Rect{-0.5f, 0, 2, 1}));

  using A = TextMesh::Anchor;
  // The pivot's y counts from the bottom, so the upper anchors have 1 and the lower ones 0.
  const std::pair<A, Vector2> anchors[] = {{A::UpperLeft, {0, 1}},     {A::UpperRight, {1, 1}},
                                           {A::MiddleCenter, {0.5f, 0.5f}}, {A::LowerLeft, {0, 0}},
                                           {A::LowerCenter, {0.5f, 0}}, {A::MiddleRight, {1, 0.5f}}};
  for (const auto& [anchor, pivot] : anchors) EXPECT_EQ(TextMesh::AnchorPivot(anchor), pivot);
  auto* text = w->CreateGameObject("Label")->AddComponent<TextMesh>();
  // Empty text has no lines at all, not one empty line.
  EXPECT_EQ(text->lineCount(), 0);
  text->text = "x2\nBONUS";
  text->characterSize = 0.5f;
  text->fontSize = 20;
  EXPECT_EQ(text->lineCount(), 2);
  // A character size of 0.5 times a font size of 20 gives 10, and the line height is a tenth of
  // that.
  EXPECT_FLOAT_EQ(text->lineHeight(), 1.0f);
}
