// The run's state machine and the start button.
#include <gtest/gtest.h>

#include "game/running/game_start_button.h"
#include "game/running/running_manager.h"
#include "tests/support/headless_world.h"

using namespace engine;
using namespace game;
using testing_support::HeadlessWorld;

namespace {

struct StateLog : Behaviour {
  Ref<RunningManager> manager;
  std::vector<std::pair<RunningGameState, float>> seen;  // state and the timer when it arrived
  void Handle(RunningGameState s) { seen.emplace_back(s, manager->_stateTimer); }
};

}  // namespace

TEST(RunningManagerTest, StartsInInitializeAndWarnsWithoutATrack) {
  HeadlessWorld w;
  auto* m = w->CreateGameObject("Track")->AddComponent<RunningManager>();
  EXPECT_EQ(m->GameState(), RunningGameState::Initialize);
  EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "RunningManager: Track이 할당되지 않았습니다."));
}

TEST(RunningManagerTest, EveryWriteDispatchesAndTheTimerResetsAfterTheHandlers) {
  HeadlessWorld w;
  auto* m = w->CreateGameObject("Track")->AddComponent<RunningManager>();
  auto* log = w->CreateGameObject("log")->AddComponent<StateLog>();
  log->manager = m;
  m->OnStateChanged().AddMember(log, &StateLog::Handle);
  m->SetGameState(RunningGameState::Ready);
  w.StepSeconds(0.5);
  m->SetGameState(RunningGameState::Ready);  // the same state again still dispatches
  ASSERT_EQ(log->seen.size(), 2u);
  EXPECT_EQ(log->seen[1].first, RunningGameState::Ready);
  EXPECT_NEAR(log->seen[1].second, 0.5f, 0.02f) << "the handler sees the time spent in the previous state";
  EXPECT_FLOAT_EQ(m->_stateTimer, 0.0f);
}

TEST(RunningManagerTest, AFinishedRunReturnsToInitializeInTheNextFrame) {
  HeadlessWorld w;
  auto* m = w->CreateGameObject("Track")->AddComponent<RunningManager>();
  auto* log = w->CreateGameObject("log")->AddComponent<StateLog>();
  log->manager = m;
  m->OnStateChanged().AddMember(log, &StateLog::Handle);
  m->SetGameState(RunningGameState::Finished);
  EXPECT_EQ(m->GameState(), RunningGameState::Finished);
  w.StepFrame();
  EXPECT_EQ(m->GameState(), RunningGameState::Initialize);
  ASSERT_EQ(log->seen.size(), 2u);
  EXPECT_EQ(log->seen[1].first, RunningGameState::Initialize);
}

TEST(GameStartButtonTest, StartsOnlyFromReadyAndShowsItselfOnlyInReady) {
  HeadlessWorld w;
  auto* m = w->CreateGameObject("Track")->AddComponent<RunningManager>();
  GameObject* buttonObject = w->CreateGameObject("StartButton");
  auto* button = buttonObject->AddComponent<GameStartButton>();
  button->manager = m;
  w.StepFrame();  // the button subscribes at its first frame
  for (RunningGameState s : {RunningGameState::Initialize, RunningGameState::Running, RunningGameState::Finished}) {
    m->SetGameState(s);
    EXPECT_FALSE(buttonObject->activeSelf());
    button->OnGameStartButtonClicked();
    EXPECT_EQ(m->GameState(), s) << "a click in " << ToString(s) << " changes nothing";
  }
  m->SetGameState(RunningGameState::Ready);
  EXPECT_TRUE(buttonObject->activeSelf());
  button->OnGameStartButtonClicked();
  EXPECT_EQ(m->GameState(), RunningGameState::Running);
  EXPECT_FALSE(buttonObject->activeSelf());
}

namespace {

// Builds the track at Initialize and sets Ready from inside that dispatch, as the track factory does.
struct InstantRebuild : Behaviour {
  Ref<RunningManager> manager;
  void Handle(RunningGameState s) {
    if (s == RunningGameState::Initialize) manager->SetGameState(RunningGameState::Ready);
  }
};

}  // namespace

TEST(GameStartButtonTest, ARestartThatReachesReadyInsideInitializeShowsTheButton) {
  // Whichever of the two subscribed first, the button ends up shown in Ready.
  for (bool factoryFirst : {true, false}) {
    SCOPED_TRACE(factoryFirst ? "the factory subscribed first" : "the button subscribed first");
    HeadlessWorld w;
    auto* m = w->CreateGameObject("Track")->AddComponent<RunningManager>();
    auto* factory = w->CreateGameObject("Factory")->AddComponent<InstantRebuild>();
    factory->manager = m;
    GameObject* buttonObject = w->CreateGameObject("StartButton");
    auto* button = buttonObject->AddComponent<GameStartButton>();
    button->manager = m;
    if (factoryFirst) m->OnStateChanged().AddMember(factory, &InstantRebuild::Handle);
    w.StepFrame();  // the button subscribes at its first frame
    if (!factoryFirst) m->OnStateChanged().AddMember(factory, &InstantRebuild::Handle);
    // A run that was played and finished: the next frame goes back to Initialize and the
    // rebuild sets Ready at once.
    m->SetGameState(RunningGameState::Running);
    m->SetGameState(RunningGameState::Finished);
    w.StepFrame();
    ASSERT_EQ(m->GameState(), RunningGameState::Ready);
    EXPECT_TRUE(buttonObject->activeSelf());
  }
}
