// The frame order and the clocks.
#include <gtest/gtest.h>

#include "tests/support/headless_world.h"
#include "tests/support/probe.h"

using namespace engine;
using testing_support::HeadlessWorld;
using testing_support::Journal;
using testing_support::Probe;

namespace {

struct PhaseRecorder : FrameSystem {
  std::shared_ptr<Journal> journal;
  void PhysicsStep(World&, float) override { journal->push_back("physics"); }
  void AfterUpdate(World&) override { journal->push_back("tweens"); }
  void Render(World&) override { journal->push_back("render"); }
};

class RoutineProbe : public Probe {
 public:
  Routine Waits() {
    Record("routine-start");
    co_await NextFrame{};
    Record("after-next-frame");
    co_await WaitForFixedUpdate{};
    Record("after-fixed");
    co_await WaitForEndOfFrame{};
    Record("after-end-of-frame");
  }
  void Start() override {
    Probe::Start();
    StartCoroutine(Waits());
  }
};

}  // namespace

TEST(Loop, OneFrameRunsEveryPhaseInOrder) {
  HeadlessWorld w(1, 0.02);  // one frame = exactly one physics step
  auto journal = std::make_shared<Journal>();
  w->AddSystem<PhaseRecorder>().journal = journal;
  GameObject* go = w->CreateGameObject("probe");
  {
    World::BuildScope scope(w.world());
    auto* probe = go->AddComponent<RoutineProbe>();
    probe->journal = journal;
    probe->label = "p";
  }
  w.StepFrames(2);
  const Journal expected = {
      // Created outside a frame: Awake and OnEnable at once.
      "p.Awake", "p.OnEnable",
      // Frame 1: Start before the first physics step, then the step, then the frame.
      "p.Start", "p.routine-start", "p.FixedUpdate", "physics", "p.Update", "tweens", "p.LateUpdate", "render",
      // Frame 2: the routine resumes after Update, the fixed wait after the next step, the end-of-frame
      // wait after rendering.
      "p.FixedUpdate", "physics", "p.Update", "p.after-next-frame", "tweens", "p.LateUpdate", "render",
  };
  EXPECT_EQ(*journal, expected);
  journal->clear();
  w.StepFrame();
  const Journal third = {"p.FixedUpdate", "physics", "p.after-fixed", "p.Update", "tweens", "p.LateUpdate",
                         "render", "p.after-end-of-frame"};
  EXPECT_EQ(*journal, third);
}

TEST(Loop, StartRunsBeforeTheFirstUpdateAndFixedUpdateOfObjectsMadeMidFrame) {
  HeadlessWorld w;
  auto journal = std::make_shared<Journal>();
  struct Spawner : Behaviour {
    std::shared_ptr<Journal> journal;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      World::BuildScope scope(world());
      auto* p = world().CreateGameObject("child")->AddComponent<Probe>();
      p->journal = journal;
      p->label = "c";
    }
  };
  w->CreateGameObject("spawner")->AddComponent<Spawner>()->journal = journal;
  w.StepFrame();  // spawns during Update: Awake/OnEnable now, no Update or LateUpdate this frame
  EXPECT_EQ(*journal, (Journal{"c.Awake", "c.OnEnable"}));
  journal->clear();
  w.StepFrames(2);  // 1/60 frames with 0.02 steps: the first of these frames has no physics step
  ASSERT_FALSE(journal->empty());
  EXPECT_EQ(journal->front(), "c.Start");
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "c.Start"), 1);
}

TEST(Loop, PhysicsStepsFollowScaledTime) {
  struct Counter : Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  struct Case {
    double frame;
    float timeScale;
    int frames;
    int expectedSteps;
  };
  const Case cases[] = {
      {1.0 / 60, 1.0f, 60, 50},  // one second of 0.02 s steps
      {1.0 / 60, 0.0f, 60, 0},   // frozen time: no step at all
      {1.0 / 60, 0.5f, 60, 25},
      {0.02, 1.0f, 10, 10},
      {1.0, 1.0f, 3, 50},  // 1 s hitches are capped at 1/3 s: one second of steps, not three
  };
  for (const Case& c : cases) {
    HeadlessWorld w(1, c.frame);
    w->time.set_timeScale(c.timeScale);
    auto* counter = w->CreateGameObject("c")->AddComponent<Counter>();
    w.StepFrames(c.frames);
    EXPECT_NEAR(counter->steps, c.expectedSteps, 1) << "frame " << c.frame << " scale " << c.timeScale;
  }
}

TEST(Loop, TimeReportsScaledUnscaledAndFixedValues) {
  HeadlessWorld w(1, 0.5);
  w->time.set_timeScale(2.0f);
  struct Reader : Behaviour {
    float update = 0, fixed = 0;
    void Update() override { update = world().time.deltaTime(); }
    void FixedUpdate() override { fixed = world().time.deltaTime(); }
  };
  auto* r = w->CreateGameObject("r")->AddComponent<Reader>();
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(r->update, 1.0f / 3.0f * 2.0f);  // capped at 1/3 s, then scaled
  EXPECT_FLOAT_EQ(r->fixed, 0.02f);
  EXPECT_FLOAT_EQ(w->time.unscaledDeltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(w->time.realtimeSinceStartup(), 1.0);
  EXPECT_NEAR(w->time.time(), 4.0f / 3.0f, 1e-5);
  EXPECT_EQ(w->time.frameCount(), 2u);
}

TEST(Loop, ApplicationPauseReachesEnabledBehaviours) {
  HeadlessWorld w;
  auto journal = std::make_shared<Journal>();
  auto* a = w->CreateGameObject("a")->AddComponent<Probe>();
  a->journal = journal;
  a->label = "a";
  auto* b = w->CreateGameObject("b")->AddComponent<Probe>();
  b->journal = journal;
  b->label = "b";
  w.StepFrame();
  b->set_enabled(false);
  journal->clear();
  w->SetApplicationPaused(true);
  w->SetApplicationPaused(false);
  EXPECT_EQ(*journal, (Journal{"a.Pause", "a.Resume"}));
}
