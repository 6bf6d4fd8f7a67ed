#include "game/cards/card_pack_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/ui/image.h"
#include "game/cards/save_keys.h"
#include "game/shell/game_services.h"
#include "game/stage/game_manager.h"
#include "game/stage/ui_manager.h"
#include "game/util/yield_instruction_cache.h"

namespace game {
namespace {

// The nearest whole number; a value exactly halfway goes to the even neighbour.
int RoundHalfToEven(double value) {
  double rounded = std::floor(value + 0.5);
  if (rounded - value == 0.5 && std::fmod(rounded, 2.0) != 0.0) rounded -= 1.0;
  return static_cast<int>(rounded);
}

}  // namespace

void CardPackPanel::OnEnable() {
  LoadProgress();
  SetShown(NextBtn, false);
  StartCoroutine(Fill());
}

void CardPackPanel::HashState(engine::StateHasher& h) const { h.Add(percentage); }

void CardPackPanel::LoadProgress() {
  platform::SaveStore* store = GameServices::SaveOf(world());
  if (!store) {
    engine::Debug::LogWarning("CardPackPanel: no save store; the bar starts empty");
    percentage = 0.0f;
    return;
  }
  if (!store->KeyExists(save_keys::kPercentage)) {
    percentage = 0.0f;
    store->Save(save_keys::kPercentage, 0.0f);
    return;
  }
  auto loaded = store->Load<float>(save_keys::kPercentage);
  const float value = loaded ? loaded.value() : 0.0f;
  // A bar that is not between empty and full (a damaged value) starts again, rather than never
  // filling or never opening a pack.
  if (!loaded || !(value >= 0.0f && value <= 1.0f)) {
    engine::Debug::LogError(
        fmt::format("CardPackPanel: \"{}\" holds no progress ({}); the bar starts empty", save_keys::kPercentage,
                    loaded ? fmt::format("{}", value) : loaded.error()));
    percentage = 0.0f;
    return;
  }
  percentage = value;
}

void CardPackPanel::ShowProgress() {
  if (engine::GameObject* bar = ProgressImage.get()) {
    if (auto* image = bar->GetComponent<engine::Image>()) image->set_fillAmount(1.0f - percentage);
  }
  if (engine::Text* label = percentagetxt.get())
    label->set_text(fmt::format("{}%", RoundHalfToEven(static_cast<double>(percentage) * 100.0)));
}

engine::Routine CardPackPanel::Fill() {
  const float start = percentage;
  const float target = start + kFillStep;
  // Whole physics steps that make up the fill time. Counting them (rather than adding up the step
  // length in a float) keeps the fill to exactly that many steps, so the bar stops on its target:
  // 0.02 s added 75 times comes out short of 1.5 and would take a 76th step past it.
  const double step = world().time.fixedDeltaTime();
  const int steps = std::max(1, static_cast<int>(std::lround(kFillSeconds / step)));
  for (int i = 1; i <= steps; ++i) {
    percentage = start + kFillStep * static_cast<float>(i) / static_cast<float>(steps);
    ShowProgress();
    co_await YieldInstructionCache::WaitForFixedUpdate;
  }
  percentage = target;

  platform::SaveStore* store = GameServices::SaveOf(world());
  if (static_cast<double>(target) > kFullAbove) {
    if (store) store->Save(save_keys::kPercentage, 0.0f);
    SetShown(GatchaCanvas, true);
    if (UIManager* ui = UIManager::Instance()) SetShown(ui->canvas, false);
  } else {
    if (store) store->Save(save_keys::kPercentage, target);
    SetShown(NextBtn, true);
  }
}

void CardPackPanel::CallContinue() {
  if (GameManager* gm = GameManager::Instance()) gm->Continue();
  else engine::Debug::LogWarning("CardPackPanel.CallContinue: no game manager; the stage does not end");
}

}  // namespace game
