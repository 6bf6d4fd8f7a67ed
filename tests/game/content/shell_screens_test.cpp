// The shell's screens in the real game: a fresh start goes loading scene -> consent -> game scene
// -> app-open ad and ends at stage 1; the bot gets through it; the pause leaves a run as it was;
// the settings are kept under their own key and reach the sounds and the haptics.
#include "game/content/shell_screens.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/bot/stage_bot.h"
#include "game/cards/save_keys.h"
#include "game/content/asset_paths.h"
#include "game/content/card_data_loader.h"
#include "game/content/game_scene.h"
#include "game/content/stage_templates.h"
#include "game/running/running_manager.h"
#include "game/shell/ad_mob.h"
#include "game/shell/game_services.h"
#include "game/shell/game_settings.h"
#include "game/shell/internet_connection_checker.h"
#include "game/shell/pause_state.h"
#include "game/shell/settings_screen.h"
#include "game/shell/shell_services.h"
#include "game/stage/game_manager.h"
#include "platform/save/save_store.h"
#include "tests/game/shell/shell_rig.h"

namespace game {
namespace {

using shell_test::ShellRig;

// The tracks and cards are made once, on the first call, and shared by the scenes. Returning by
// value copies two shared pointers, not the data.
content::GameSceneAssets Assets() {
  static const content::GameSceneAssets assets = [] {
    // This world serves only to load the tracks against the stage templates. The database is
    // copied into its own shared pointer before the world ends.
    testing_support::HeadlessWorld w;
    content::RegisterStageTemplates(w.world());
    auto tracks = TrackDatabase::Load(content::AssetPath("tracks.json"), w->resources);
    auto design = CardDataLoader::Load(CardDataLoader::DefaultFile());
    // The first stages' girls are enough here, and painting fewer keeps the tests quick.
    if (design.data->girls.size() > 4) design.data->girls.resize(4);
    return content::GameSceneAssets{std::make_shared<const TrackDatabase>(*tracks.database),
                                    std::make_shared<const CardContent>(CardContent::Prepare(*design.data))};
  }();
  return assets;
}

// The game as the app starts it: the session's managers, then the build order from scene 0.
void StartGame(ShellRig& rig) {
  const content::GameSceneAssets assets = Assets();
  rig->sceneManager.Register({content::kLoadingSceneName, 0, content::BuildLoadingScene, nullptr});
  // The builder holds its own copy of the assets, since it runs long after this function has
  // returned.
  rig->sceneManager.Register(
      {GameManager::kGameSceneName, 1, [assets](engine::World& w) { content::BuildGameScene(w, assets); }, nullptr});
  rig->CreateGameObject("ADMob")->AddComponent<ADMob>();
  StartShellServices(rig.world());
  // Index 0 is the loading scene as registered above. From here the game has to find its own way
  // to scene 1.
  rig->sceneManager.LoadScene(0);
}

// Goes by the active scene, so it stays false while the loading scene is still up.
bool InGameScene(ShellRig& rig) { return rig->sceneManager.GetActiveScene().name == GameManager::kGameSceneName; }

TEST(ShellStart, AFreshStartLogsTheLoadingSceneTheConsentTheGameSceneAndTheAppOpenAdInOrder) {
  ShellRig rig;
  StartGame(rig);
  // Ten seconds at 60 frames a second is the most the loading scene and the consent may take
  // together.
  ASSERT_TRUE(rig.StepUntil([&] { return InGameScene(rig); }, 60 * 10));
  // The ad comes after the game scene, so the log is read a little later.
  rig.StepSeconds(2);
  const int loading = rig.LineOf("Scene loaded: LoadingScene");
  const int consent = rig.LineOf("Consent Status: ");
  const int game = rig.LineOf("Scene loaded: GameScene");
  const int ad = rig.LineOf("Showing app open ad.");
  // A line that was not logged has a number below 0. With the first line known to be there, the
  // chain of comparisons below also fails when a later line is missing.
  ASSERT_GE(loading, 0);
  EXPECT_LT(loading, rig.LineOf("Gathering consent."));
  EXPECT_LT(loading, consent);
  EXPECT_LT(consent, game);
  EXPECT_LT(game, ad);
  // LineOf finds a place, not a count, so a second ad would go unnoticed without this.
  EXPECT_EQ(rig.w.log().Count("Showing app open ad."), 1);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->StageNum, 0);  // the screen's stage 1
  EXPECT_TRUE(rig.devices->local.consent->recordedAnswer()) << "the first start asked for consent";
}

TEST(ShellStart, TheBotGetsThroughTheLoadingSceneAndTheConsentFormOrItsErrorToTheEndOfStageOne) {
  // The two ways through the loading scene, the form and the error popup, must both be passable
  // for the bot without help from the test.
  for (const bool consentFails : {false, true}) {
    SCOPED_TRACE(consentFails ? "consent error" : "consent form");
    platform::LocalServiceOptions o;
    if (consentFails) o.consent.updateFailure = "The consent server is down.";
    ShellRig rig(o);
    StartGame(rig);
    // Spawned while the loading scene is up and still asked for its stages after the game scene
    // has replaced it, so the bot has to outlive the change of scene.
    StageBot* bot = StageBot::Spawn(rig.world(), 5, StageBot::SidePolicy::Angel);
    // Two minutes of game time for loading, consent and a whole stage.
    EXPECT_TRUE(rig.StepUntil([&] { return bot->stagesEnded() > 0; }, 60 * 120));
  }
}

TEST(ShellStart, TheGameWaitsForTheConsentAnswerAndAConsentErrorShowsItsPopupButLetsTheGameOn) {
  {
    SCOPED_TRACE("the form waits for the player");
    ShellRig rig;
    // Set before the start, so the form is already held for an answer when it comes up. Without it
    // the other tests get through with no answer from the test.
    rig.devices->local.consent->SetPresenterAttached(true);  // the window holds the form up
    StartGame(rig);
    // As long as a fresh start is given to reach the game, so a form that does not hold the game
    // back would be noticed.
    rig.StepSeconds(10);
    EXPECT_TRUE(rig.devices->local.consent->ShownForm());
    EXPECT_FALSE(InGameScene(rig)) << "the game came up over the consent form";
    // Declining is an answer too: the game has to go on after it.
    ASSERT_TRUE(rig.devices->local.consent->AnswerForm(platform::ConsentAnswer::Decline));
    EXPECT_TRUE(rig.StepUntil([&] { return InGameScene(rig); }, 120));
  }
  {
    SCOPED_TRACE("the consent server fails");
    platform::LocalServiceOptions o;
    o.consent.updateFailure = "The consent server is down.";
    ShellRig rig(o);
    StartGame(rig);
    // The popup is looked up only after the failure is logged, as it can't be expected before
    // that.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.w.log().ContainsFragment("Failed to gather consent: "); }, 120));
    engine::GameObject* popup = rig->Find("ConsentErrorPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeSelf());
    // Longer than a popup that closes itself after a few seconds would last.
    rig.StepSeconds(8);
    EXPECT_FALSE(InGameScene(rig)) << "the error went before the player could read it";
    // Pressed on the button itself, so the test does not depend on where the popup lies.
    rig->Find("OkButton")->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(rig.StepUntil([&] { return InGameScene(rig); }, 60 * 8)) << "the game waits for no answer that cannot come";
  }
}

// Without a network the consent step is skipped, so the game scene must come up by itself, with
// time stopped until the connection returns.
TEST(ShellStart, OfflineAtStartTheGameComesUpFrozenUnderTheAlertWithoutAskingForConsent) {
  platform::LocalServiceOptions o;
  o.offline = true;
  ShellRig rig(o);
  StartGame(rig);
  // The frames still step while the game's time stands still, so the wait works at time scale 0
  // too.
  ASSERT_TRUE(rig.StepUntil([&] { return InGameScene(rig); }, 60 * 10));
  EXPECT_FALSE(rig.w.log().ContainsFragment("consent"));
  EXPECT_EQ(rig->time.timeScale(), 0.0f);
  ASSERT_NE(InternetConnectionChecker::Instance(), nullptr);
  EXPECT_TRUE(InternetConnectionChecker::Instance()->ConnectionAlert.get()->activeSelf());
  rig.SetOnline(true);
  // A few frames for the checker to notice the change. The alert and the stopped time have to go
  // together.
  rig.Step(3);
  EXPECT_EQ(rig->time.timeScale(), 1.0f);
  EXPECT_FALSE(InternetConnectionChecker::Instance()->ConnectionAlert.get()->activeSelf());
}

// --- pause and settings --------------------------------------------------------------------------

// A game scene on its own, its run started: the hash after `runFrames` frames of play, with a
// pause of `pausedFrames` after `pauseAt` of them.
std::uint64_t RunWithPause(int runFrames, int pauseAt, int pausedFrames) {
  // A new rig for each call, so two runs start from the same state and their hashes can be
  // compared.
  ShellRig rig;
  const content::GameSceneAssets assets = Assets();
  rig->sceneManager.Register(
      {GameManager::kGameSceneName, 1, [assets](engine::World& w) { content::BuildGameScene(w, assets); }, nullptr});
  rig->sceneManager.LoadScene(GameManager::kGameSceneName);
  // The start button is built with the scene's interface, so both the manager's state and the
  // button are waited for before the press.
  EXPECT_TRUE(rig.StepUntil([&] {
    auto* run = rig->FindObjectOfType<RunningManager>();
    return run && run->GameState() == RunningGameState::Ready && rig->Find("StartButton");
  }));
  rig->Find("StartButton")->GetComponent<engine::Button>()->Press();
  for (int i = 0; i < runFrames; ++i) {
    // With no paused frames the branch is never taken, which makes the plain run for comparison.
    if (i == pauseAt && pausedFrames > 0) {
      SettingsScreen* settings = SettingsScreen::Instance();
      EXPECT_NE(settings, nullptr);
      rig->Find("PauseButton")->GetComponent<engine::Button>()->Press();
      EXPECT_TRUE(settings->IsOpen());
      EXPECT_EQ(rig->time.timeScale(), 0.0f);
      // These frames are stepped on top of the loop's count. A call with 240, 90 and 180 steps 420
      // frames, of which 240 are play, as in a run without a pause.
      rig.Step(pausedFrames);
      // Resumed before the step below, so the frame at pauseAt is played like any other.
      rig->Find("ResumeButton")->GetComponent<engine::Button>()->Press();
      EXPECT_FALSE(settings->IsOpen());
      EXPECT_EQ(rig->time.timeScale(), 1.0f);
    }
    rig.Step();
  }
  // The run's state: the pause screen itself (whose buttons took their colours when it was
  // first shown) is left out of the comparison.
  for (const char* name : {"Settings", "PauseButton"})
    if (engine::GameObject* go = rig->Find(name)) rig->DestroyImmediate(go);
  return rig->StateHash();
}

TEST(ShellSettings, APauseLeavesTheRunExactlyWhereAnUnpausedRunIs) {
  const std::uint64_t plain = RunWithPause(240, 0, 0);
  // Paused after the start gate's evolution: its effect's second runs in real time (its
  // sparkles, slowed with the game, would stop at another point of their flight).
  EXPECT_EQ(RunWithPause(240, 120, 180), plain);
  EXPECT_NE(RunWithPause(300, 0, 0), plain) << "the run moves on while it is not paused";
}

TEST(ShellSettings, TheSwitchesAreSavedUnderTheirOwnKeyAndReachSoundsAndHaptics) {
  // A new rig has no saved settings, so the switches start on and one press turns each off.
  ShellRig rig;
  const content::GameSceneAssets assets = Assets();
  rig->sceneManager.Register(
      {GameManager::kGameSceneName, 1, [assets](engine::World& w) { content::BuildGameScene(w, assets); }, nullptr});
  rig->sceneManager.LoadScene(GameManager::kGameSceneName);
  rig.Step(3);
  SettingsScreen* settings = SettingsScreen::Instance();
  ASSERT_NE(settings, nullptr);
  settings->Open();
  settings->soundButton.get()->Press();
  settings->hapticsButton.get()->Press();
  // Music is not pressed and has to stay on, which shows that the switches don't affect one
  // another.
  EXPECT_EQ(settings->soundLabel.get()->text(), "Sound: Off");
  EXPECT_EQ(settings->musicLabel.get()->text(), "Music: On");
  EXPECT_EQ(settings->hapticsLabel.get()->text(), "Haptics: Off");
  platform::SaveStore* store = GameServices::SaveOf(rig.world());
  ASSERT_NE(store, nullptr);
  // The exact saved text is compared, so renaming a field breaks this as it would break players'
  // saves. The empty fallback makes a missing key fail as well.
  EXPECT_EQ(store->LoadOr<std::string>(GameSettings::kSaveKey, std::string()),
            R"({"haptics":false,"music":true,"sound":false})");
  // Its own key, apart from the game's progress keys.
  for (const save_keys::KeyType& progress : save_keys::kAll) EXPECT_NE(GameSettings::kSaveKey, progress.key);

  // Every sound of the scene is muted but the music; the haptics play nothing.
  for (engine::AudioSource* source : rig->FindObjectsOfType<engine::AudioSource>(true))
    EXPECT_EQ(source->mute, source->tag() != GameSettings::kMusicTag) << source->gameObject().name();
  // The request goes in as the game makes it, and the device's count must stay at 0.
  GameManager::Instance()->Haptic(2);
  EXPECT_EQ(rig.devices->local.haptics->total(), 0u);

  // A new scene (and a new run of the game) reads them back.
  EXPECT_EQ(GameSettings::Decode(GameSettings::Encode({false, true, false})), (GameSettings::Values{false, true, false}));
  // Text that can't be parsed gives the default settings instead of an error.
  EXPECT_EQ(GameSettings::Decode("not json"), GameSettings::Values{});
  // A field of the wrong type is treated the same way.
  EXPECT_EQ(GameSettings::Decode(R"({"sound":"loud"})"), GameSettings::Values{});
  // The settings screen is still open here and holds the game paused. Loading over it proves that
  // the pause is let go when the screen is destroyed, and that the new scene starts with the saved
  // switches.
  rig->sceneManager.LoadScene(GameManager::kGameSceneName);
  rig.Step(3);
  for (engine::AudioSource* source : rig->FindObjectsOfType<engine::AudioSource>(true))
    EXPECT_EQ(source->mute, source->tag() != GameSettings::kMusicTag) << source->gameObject().name();
  EXPECT_FALSE(PauseState::Of(rig.world()).IsPaused()) << "a screen that went with its scene let the game go";
  EXPECT_EQ(rig->time.timeScale(), 1.0f);
  // Fetched again, because the pointer from above belonged to the scene that is gone.
  SettingsScreen::Instance()->Open();
  SettingsScreen::Instance()->hapticsButton.get()->Press();
  GameManager::Instance()->Haptic(2);
  // One press turned the haptics back on, so just this second request is counted and the muted one
  // before it is not made up for.
  EXPECT_EQ(rig.devices->local.haptics->total(), 1u);
}

TEST(ShellSettings, APausedGameStaysPausedWhenTheNetworkReturnsAndLosingFocusPausesARun) {
  ShellRig rig;
  rig->CreateGameObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
  const content::GameSceneAssets assets = Assets();
  rig->sceneManager.Register(
      {GameManager::kGameSceneName, 1, [assets](engine::World& w) { content::BuildGameScene(w, assets); }, nullptr});
  rig->sceneManager.LoadScene(GameManager::kGameSceneName);
  rig.Step(3);
  SettingsScreen* settings = SettingsScreen::Instance();
  settings->Open();
  rig.SetOnline(false);
  rig.Step(2);
  rig.SetOnline(true);
  rig.Step(2);
  EXPECT_EQ(rig->time.timeScale(), 0.0f) << "the network's return does not end the player's pause";
  settings->Close();
  EXPECT_EQ(rig->time.timeScale(), 1.0f);

  // Focus lost in the menu: nothing to pause. Focus lost in a run: the pause screen comes up.
  rig->application.isFocused = false;
  rig.Step();
  EXPECT_FALSE(settings->IsOpen());
  rig->application.isFocused = true;
  rig.Step();
  // Once the title has given way to the start button.
  ASSERT_TRUE(rig.StepUntil([&] {
    return rig->FindObjectOfType<RunningManager>()->GameState() == RunningGameState::Ready && rig->Find("StartButton");
  }));
  rig->Find("StartButton")->GetComponent<engine::Button>()->Press();
  rig.Step(30);
  rig->application.isFocused = false;
  rig.Step();
  EXPECT_TRUE(settings->IsOpen());
  EXPECT_EQ(rig->time.timeScale(), 0.0f);
}

}  // namespace
}  // namespace game
