// Scene loading: the loading scene's loader (fade, bar and text, the 0.9 hold, the 1 s finish, the
// 5 s wait for an app-open ad, the ad once after the load), the overlay that survives scene loads
// and waits for its own scene, the scene loader's fallback, and the tab switcher.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_utility.h"
#include "game/shell/ad_mob.h"
#include "game/shell/loader_fade.h"
#include "game/shell/loading_manager.h"
#include "game/shell/loading_scene_controller.h"
#include "game/shell/scene_controller.h"
#include "game/shell/scene_loader.h"
#include "tests/game/shell/shell_rig.h"

namespace game {
namespace {

using shell_test::ShellRig;

// Pointers into the loader scene, written again each time that scene is built.
struct LoaderParts {
  LoadingManager* manager;
  engine::Slider* bar;
  engine::Text* text;
  engine::Text* version;
};

// Scene 0 holds a bare loader; scene 1 ("Next") only a marker object.
LoaderParts BuildLoaderScene(engine::World& w) {
  // The manager's references are assigned after AddComponent, so the scope must cover both for the
  // loader to be built complete.
  engine::World::BuildScope scope(w);
  engine::GameObject* canvas = engine::ui::CreateCanvas(w, "Canvas");
  auto* group = canvas->AddComponent<engine::CanvasGroup>();
  engine::GameObject* barObject = engine::ui::CreateUIObject(w, "Bar", &canvas->transform());
  auto* bar = barObject->AddComponent<engine::Slider>();
  auto* text = engine::ui::CreateUIObject(w, "Text", &canvas->transform())->AddComponent<engine::Text>();
  auto* version = engine::ui::CreateUIObject(w, "Version", &canvas->transform())->AddComponent<engine::Text>();
  auto* manager = w.CreateGameObject("LoadingManager")->AddComponent<LoadingManager>();
  manager->canvasGroup = group;
  manager->progressBar = bar;
  manager->progressText = text;
  manager->versionText = version;
  return {manager, bar, text, version};
}

class LoadingSceneTest : public ::testing::Test {
 protected:
  // The fill rate has to be known before the rig exists, because ShellRig takes its options in the
  // constructor. That is why the derived fixture passes it up through this constructor instead of
  // setting it later.
  explicit LoadingSceneTest(double fill = 1.0) : rig(Options(fill)) {}
  // Static because it is called in the initialiser list, before the rig and parts have been
  // constructed.
  static platform::LocalServiceOptions Options(double fill) {
    platform::LocalServiceOptions o;
    o.ads.fillRate = fill;
    return o;
  }
  // The builder for scene 0 captures the fixture and stores its pointers in parts, so parts is
  // filled when the load builds the scene, not when the scene is registered.
  void Register() {
    rig->sceneManager.Register({"Loader", 0, [this](engine::World& w) { parts = BuildLoaderScene(w); }, nullptr});
    engine::SceneDefinition next{"Next", 1, [](engine::World& w) { w.CreateGameObject("NextMarker"); }, nullptr};
    rig->sceneManager.Register(std::move(next));
  }
  void WithAdManager() { rig->CreateGameObject("ADMob")->AddComponent<ADMob>(); }

  // Steps until the load has reached 0.9, then until the next scene is active; the real time
  // between the two.
  double SecondsFromLoadedToActive() {
    // StepUntil tests its condition before the first frame. Without this reset, a second call in
    // the same test would follow pointers from the previous loader scene instead of waiting for
    // the new one.
    parts = {};
    rig->sceneManager.LoadScene(0);
    // The three conditions must stay in this order: the manager is null until the scene is built
    // and op is null until its load has begun. The value 0.9 is where a finished load holds until
    // it may activate.
    EXPECT_TRUE(rig.StepUntil([&] { return parts.manager && parts.manager->op && parts.manager->op->progress() >= 0.9f; }));
    // Real time is measured, not game time, so the result still means something when the time
    // scale is 0.
    const double loadedAt = rig->time.realtimeSinceStartup();
    // The limit is 1200 frames, about twenty seconds, well beyond the five-second wait for an ad.
    EXPECT_TRUE(rig.StepUntil([&] { return rig->sceneManager.GetActiveScene().name == "Next"; }, 60 * 20));
    return rig->time.realtimeSinceStartup() - loadedAt;
  }

  ShellRig rig;
  LoaderParts parts{};
};

// A fill rate of 0 means no ad ever becomes ready, so the loader has to use up its whole wait.
class LoadingSceneWithoutFillTest : public LoadingSceneTest {
 protected:
  LoadingSceneWithoutFillTest() : LoadingSceneTest(0.0) {}
};

TEST_F(LoadingSceneTest, WithAnAppOpenAdReadyTheSceneComesUpOneSecondAfterTheLoadAndTheAdFollowsOnce) {
  WithAdManager();
  Register();
  const double seconds = SecondsFromLoadedToActive();
  // The tolerance is one and a half frames, 0.025 s, because the switch can happen only on a frame
  // boundary.
  EXPECT_NEAR(seconds, 1.0, 1.5 / 60);
  EXPECT_TRUE(rig->Find("NextMarker"));
  // A few frames for the ad to appear, since it follows the scene change instead of preceding it.
  rig.Step(3);
  EXPECT_EQ(rig.w.log().Count("Showing app open ad."), 1);
  // A later scene load asks for no further app-open ad.
  rig->sceneManager.LoadScene("Next");
  rig.StepSeconds(2);
  EXPECT_EQ(rig.w.log().Count("Showing app open ad."), 1);
}

TEST_F(LoadingSceneWithoutFillTest, WithoutAnAdTheSceneComesUpOnTheFirstFrameAfterFiveSecondsAlsoWithTimeStopped) {
  // Both rounds share one world and one log, so the scenes are registered again and the check for
  // a shown ad in the second round covers the first as well. At scale 0 a wait on game time would
  // never end.
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    WithAdManager();
    Register();
    rig->time.set_timeScale(scale);
    const double seconds = SecondsFromLoadedToActive();
    EXPECT_GT(seconds, 5.0 - 1e-6);  // the first frame after 5 s (give or take the float sum of frames)
    // The upper bound is about 5.042 s, which leaves two and a half frames for noticing the
    // timeout and activating the scene.
    EXPECT_LE(seconds, 5.0 + 2.5 / 60);
    EXPECT_FALSE(rig.w.log().Contains("Showing app open ad."));
    rig->time.set_timeScale(1.0f);
  }
}

TEST_F(LoadingSceneTest, TheBarAndTextFollowTheLoadAndTheVersionIsShown) {
  EXPECT_EQ(LoaderPercentText(0.5f), "50.0%");
  EXPECT_EQ(LoaderPercentText(1.0f), "100.0%");
  // A scene whose preparation stops half way shows 50.0% until it goes on.
  std::atomic<bool> release{false};
  // The preparation below blocks until release is set, and this test sets it between frames. Run
  // on the stepping thread it would never return, so the threaded kind of load is needed.
  rig->sceneManager.deterministicLoads = false;
  rig->sceneManager.Register({"Loader", 0, [this](engine::World& w) { parts = BuildLoaderScene(w); }, nullptr});
  rig->sceneManager.Register({"Next", 1, [](engine::World& w) { w.CreateGameObject("NextMarker"); },
                              [&release](const std::function<void(float)>& report) {
                                // Preparation fills the part of the progress below 0.9, so
                                // reporting 0.5 / 0.9 = 0.556 gives 0.556 * 0.9 = 0.5, shown as
                                // "50.0%".
                                report(0.5f / 0.9f);
                                while (!release.load()) std::this_thread::yield();
                              }});
  rig->sceneManager.LoadScene(0);
  rig.Step();
  ASSERT_NE(parts.version, nullptr);
  EXPECT_EQ(parts.version->text(), "Ver. " + engine::Application::version());
  // The preparation runs on its own thread: each frame that does not see it yet gives that thread
  // a millisecond, so a busy machine (or a fast build) cannot outrun it.
  auto shows = [&](const char* text) {
    // The text pointer is captured by value because the outer parameter is gone by the time
    // StepUntil calls this predicate.
    return [&, text] {
      if (parts.text->text() == text) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return false;
    };
  };
  EXPECT_TRUE(rig.StepUntil(shows("50.0%"), 300));
  EXPECT_NEAR(parts.bar->value(), 0.5f, 1e-4f);
  EXPECT_NEAR(parts.manager->canvasGroup.get()->alpha(), 1.0f, 1e-6f);  // the fade-in is over
  // Lets the preparation thread leave its loop; the flag is atomic because the two threads share
  // it.
  release = true;
  // This text belongs to the loader scene, so it has to be seen before the wait for "Next" below.
  EXPECT_TRUE(rig.StepUntil(shows("100.0%"), 300));
  EXPECT_TRUE(rig.StepUntil([&] { return rig->sceneManager.GetActiveScene().name == "Next"; }, 600));
}

// --- the overlay ---------------------------------------------------------------------------------

class OverlayTest : public ::testing::Test {
 protected:
  OverlayTest() {
    for (const char* name : {"GameScene", "TradeScene", "Other"})
      rig->sceneManager.Register({name, -1, [name](engine::World& w) { w.CreateGameObject(std::string(name) + "Marker"); },
                                  nullptr});
    // Starts each test from a plain active scene, so reaching GameScene or TradeScene later is a
    // real change.
    rig->sceneManager.LoadScene("Other");
    rig.Step();
  }
  ShellRig rig;
};

TEST_F(OverlayTest, TheOverlayWaitsForItsOwnSceneIgnoringOthersThenFadesOutAndSurvives) {
  LoadingSceneController* overlay = LoadingSceneController::Instance(rig.world());
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(LoadingSceneController::Instance(rig.world()), overlay);
  overlay->LoadScene("GameScene");
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  // The overlay is still fading in and has not switched scenes yet, which is how this later
  // request can land before its own.
  rig->sceneManager.LoadScene("TradeScene");  // another load that lands first
  rig.Step(2);
  ASSERT_EQ(rig->sceneManager.GetActiveScene().name, "TradeScene");
  // Half a second is longer than the fade-out takes, as the end of this test shows, so an overlay
  // that reacted to TradeScene would be inactive by now.
  rig.StepSeconds(0.5);
  ASSERT_TRUE(LoadingSceneController::Instance(rig.world()));
  EXPECT_TRUE(overlay->gameObject().activeSelf()) << "the overlay left before its scene came";
  ASSERT_TRUE(rig.StepUntil([&] { return rig->sceneManager.GetActiveScene().name == "GameScene"; }, 60 * 7));
  // Still active on the frame its scene arrives, because the fade-out begins only then.
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  rig.StepSeconds(0.5);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_EQ(LoadingSceneController::Instance(rig.world()), overlay);  // it survived both loads
}

TEST_F(OverlayTest, TheOverlayFillsItsBarWaitsForTheAdAndIgnoresASecondRequestMeanwhile) {
  rig->CreateGameObject("ADMob")->AddComponent<ADMob>();
  rig.Step();
  LoadingSceneController* overlay = LoadingSceneController::Instance(rig.world());
  ASSERT_NE(overlay, nullptr);
  // The ad must be ready before the clock is read; otherwise the 0.3 s ad latency set by the rig
  // could stretch the measured time.
  ASSERT_TRUE(rig.StepUntil([&] { return ADMob::Instance()->CanShowAppOpenAd(); }));
  const double startedAt = rig->time.realtimeSinceStartup();
  SceneLoader::Load(rig.world(), "GameScene");
  SceneLoader::Load(rig.world(), "TradeScene");  // a double tap
  EXPECT_TRUE(rig.w.log().ContainsFragment("is already loading"));
  ASSERT_TRUE(rig.StepUntil([&] { return rig->sceneManager.GetActiveScene().name == "GameScene"; }, 60 * 7));
  // 1/3 s of fade-in, about a frame to reach 0.9, then 1 s of bar with the ad ready.
  EXPECT_NEAR(rig->time.realtimeSinceStartup() - startedAt, 1.0 / 3 + 1.0, 4.0 / 60);
  // The overlay outlives the load, so its bar can still be read after GameScene has become active.
  EXPECT_NEAR(overlay->progressBar.get()->fillAmount(), 1.0f, 1e-4f);
  // Gives a wrongly queued TradeScene request time to show itself.
  rig.StepSeconds(1);
  EXPECT_EQ(rig->sceneManager.GetActiveScene().name, "GameScene");
}

TEST(SceneLoaderTest, WithoutAnOverlayTemplateTheSceneIsLoadedDirectly) {
  // A plain headless world, not the rig: the rig would register the shell templates, and this case
  // needs the overlay's template to be absent.
  testing_support::HeadlessWorld w;
  w->sceneManager.Register({"GameScene", 1, [](engine::World& world) { world.CreateGameObject("Marker"); }, nullptr});
  SceneLoader::Load(w.world(), "GameScene");
  w.StepFrame();
  EXPECT_EQ(w->sceneManager.GetActiveScene().name, "GameScene");
  EXPECT_EQ(LoadingSceneController::Instance(w.world()), nullptr);
}

// --- tabs ----------------------------------------------------------------------------------------

TEST(SceneControllerTest, TappingAPairOpensItsPanelAndClosesTheOther) {
  testing_support::HeadlessWorld w;
  auto makeButton = [&](const char* name) {
    return w->CreateGameObject(name)->AddComponent<engine::Button>();
  };
  // The order is the button shown while the tab is open, the button shown while it is closed, then
  // the panel.
  ScenePair first{makeButton("FirstOn"), makeButton("FirstOff"), w->CreateGameObject("FirstPanel")};
  ScenePair second{makeButton("SecondOn"), makeButton("SecondOff"), w->CreateGameObject("SecondPanel")};
  auto* tabs = w->CreateGameObject("Tabs")->AddComponent<SceneController>();
  // The pairs are copied into the component, but the copies refer to the same objects, so the
  // local first and second can still be used to press and inspect them.
  tabs->Pairs = {first, second};
  w.StepFrame();
  EXPECT_TRUE(w.log().Contains(engine::LogLevel::Error, "There is no EventSystem Create One"));
  EXPECT_TRUE(w->Find("EventSystem"));
  // One line for each pair, not for each button: four buttons in two pairs give 2.
  EXPECT_EQ(w.log().Count("Button Func Added"), 2);

  // The second tab is opened first, so that tapping the first one has an open panel to close.
  second.inactiveButton.get()->Press();
  EXPECT_TRUE(w.log().Contains("Button Clicked"));
  first.inactiveButton.get()->Press();
  EXPECT_TRUE(first.activeButton.get()->gameObject().activeSelf());
  EXPECT_FALSE(first.inactiveButton.get()->gameObject().activeSelf());
  EXPECT_TRUE(first.Panel.get()->activeSelf());
  EXPECT_FALSE(second.Panel.get()->activeSelf());
  EXPECT_FALSE(second.activeButton.get()->gameObject().activeSelf());
  EXPECT_TRUE(second.inactiveButton.get()->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
