/*
 * Shows and hides a panel and ties the game's pause to it: Open pauses, Close and destruction
 * while open resume. The panel's own active flag is the only record of being open, so both calls
 * can be repeated harmlessly. Update turns a loss of window focus into Open, and each switch
 * writes the settings and then redraws the labels from them.
 */
#include "game/shell/settings_screen.h"

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/shell/game_settings.h"
#include "game/shell/gdpr.h"
#include "game/shell/pause_state.h"
#include "game/shell/store_review.h"

namespace game {
namespace {

std::string OnOff(const char* what, bool on) { return std::string(what) + (on ? ": On" : ": Off"); }

// Binds the handler to the screen and passes over a button that is not set, so a layout may leave
// out any of them.
template <class Fn>
void Wire(SettingsScreen& screen, const engine::Ref<engine::Button>& button, Fn fn) {
  if (engine::Button* b = button.get()) b->onClick.Add(engine::Delegate<>::Bound(&screen, fn));
}

}  // namespace

void SettingsScreen::Awake() { instance_ = this; }

void SettingsScreen::OnDestroy() {
  // A screen that goes with its scene while open leaves no frozen game behind.
  if (IsOpen()) PauseState::Of(world()).Resume(world());
}

void SettingsScreen::Start() {
  Wire(*this, soundButton, [this] { ToggleSound(); });
  Wire(*this, musicButton, [this] { ToggleMusic(); });
  Wire(*this, hapticsButton, [this] { ToggleHaptics(); });
  Wire(*this, privacyButton, [this] {
    if (GDPR* gdpr = consent.get()) gdpr->ShowConsentAgain();
  });
  Wire(*this, resetConsentButton, [this] {
    if (GDPR* gdpr = consent.get()) gdpr->ResetConsentInformation();
  });
  Wire(*this, rateButton, [this] { StoreReview::LaunchReview(world()); });
  Wire(*this, closeButton, [this] { Close(); });
  if (engine::Text* text = versionText.get()) text->set_text("Ver. " + engine::Application::version());
  // Starts from the real focus, so a window that is already in the background does not count as
  // having just lost it.
  wasFocused_ = world().application.isFocused;
  Refresh();
}

void SettingsScreen::Update() {
  const bool focused = world().application.isFocused;
  // Reacts to the change, not the state: focus going from true to false opens the screen once, and
  // closing it while still unfocused does not reopen it. The pauseOnFocusLoss callback is asked
  // last, only when the screen would otherwise open.
  if (wasFocused_ && !focused && !IsOpen() && (!pauseOnFocusLoss || pauseOnFocusLoss())) Open();
  wasFocused_ = focused;
}

bool SettingsScreen::IsOpen() const {
  const engine::GameObject* p = panel.get();
  return p && p->activeSelf();
}

void SettingsScreen::Open() {
  engine::GameObject* p = panel.get();
  if (!p || p->activeSelf()) return;
  PauseState::Of(world()).Pause(world());
  Refresh();
  p->SetActive(true);
}

void SettingsScreen::Close() {
  engine::GameObject* p = panel.get();
  // Returning here matters because pauses are not counted: a Resume from a closed screen would end
  // a pause begun elsewhere.
  if (!p || !p->activeSelf()) return;
  p->SetActive(false);
  PauseState::Of(world()).Resume(world());
}

void SettingsScreen::ToggleSound() {
  GameSettings& settings = GameSettings::Of(world());
  // Set takes the whole group of values, so a copy is changed in one field and the other switches
  // keep their state.
  GameSettings::Values v = settings.values();
  v.sound = !v.sound;
  settings.Set(world(), v);
  Refresh();
}

void SettingsScreen::ToggleMusic() {
  GameSettings& settings = GameSettings::Of(world());
  GameSettings::Values v = settings.values();
  v.music = !v.music;
  settings.Set(world(), v);
  Refresh();
}

void SettingsScreen::ToggleHaptics() {
  GameSettings& settings = GameSettings::Of(world());
  GameSettings::Values v = settings.values();
  v.haptics = !v.haptics;
  settings.Set(world(), v);
  Refresh();
}

// Reads the stored settings instead of taking arguments, so the labels show what was actually kept
// after a Set.
void SettingsScreen::Refresh() {
  const GameSettings::Values& v = GameSettings::Of(world()).values();
  if (engine::Text* t = soundLabel.get()) t->set_text(OnOff("Sound", v.sound));
  if (engine::Text* t = musicLabel.get()) t->set_text(OnOff("Music", v.music));
  if (engine::Text* t = hapticsLabel.get()) t->set_text(OnOff("Haptics", v.haptics));
  if (GDPR* gdpr = consent.get()) gdpr->UpdatePrivacyButton();
}

}  // namespace game
