// Scene loads by name and index, in the background, and the sceneLoaded event.
#include <gtest/gtest.h>

#include <atomic>

#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// Registers scenes as small build functions that create one named object each, then looks those
// objects up to tell which scenes are present. Loads are requested through the scene manager and
// applied by stepping the world, so each check depends on how many frames have passed since the
// request. Background loads also hand back an operation whose progress and activation flag are
// followed frame by frame, while LoadCounter collects what the sceneLoaded event delivers. A
// further case loads prefab templates by name.
struct LoadCounter {
  int loads = 0;
  std::vector<std::string> names;
};

}  // namespace

TEST(Scenes, AsyncLoadHoldsAt09UntilActivationIsAllowedAndRaisesSceneLoadedOnce) {
  HeadlessWorld w;
  // Atomic because the prepare callback writes it from another thread while the test runs on the
  // main one.
  std::atomic<bool> preparedOffMainThread{false};
  const auto mainThread = std::this_thread::get_id();
  w->sceneManager.Register({"Loading", 0, [](World& world) { world.CreateGameObject("loader"); }, nullptr});
  w->sceneManager.Register({"GameScene", 1, [](World& world) { world.CreateGameObject("track"); },
                            [&](const std::function<void(float)>& report) {
                              preparedOffMainThread = std::this_thread::get_id() != mainThread;
                              report(0.5f);
                              // Reporting 1.0 completes the preparation only; the operation still
                              // shows 0.9 until activation.
                              report(1.0f);
                            }});
  w->sceneManager.LoadScene(0);
  w.StepFrame();
  LoadCounter counter;
  // Subscribed after the "Loading" scene is in, so the counter sees just the load under test.
  w->sceneManager.sceneLoaded.Add([&](Scene s, LoadSceneMode) {
    ++counter.loads;
    counter.names.push_back(s.name);
  });

  auto op = w->sceneManager.LoadSceneAsync("GameScene");
  ASSERT_TRUE(op);
  // Must be cleared before the first step, or the scene could activate as soon as its preparation
  // ends.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  for (int i = 0; i < 10; ++i) {
    w.StepFrame();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "frame " << i;
    EXPECT_FALSE(op->isDone());
  }
  EXPECT_TRUE(preparedOffMainThread);
  // While activation is held back, the old scene stays whole and no event is raised.
  EXPECT_NE(w->Find("loader"), nullptr);
  EXPECT_EQ(counter.loads, 0);

  op->allowSceneActivation = true;
  // One frame after permission the swap is complete: the old object is gone, the new one exists
  // and progress is 1.
  w.StepFrame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(w->Find("loader"), nullptr);
  EXPECT_NE(w->Find("track"), nullptr);
  // Further frames would reveal an event raised again for the same load.
  w.StepFrames(5);
  EXPECT_EQ(counter.loads, 1);
  EXPECT_EQ(counter.names, (std::vector<std::string>{"GameScene"}));
  EXPECT_EQ(w->sceneManager.GetActiveScene().name, "GameScene");
}

TEST(Scenes, LoadTakesEffectAtTheStartOfTheNextFrame) {
  HeadlessWorld w;
  struct Loader : Behaviour {
    bool asked = false;
    bool stillHereAfterAsking = false;
    void Update() override {
      // Asks once; without this guard each later Update would request the scene again.
      if (asked) return;
      asked = true;
      world().sceneManager.LoadScene("Next");
      // Looked up right after the request, in the same Update, to show that LoadScene removes
      // nothing while behaviours are still running.
      stillHereAfterAsking = world().Find("old") != nullptr;
    }
  };
  w->sceneManager.Register({"Next", 1, [](World& world) { world.CreateGameObject("new"); }, nullptr});
  w->CreateGameObject("old");
  auto* loader = w->CreateGameObject("loader")->AddComponent<Loader>();
  Ref<Loader> ref(loader);
  w.StepFrame();
  EXPECT_TRUE(loader->stillHereAfterAsking);
  EXPECT_NE(w->Find("old"), nullptr);
  w.StepFrame();
  // The load destroys the loader too, so it is checked through the Ref and not the raw pointer.
  EXPECT_FALSE(ref);
  EXPECT_EQ(w->Find("old"), nullptr);
  EXPECT_NE(w->Find("new"), nullptr);
}

TEST(Scenes, UnknownScenesAreAnErrorAndChangeNothing) {
  HeadlessWorld w;
  w->CreateGameObject("keep");
  w->sceneManager.LoadScene("Nowhere");
  EXPECT_EQ(w->sceneManager.LoadSceneAsync(7), nullptr);
  // Gives a wrongly queued load the frame it would need to take effect.
  w.StepFrame();
  EXPECT_NE(w->Find("keep"), nullptr);
  EXPECT_TRUE(w.log().Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it is not a registered scene"));
}

TEST(Scenes, AdditiveLoadKeepsTheActiveScene) {
  HeadlessWorld w;
  w->sceneManager.Register({"Main", 0, [](World& world) { world.CreateGameObject("main"); }, nullptr});
  w->sceneManager.Register({"Overlay", 1, [](World& world) { world.CreateGameObject("overlay"); }, nullptr});
  w->sceneManager.LoadScene("Main");
  w.StepFrame();
  // Additive leaves existing objects in place, whereas the default mode used for "Main" replaces
  // them.
  w->sceneManager.LoadScene("Overlay", LoadSceneMode::Additive);
  w.StepFrame();
  EXPECT_NE(w->Find("main"), nullptr);
  EXPECT_NE(w->Find("overlay"), nullptr);
  EXPECT_EQ(w->sceneManager.GetActiveScene().name, "Main");
}

TEST(Scenes, ResourcesLoadTemplatesByName) {
  HeadlessWorld w;
  w->resources.Register(MakePrefab("AD_LoadFailed", [](World& world, Transform* parent) {
    return world.CreateGameObject("AD_LoadFailed", parent);
  }));
  PrefabPtr prefab = w->resources.Load("AD_LoadFailed");
  ASSERT_TRUE(prefab);
  EXPECT_EQ(w->Instantiate(prefab)->name(), "AD_LoadFailed");
  // A missing template gives null and a warning, so callers must test the result before using it.
  EXPECT_EQ(w->resources.Load("Missing"), nullptr);
  EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "Resources: no template named 'Missing'"));
}
