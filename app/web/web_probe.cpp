// What the browser test (tests/web) and the page's console can ask the running game: the scene,
// the stage, the run's state, which end panel is up, whether a service overlay (an ad, a
// dialog) covers the game, whether the game is paused (a hidden tab), how many save
// write-backs started and whether every save is in the browser's storage, and where on the
// canvas a button is (so the test taps it with a real touch, as a player would).
// Read-only: nothing here changes the game.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <string>

#include "app/desk/service_overlays.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_utility.h"
#include "game/cards/save_keys.h"
#include "game/running/running_manager.h"
#include "game/shell/game_services.h"
#include "game/stage/game_manager.h"
#include "game/stage/ui_manager.h"

namespace app::web {
engine::World* ProbedWorld();
int ProbedSaveWrites();
bool ProbedSaveSettled();
const desk::ServiceOverlays* ProbedOverlays();
}  // namespace app::web

namespace {

// Drawable pixels from the bottom left to the canvas's CSS pixels from the top left.
std::string CssPoint(const engine::World& world, engine::Vector2 at) {
  double cssWidth = 1, cssHeight = 1;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const double width = world.screen.width > 0 ? world.screen.width : 1;
  const double height = world.screen.height > 0 ? world.screen.height : 1;
  return fmt::format(R"({{"shown":true,"x":{:.1f},"y":{:.1f}}})", at.x * cssWidth / width,
                     (height - at.y) * cssHeight / height);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* hh_web_probe() {
  static std::string json;
  engine::World* world = app::web::ProbedWorld();
  if (!world) return "{}";
  auto shown = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); };
  const game::GameManager* gm = game::GameManager::Instance();
  const game::UIManager* ui = game::UIManager::Instance();
  const auto* run = world->FindObjectOfType<game::RunningManager>();
  platform::SaveStore* store = game::GameServices::SaveOf(*world);
  const int savedStage = store ? store->LoadOr<int>(game::save_keys::kStageNum, 0) : -1;
  const app::desk::ServiceOverlays* overlays = app::web::ProbedOverlays();
  json = fmt::format(R"({{"scene":"{}","stage":{},"savedStage":{},"run":"{}","stageClear":{},"stageLost":{},)"
                     R"("overlay":{},"paused":{},"saveWrites":{},"saveSettled":{}}})",
                     world->sceneManager.GetActiveScene().name, gm ? gm->StageNum : -1, savedStage,
                     run ? game::ToString(run->GameState()) : "none", ui && shown(ui->EndingUI),
                     ui && shown(ui->EndingUITwo), overlays && overlays->isModal(), world->applicationPaused(),
                     app::web::ProbedSaveWrites(), app::web::ProbedSaveSettled());
  return json.c_str();
}

// A shown, pressable button's centre in the canvas's CSS pixels from its top left, or
// {"shown":false}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hh_web_button(const char* name) {
  static std::string json;
  engine::World* world = app::web::ProbedWorld();
  engine::GameObject* go = world && name ? world->Find(name) : nullptr;
  auto* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
  engine::RectTransform* rect = button && button->interactable() ? engine::ui::RectOf(go) : nullptr;
  if (!rect) return R"({"shown":false})";
  json = CssPoint(*world, engine::ui::ScreenCenterOf(*rect));
  return json.c_str();
}

// The same for a control of the service overlay on screen (a full-screen ad, the consent form,
// the review card): "accept" and "decline" on the consent form, "close" on an ad, "not-now" on
// the review card.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hh_web_overlay_control(const char* name) {
  static std::string json;
  engine::World* world = app::web::ProbedWorld();
  const app::desk::ServiceOverlays* overlays = app::web::ProbedOverlays();
  const app::desk::OverlayLayout* layout = overlays ? overlays->modalLayout() : nullptr;
  if (!world || !layout || !name) return R"({"shown":false})";
  using Action = app::desk::OverlayAction;
  const std::string_view wanted = name;
  const Action action = wanted == "accept"    ? Action::ConsentAccept
                        : wanted == "decline" ? Action::ConsentDecline
                        : wanted == "close"   ? Action::CloseAd
                                              : Action::ReviewNotNow;
  for (const app::desk::OverlayControl& control : layout->controls) {
    if (control.id.action != action || !control.enabled) continue;
    const engine::Rect& r = control.rect;
    json = CssPoint(*world, {r.x + r.width / 2, r.y + r.height / 2});
    return json.c_str();
  }
  return R"({"shown":false})";
}
