// The stage screen: which buttons the first stages show, the stage label, the scenery, the
// backdrop's blur and scroll, and the value indicator.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/stage/background_scroll.h"
#include "game/stage/blur_controller.h"
#include "game/stage/map_spawner.h"
#include "game/stage/stage_text.h"
#include "tests/game/stage/screen_rig.h"

using namespace engine;
using namespace game;
using stage_testing::LoadStageScene;
using stage_testing::StageSceneOptions;
using stage_testing::StandaloneCharacter;
using testing_support::HeadlessWorld;

namespace {

// An empty reference counts as not shown. Only the object's own flag is read, so a hidden parent
// makes no difference.
bool Shown(const Ref<GameObject>& entry) { return entry && entry->activeSelf(); }

}  // namespace

// The trade flag matters at stage 1, where setting it hides the trade button, but no longer at
// stage 3. The review panel shows at stage 2 and is hidden again at stage 3.
TEST(StageScreen, FirstStagesHideTheButtonsTheyCannotUseYet) {
  struct Case {
    const char* scene;
    int stage, tradeUI;
    bool collection, epic, cardPack, trade, review;
  };
  // Designed: every button shown, the review panel hidden.
  const Case cases[] = {
      {"GameScene", 0, 0, false, false, false, false, false},
      {"GameScene", 1, 0, true, true, false, true, false},
      {"GameScene", 1, 1, true, true, false, false, false},
      {"GameScene", 2, 0, true, true, false, true, true},
      {"GameScene", 3, 0, true, true, true, true, false},
      {"GameScene", 3, 1, true, true, true, true, false},
      // Only the game scene's screen is chosen by stage.
      {"OtherScene", 0, 0, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " stage " << c.stage << " trade " << c.tradeUI);
    // Each case loads into its own world, so buttons switched by one case cannot colour the next.
    HeadlessWorld w;
    StageSceneOptions options;
    options.sceneName = c.scene;
    options.stage = c.stage;
    options.tradeUI = c.tradeUI;
    LoadStageScene(w, options);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Shown(ui->CollectionButton), c.collection);
    EXPECT_EQ(Shown(ui->EpicCollectionButton), c.epic);
    EXPECT_EQ(Shown(ui->CardPackButton), c.cardPack);
    EXPECT_EQ(Shown(ui->TradeButton), c.trade);
    EXPECT_EQ(Shown(ui->ReviewPanel), c.review);
  }
}

TEST(StageScreen, ASecondPanelRegistryRemovesItself) {
  HeadlessWorld w;
  StageSceneOptions options;
  options.stage = 0;
  GameObject* second = nullptr;
  // This runs after the managers are made, so the scene's own registry is already there when the
  // second one is added.
  options.extra = [&second](World& world, GameManager&, UIManager&) {
    second = world.CreateGameObject("SecondUIManager");
    // The button is a separate object, not a child of the second registry, so it outlives the
    // registry's removal. Stage 0 hides the collection button, so finding this one still active
    // shows that the stage rules were not applied to it.
    second->AddComponent<UIManager>()->CollectionButton = world.CreateGameObject("OtherButton");
  };
  LoadStageScene(w, options);
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->gameObject().name(), "UIManager");
  EXPECT_EQ(w->Find("SecondUIManager"), nullptr);
  EXPECT_TRUE(w->Find("OtherButton")->activeSelf()) << "the removed registry chose no buttons";
}

TEST(StageScreen, StageTextCountsFromOne) {
  // Stage 9 must read "Stage 10", which also covers the step to two digits.
  for (int stage : {0, 9}) {
    HeadlessWorld w;
    StageSceneOptions options;
    options.stage = stage;
    // Declared outside the callback because the label is made while the scene loads and read after
    // it.
    Ref<Text> label;
    options.extra = [&label](World& world, GameManager&, UIManager&) {
      GameObject* go = world.CreateGameObject("StageText");
      label = go->AddComponent<Text>();
      go->AddComponent<StageText>();
    };
    LoadStageScene(w, options);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Stage " + std::to_string(stage + 1));
  }
}

TEST(StageScreen, MapSpawnerTakesMapsRoundRobinAndSwitchesTheRewardGateWhenTheListWraps) {
  struct Case {
    int stage;
    const char* map;
    bool switched;
  };
  // With three maps the index is the stage modulo 3: stage 3 gives 0 and stage 4 gives 1. Stage -1
  // must wrap to 2, where the plain C++ remainder would be -1. Stage 3 switches the gate because
  // it starts the list again; stage 0 uses the same map but has not wrapped.
  const Case cases[] = {{0, "Map0", false}, {3, "Map0", true}, {4, "Map1", false}, {-1, "Map2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage);
    HeadlessWorld w;
    StageSceneOptions options;
    options.stage = c.stage;
    options.extra = [](World& world, GameManager&, UIManager&) {
      world.CreateGameObject(MapSpawner::kMovingRewardGate);
      GameObject* parent = world.CreateGameObject(MapSpawner::kMovingRewardGateParent);
      // Starts hidden, so finding it active later can only come from the switch.
      world.CreateGameObject("GateRewardAlternative", &parent->transform())->SetActive(false);
      auto* spawner = world.CreateGameObject("MapSpawner")->AddComponent<MapSpawner>();
      for (const char* name : {"Map0", "Map1", "Map2"})
        spawner->Maps.push_back(MakePrefab(name, [name](World& w2, Transform* p) { return w2.CreateGameObject(name, p); }));
    };
    LoadStageScene(w, options);
    // Counts over all three names, so a second map placed beside the expected one would fail the
    // test.
    int maps = 0;
    for (const char* name : {"Map0", "Map1", "Map2"}) maps += w->Find(name) ? 1 : 0;
    EXPECT_EQ(maps, 1);
    EXPECT_NE(w->Find(c.map), nullptr);
    GameObject* gate = w->Find("GateRewardMovingParent");
    ASSERT_NE(gate, nullptr);
    // After a switch the moving gate can no longer be found and the alternative under the parent
    // is active; without one it is the other way round.
    EXPECT_EQ(w->Find(MapSpawner::kMovingRewardGate) == nullptr, c.switched);
    EXPECT_EQ(gate->transform().GetChild(0)->gameObject().activeSelf(), c.switched);
  }
}

// An empty list has no valid index, and a modulo by its size would divide by zero, so the spawner
// has to leave with a warning before choosing. The object itself stays in the scene.
TEST(StageScreen, MapSpawnerWithoutMapsPlacesNothingAndSaysSo) {
  HeadlessWorld w;
  StageSceneOptions options;
  options.stage = 3;
  options.extra = [](World& world, GameManager&, UIManager&) {
    world.CreateGameObject("MapSpawner")->AddComponent<MapSpawner>();
  };
  LoadStageScene(w, options);
  EXPECT_NE(w->Find("MapSpawner"), nullptr);
  EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "MapSpawner: no maps or no game manager; no scenery is placed"));
}

TEST(StageScreen, BlurSizeIsWrittenToTheMaterialEveryFrame) {
  HeadlessWorld w;
  auto material = std::make_shared<Material>("Blur");
  BlurController* blur = nullptr;
  {
    World::BuildScope scope(w.world());
    blur = w->CreateGameObject("Backdrop")->AddComponent<BlurController>();
    blur->blurMaterial = material;
    // Without a material there is nothing to drive; its frames must pass quietly.
    w->CreateGameObject("Plain")->AddComponent<BlurController>();
  }
  w.StepFrame();
  // The fallback of -1 is what comes back if the property was never written, so it cannot be
  // mistaken for the default of 0.01.
  EXPECT_FLOAT_EQ(material->GetFloat("_BlurSize", -1), 0.01f);
  // Changed after the first frame, so a value written only at start-up would not reach the
  // material.
  blur->blurSize = 0.05f;
  w.StepFrame();
  EXPECT_FLOAT_EQ(material->GetFloat("_BlurSize", -1), 0.05f);
}

// The offsets are speeds in tiles per second, and the position is kept within one tile. The
// tolerance allows for the rounding of sixty small float steps.
TEST(StageScreen, BackgroundPatternScrollsWithFrameTimeAndKeepsItsSize) {
  HeadlessWorld w;
  RawImage* pattern = nullptr;
  {
    World::BuildScope scope(w.world());
    GameObject* go = w->CreateGameObjectWith<RectTransform>("Pattern");
    pattern = go->AddComponent<RawImage>();
    pattern->uvRect = {0, 0, 4, 8};
    auto* scroll = go->AddComponent<BackgroundScroll>();
    scroll->pattern = pattern;
    scroll->offsetX = 0.3f;
    scroll->offsetY = -0.25f;
  }
  w.StepFrames(60);  // one second
  EXPECT_NEAR(pattern->uvRect.x, 0.3f, 1e-4f);
  EXPECT_NEAR(pattern->uvRect.y, 0.75f, 1e-4f) << "-0.25 of a tile shows as 0.75";
  EXPECT_EQ(pattern->uvRect.width, 4);
  EXPECT_EQ(pattern->uvRect.height, 8);
  // The time scale slows the scroll with the game.
  w->time.set_timeScale(0.5f);
  w.StepFrames(60);
  // One second at half speed is 0.5 s of game time: 0.3 + 0.3 * 0.5 = 0.45.
  EXPECT_NEAR(pattern->uvRect.x, 0.45f, 1e-4f);
}

// The gains come at about 0, 0.53 and 0.73 s. The checks at the end fall at about 0.93 s, still
// shown, and 1.08 s, hidden, so the later gains do not extend the first one's second.
TEST(StageScreen, ValueIndicatorSumsOneSidesGainsAndHidesASecondAfterTheFirst) {
  StandaloneCharacter c;
  Player& p = c.player();
  GameObject& indicator = c.screen.indicator->gameObject();

  p.AddSideValue(5, true);
  EXPECT_TRUE(indicator.activeSelf());
  EXPECT_TRUE(c.screen.angelDisplay->activeSelf());
  EXPECT_FALSE(c.screen.devilDisplay->activeSelf());
  EXPECT_EQ(c.screen.angelLabel->text, "5");
  // The label and the displays are checked straight after the gain, while the animator is given
  // two frames to reach its state.
  c.w.StepFrames(2);
  EXPECT_TRUE(c.screen.indicator->_anim->IsInState("Indicator"));

  c.w.StepSeconds(0.5);
  p.AddSideValue(5, true);
  EXPECT_EQ(c.screen.angelLabel->text, "10");

  c.w.StepSeconds(0.2);
  // Changing side drops the running total: the label shows -5, not 10 - 5 = 5.
  p.AddSideValue(-5, false);
  EXPECT_FALSE(c.screen.angelDisplay->activeSelf());
  EXPECT_TRUE(c.screen.devilDisplay->activeSelf());
  EXPECT_EQ(c.screen.devilLabel->text, "-5");
  EXPECT_EQ(c.screen.indicator->value, -5);

  // The first gain's routine ends a second (and a frame) after it and takes the others with it.
  c.w.StepSeconds(0.2);
  EXPECT_TRUE(indicator.activeSelf());
  c.w.StepSeconds(0.15);
  EXPECT_FALSE(indicator.activeSelf());
  EXPECT_EQ(c.screen.indicator->value, 0);

  // The next gain starts a new total.
  p.AddSideValue(-5, false);
  EXPECT_TRUE(indicator.activeSelf());
  // The total went back to 0 when the indicator hid, otherwise this would read -10.
  EXPECT_EQ(c.screen.devilLabel->text, "-5");
  c.w.StepSeconds(1.1);
  EXPECT_FALSE(indicator.activeSelf());
}
