/*
 * Puts a playable shooter route together and connects its pieces. The track is built first because
 * the run screen and the camera take its manager. ShooterStage is the meeting point: it receives
 * the route number, the card pictures, the texts, the result box and the effects. The HUD attaches
 * to an object named Canvas, so one has to exist before it is built.
 */
#include "game/content/shooter_run_scene.h"

#include <fmt/format.h>

#include "engine/render/render_settings.h"
#include "engine/ui/ui_utility.h"
#include "game/bot/shooter_bot.h"
#include "game/content/effect_pool.h"
#include "game/content/run_track.h"
#include "game/content/runner_template.h"
#include "game/content/shooter_stage.h"
#include "game/content/shooter_templates.h"
#include "game/content/stage_art.h"
#include "game/content/ui_kit.h"
#include "game/running/demo_camera_controller.h"
#include "game/running/money_indicator.h"
#include "game/running/runner_money.h"
#include "game/running/running_manager.h"

namespace game::content {
namespace {

using engine::GameObject;
using engine::World;
using ui_kit::Palette;

// Top of the screen: the money counter with its coin, and under it what the guns do.
MoneyIndicator* BuildHud(World& w, ShooterStage& stage, int route) {
  // Without a canvas the function gives up before touching the stage, so its two texts and its
  // result box stay unset.
  GameObject* canvas = w.Find("Canvas");
  if (!canvas) return nullptr;
  engine::Transform* c = &canvas->transform();
  GameObject* title = ui_kit::Box(w, c, "RouteBadge", {0, 1}, {30, -40}, {360, 90}, {0.15f, 0.1f, 0.3f, 0.85f});
  // Routes count from 0 but are shown from 1, so route 0 reads "SHOOTER 1".
  ui_kit::Label(w, &title->transform(), "Text", fmt::format("SHOOTER {}", route + 1), 42);

  GameObject* box = ui_kit::Box(w, c, "MoneyBox", {0.5f, 1}, {0, -40}, {380, 130}, {0.15f, 0.1f, 0.3f, 0.9f});
  GameObject* coin = ui_kit::Box(w, &box->transform(), "Coin", {0, 0.5f}, {30, 0}, {80, 80}, {1.0f, 0.8f, 0.2f, 1});
  ui_kit::Label(w, &coin->transform(), "Mark", "$", 52, {0.45f, 0.3f, 0.05f, 1});
  GameObject* amount = engine::ui::CreateUIObject(w, "Amount", &box->transform());
  engine::RectTransform* rect = engine::ui::RectOf(amount);
  rect->FillParent();
  // Set after FillParent, which would otherwise overwrite it: the number keeps the right 260 of
  // the box's 380 units, clear of the coin.
  rect->set_offsetMin({120, 0});
  auto* text = ui_kit::Label(w, &amount->transform(), "Text", "0", 76, {1.0f, 0.9f, 0.4f, 1});
  auto* indicator = box->AddComponent<MoneyIndicator>();
  indicator->moneyText = text;

  GameObject* guns = ui_kit::Box(w, c, "GunsBox", {0.5f, 1}, {0, -185}, {760, 70}, {0.1f, 0.08f, 0.2f, 0.7f});
  stage.gunsText = ui_kit::Label(w, &guns->transform(), "Text", "no guns", 36, {0.6f, 0.95f, 1.0f, 1});

  GameObject* result = ui_kit::Box(w, c, "ResultBox", {0.5f, 0.5f}, {0, 200}, {860, 230}, Palette::kPanel);
  stage.resultText = ui_kit::Label(w, &result->transform(), "Text", "", 50, Palette::kText, 20);
  stage.resultBox = result;
  // Hidden until the stage, which holds the box and its text, switches it on.
  result->SetActive(false);
  return indicator;
}

// All six bursts are created while the scene is built, alike except for their names, Burst0 to
// Burst5.
EffectPool* BuildEffects(World& w) {
  GameObject* root = w.CreateGameObject("Effects");
  auto* pool = root->AddComponent<EffectPool>();
  for (int i = 0; i < 6; ++i)
    pool->bursts.push_back(AddBurst(w, *root, fmt::format("Burst{}", i), {0.75f, 0.35f, 0.95f, 1}, 36, {}));
  return pool;
}

}  // namespace

engine::PrefabPtr MakeShooterRunnerPrefab() {
  engine::PrefabPtr character = MakeRunnerPrefab();
  // Wraps the plain runner: each build runs the captured prefab's own build and then adds the
  // money to the root it returns. A null root is passed on unchanged.
  return engine::MakePrefab("ShooterRunner", [character](World& w, engine::Transform* parent) {
    GameObject* root = character->Build(w, parent);
    if (root) root->AddComponent<RunnerMoney>();
    return root;
  });
}

void BuildShooterRunScene(World& w, std::shared_ptr<const TrackDatabase> shooterTracks,
                          std::shared_ptr<const CardContent> cards, int stage, bool autoplay) {
  World::BuildScope scope(w);
  engine::RenderSettings::Of(w).skybox = engine::RenderSettings::MakeGradientSky(
      {0.3f, 0.55f, 0.95f}, {1.0f, 0.85f, 0.7f}, {0.55f, 0.5f, 0.7f}, "ShooterSky");
  // Registered before the track is built, so the templates are in place for its objects.
  RegisterShooterTemplates(w);
  // The track database is moved away here, so `shooterTracks` must not be used further down.
  RunTrack track = BuildRunTrack(w, std::move(shooterTracks), MakeShooterRunnerPrefab());
  BuildBareRunScreen(w, track.manager);
  BuildRunCamera(w, track.manager);
  // Higher and further back than on the stages: the player watches the shots fly.
  if (auto* camera = w.FindObjectOfType<DemoCameraController>()) camera->offset = {0, 5.2f, -7.2f};
  auto* shooterStage = w.CreateGameObject("ShooterStage")->AddComponent<ShooterStage>();
  shooterStage->stage = stage;
  // Besides allowing a run without pictures, this keeps the remainder below from dividing by zero.
  if (cards && !cards->art.girls.empty()) {
    // Routes beyond the last girl start over: with 3 girls, route 4 takes index 1. The cast needs
    // a stage of 0 or more.
    const art::GirlCardArt& girl = cards->art.girls[static_cast<std::size_t>(stage) % cards->art.girls.size()];
    // Her basic card, then her angel levels as the guns add up.
    shooterStage->cardPictures = {girl.basic, girl.angel[0], girl.angel[1], girl.angel[2]};
  }
  BuildHud(w, *shooterStage, stage);
  shooterStage->effects = BuildEffects(w);
  if (autoplay) {
    auto* bot = w.CreateGameObject("ShooterBot")->AddComponent<ShooterBot>();
    // The bot gets the same 0-based number as the stage, so both refer to one route.
    bot->route = stage;
  }
}

}  // namespace game::content
