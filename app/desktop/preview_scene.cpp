/*
 * Fills a world with a fixed set of objects that between them use lit, unlit, see-through and
 * textured materials, prefabs, particles, world text, a screen canvas and a sound.
 * BuildPreviewScene places everything, and the helpers above it make materials, mesh objects, the
 * checker texture and the HUD. Each object is created through the world passed in, and the raw
 * pointers are used just to configure it during the build. No code here runs per frame.
 */
#include "app/desktop/preview_scene.h"

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_synth.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_utility.h"
#include "game/content/track_pieces.h"

namespace app::desktop {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Each call returns a new material, so tinting one object leaves the others alone. Sharing happens
// when a caller passes the same pointer on, as the road pieces do.
engine::MaterialPtr MakeMaterial(const char* name, Color color, bool transparent = false, bool lit = true) {
  auto m = std::make_shared<engine::Material>(name);
  m->color = color;
  m->transparent = transparent;
  m->lit = lit;
  return m;
}

// Takes over the mesh and material handles it is given. The returned pointer lets the caller add
// what differs per object, such as a scale or rotation.
engine::GameObject* MeshObject(engine::World& world, const char* name, engine::MeshPtr mesh,
                               engine::MaterialPtr material, Vector3 position) {
  engine::GameObject* go = world.CreateGameObject(name);
  go->transform().set_position(position);
  go->AddComponent<engine::MeshFilter>()->set_mesh(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));
  return go;
}

// A checker with one marked corner, so a flipped or mirrored upload shows at once.
engine::TexturePtr CheckerTexture() {
  auto t = std::make_shared<engine::Texture2D>(8, 8, "Checker");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      t->SetPixel(x, y, (x + y) % 2 ? Color{0.95f, 0.95f, 0.95f} : Color{0.25f, 0.3f, 0.8f});
  // Must come after the loop, which has already painted this texel blue: (0 + 0) % 2 is 0. Texture
  // rows run bottom first, so the mark belongs at the lower left.
  t->SetPixel(0, 0, Color{1, 0.1f, 0.1f});
  // Point sampling keeps the 64 texels as hard-edged squares; blending would smear the marked
  // corner into its neighbours.
  t->filterMode = engine::FilterMode::Point;
  t->Apply();
  return t;
}

void BuildHud(engine::World& world) {
  engine::GameObject* canvas = engine::ui::CreateCanvas(world, "HUD");
  engine::GameObject* bar = engine::ui::CreateUIObject(world, "TopBar", &canvas->transform());
  engine::RectTransform* barRect = engine::ui::RectOf(bar);
  // Anchored along the whole top edge, so a width delta of 0 means as wide as the canvas while 180
  // is the plain height. The pivot at the top makes the bar hang down from the edge.
  barRect->SetAnchors({0, 1}, {1, 1});
  barRect->set_pivot({0.5f, 1});
  barRect->set_sizeDelta({0, 180});
  barRect->set_anchoredPosition({0, 0});
  bar->AddComponent<engine::Image>()->set_color(Color{0.1f, 0.05f, 0.2f, 0.6f});

  engine::GameObject* label = engine::ui::CreateUIObject(world, "Distance", &bar->transform());
  engine::RectTransform* labelRect = engine::ui::RectOf(label);
  labelRect->FillParent();
  auto* text = label->AddComponent<engine::Text>();
  // Hangul comes from the fallback font.
  text->set_text("Halo Horns  1234 m\n\xEC\xB2\x9C\xEC\x82\xAC\xEC\x99\x80 \xEC\x95\x85\xEB\xA7\x88");
  text->set_fontSize(60);
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->set_color(Color{1, 0.9f, 0.4f});

  // A radial gauge in the lower left corner, two thirds full.
  engine::GameObject* gauge = engine::ui::CreateUIObject(world, "Gauge", &canvas->transform());
  engine::RectTransform* gaugeRect = engine::ui::RectOf(gauge);
  // Both anchors sit on one corner, so the size delta is the plain size: a 220 unit square
  // starting 60 units in from the left and bottom.
  gaugeRect->SetAnchors({0, 0}, {0, 0});
  gaugeRect->set_pivot({0, 0});
  gaugeRect->set_sizeDelta({220, 220});
  gaugeRect->set_anchoredPosition({60, 60});
  auto* image = gauge->AddComponent<engine::Image>();
  image->type = engine::Image::Type::Filled;
  image->set_fillMethod(engine::Image::FillMethod::Radial360);
  // 0.66 of a full turn is a sweep of about 238 degrees.
  image->set_fillAmount(0.66f);
  image->set_color(Color{0.3f, 0.9f, 0.5f, 0.9f});
}

}  // namespace

// Adds to whatever the world already holds and does not look for an earlier preview, so a second
// call on the same world creates a second set of objects.
void BuildPreviewScene(engine::World& world) {
  engine::RenderSettings& settings = engine::RenderSettings::Of(world);
  settings.skybox = engine::RenderSettings::MakeGradientSky(Color{0.25f, 0.45f, 0.9f}, Color{0.95f, 0.8f, 0.85f},
                                                            Color{0.35f, 0.3f, 0.45f});

  engine::GameObject* cam = world.CreateGameObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform().set_position({0, 4.5f, -7});
  // Tilted 18 degrees down from a height of 4.5, the view's centre meets the ground about 13.8
  // units ahead, near z = 6.8, between the runner at 2 and the crate at 9.
  cam->transform().set_rotation(engine::Quaternion::Euler(18, 0, 0));
  cam->AddComponent<engine::Camera>()->fieldOfView = 60;

  // Four straight pieces, then a left turn: a right turn mirrored by a negative x scale.
  const game::content::TrackPieceStyle style;
  // One road material is handed to both prefab makers, so straights and turn match in colour.
  engine::MaterialPtr road = MakeMaterial("Road", Color{0.55f, 0.5f, 0.6f});
  engine::PrefabPtr straight = game::content::MakeStraightPiecePrefab(style, road);
  engine::PrefabPtr curve = game::content::MakeCurvedPiecePrefab(style, road);
  for (int i = 0; i < 4; ++i)
    world.Instantiate(straight, Vector3{0, 0, style.pieceSize * static_cast<float>(i)}, engine::Quaternion::identity());
  // The straights start at 0, 1, 2 and 3 piece sizes along z, so the turn begins where a fifth
  // would.
  const Vector3 turnStart{0, 0, style.pieceSize * 4};
  engine::GameObject* left = world.Instantiate(curve, turnStart, engine::Quaternion::identity());
  // The mirror is set on this instance and not on the prefab, which keeps its right turn for other
  // uses.
  if (left) left->transform().set_localScale({-1, 1, 1});

  MeshObject(world, "Runner", engine::Mesh::Capsule(), MakeMaterial("Runner", Color{0.95f, 0.5f, 0.6f}),
             {0, 1, 2});
  // A see-through halo over the runner's head and a textured crate beside the road.
  engine::GameObject* halo = MeshObject(world, "Halo", engine::Mesh::Sphere(),
                                        MakeMaterial("Halo", Color{1, 0.95f, 0.3f, 0.45f}, true, false), {0, 2.4f, 2});
  // Squashes the sphere to a flat disc, 0.25 high against 0.9 across.
  halo->transform().set_localScale({0.9f, 0.25f, 0.9f});
  // Sparkles rising from the halo.
  engine::GameObject* sparkles = world.CreateGameObject("Sparkles");
  // Same spot as the halo, but an object of its own rather than a child, so the halo's flattened
  // scale does not reach the particles.
  sparkles->transform().set_position({0, 2.4f, 2});
  auto* ps = sparkles->AddComponent<engine::ParticleSystem>();
  ps->main.startLifetime = {1.5f};
  ps->main.startSpeed = {1.2f};
  ps->main.startSize = {0.25f};
  ps->main.startColor = Color{1, 0.95f, 0.6f, 0.9f};
  // At 30 a second and a lifetime of 1.5 seconds, about 45 sparkles are alive once the effect has
  // settled.
  ps->emission.rateOverTime = 30;
  ps->shape.radius = 0.4f;

  // White as the base colour leaves the checker's own colours untinted.
  engine::MaterialPtr crate = MakeMaterial("Crate", Color::white());
  crate->mainTexture = CheckerTexture();
  // The centre height of 0.75 is half the 1.5 scale set below, so a cube of unit size rests on y =
  // 0. Change the two together.
  engine::GameObject* box = MeshObject(world, "Crate", engine::Mesh::Cube(), crate, {-2.2f, 0.75f, 9});
  box->transform().set_localScale({1.5f, 1.5f, 1.5f});
  box->transform().set_rotation(engine::Quaternion::Euler(0, 30, 0));

  // A floating label over the crate (world text, facing the camera).
  engine::GameObject* label = world.CreateGameObject("Crate Label");
  label->transform().set_position({-2.2f, 2.2f, 9});
  auto* tm = label->AddComponent<engine::TextMesh>();
  tm->text = "+50";
  tm->characterSize = 0.8f;
  tm->anchor = engine::TextMesh::Anchor::LowerCenter;
  tm->color = Color{1, 1, 0.3f};

  // The evolution chime as the scene opens, so the sound path can be heard too.
  auto* chime = world.CreateGameObject("Chime")->AddComponent<engine::AudioSource>();
  chime->clip = engine::AudioSynth().Chime("EvolveChime", 880.0f, 1.2f);

  BuildHud(world);
}

}  // namespace app::desktop
