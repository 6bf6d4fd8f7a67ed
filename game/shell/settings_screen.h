#pragma once
// The small settings screen over a paused game: sound, music and haptics switches, the privacy
// options and a consent reset, the version, and "Rate us" (the store review). While it is open
// the game is paused through the time scale (PauseState) and it resumes where it was on close.
// The window losing focus opens it, so a player who comes back finds the game waiting.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GDPR;

class SettingsScreen : public engine::Behaviour {
 public:
  static SettingsScreen* Instance() { return instance_.get(); }

  // --- design values --------------------------------------------------------------------------
  /// What is shown and hidden (this component's object stays active to watch the focus).
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Button> soundButton, musicButton, hapticsButton;
  engine::Ref<engine::Text> soundLabel, musicLabel, hapticsLabel;
  engine::Ref<engine::Button> privacyButton, resetConsentButton, rateButton, closeButton;
  engine::Ref<engine::Text> versionText;
  /// The consent component whose privacy options and reset the buttons reach.
  engine::Ref<GDPR> consent;
  /// Opening on focus loss only while this holds (none: always); the game scene passes "a run is on".
  std::function<bool()> pauseOnFocusLoss;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool IsOpen() const;

  void ToggleSound();
  void ToggleMusic();
  void ToggleHaptics();

 private:
  void Refresh();

  static inline engine::Ref<SettingsScreen> instance_;
  bool wasFocused_ = true;
};

}  // namespace game
