// Awake / OnEnable / Start / OnDisable / OnDestroy, activation, templates and destruction.
#include <gtest/gtest.h>

#include "tests/support/headless_world.h"
#include "tests/support/probe.h"

using namespace engine;
using testing_support::EarlyProbe;
using testing_support::HeadlessWorld;
using testing_support::Journal;
using testing_support::LateProbe;
using testing_support::Probe;

namespace {

// Inside a build scope, so the journal is set before Awake.
template <class P = Probe>
P* AddProbe(GameObject* go, const std::shared_ptr<Journal>& journal, const std::string& label) {
  World::BuildScope scope(go->world());
  auto* p = go->AddComponent<P>();
  p->journal = journal;
  p->label = label;
  return p;
}

}  // namespace

// A template's build function runs as a whole before the new objects get their callbacks, so
// values set anywhere in it are in place by Awake. The callbacks then go from the root downwards.
TEST(Lifecycle, TemplatesSetDesignValuesBeforeAwakeAndRunItDepthFirst) {
  HeadlessWorld w;
  auto journal = std::make_shared<Journal>();
  struct Valued : Probe {
    int speed = 0;
    // Starts at -1 so a failure can be told apart: -1 means Awake did not run, 0 means it ran
    // before the template set the speed.
    int seenInAwake = -1;
    void Awake() override {
      seenInAwake = speed;
      Probe::Awake();
    }
  };
  auto prefab = MakePrefab("runner", [journal](World& world, Transform* parent) {
    GameObject* root = world.CreateGameObject("runner", parent);
    auto* v = AddProbe<Valued>(root, journal, "root");
    // AddProbe has already closed its own build scope here, so this value reaches Awake in time
    // only because Instantiate holds the callbacks back until the template has returned.
    v->speed = 7;
    GameObject* child = world.CreateGameObject("child", &root->transform());
    AddProbe(child, journal, "child");
    GameObject* hidden = world.CreateGameObject("hidden", &root->transform());
    // Must come before the probe is added: the object is then inactive when callbacks are handed
    // out, and its Awake stays owed until SetActive(true) below.
    hidden->SetActive(false);
    AddProbe(hidden, journal, "hidden");
    return root;
  });
  GameObject* runner = w->Instantiate(prefab, Vector3{1, 2, 3}, Quaternion::identity());
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->GetComponent<Valued>()->seenInAwake, 7);
  EXPECT_EQ(runner->transform().position(), (Vector3{1, 2, 3}));
  // Awake and OnEnable come as a pair per object, not as one pass of Awake followed by one of
  // OnEnable. "hidden" is absent because it is still inactive.
  EXPECT_EQ(*journal, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  journal->clear();
  // An object made inactive gets Awake at its first activation.
  runner->transform().Find("hidden")->gameObject().SetActive(true);
  EXPECT_EQ(*journal, (Journal{"hidden.Awake", "hidden.OnEnable"}));
}

TEST(Lifecycle, ExecutionOrderHoldsForAwakeInASceneLoad) {
  HeadlessWorld w;
  auto journal = std::make_shared<Journal>();
  w->sceneManager.Register({"Level", 1,
                            [journal](World& world) {
                              // Built in the "wrong" order on purpose.
                              AddProbe<LateProbe>(world.CreateGameObject("late"), journal, "late");
                              AddProbe(world.CreateGameObject("plain"), journal, "plain");
                              AddProbe<EarlyProbe>(world.CreateGameObject("early"), journal, "early");
                            },
                            nullptr});
  w->sceneManager.LoadScene("Level");
  EXPECT_TRUE(journal->empty()) << "a load takes effect at the next frame";
  w.StepFrame();
  // Guards the range below, which would run past the end of a shorter journal. The frame may add
  // update calls after these nine, so the size is a minimum.
  ASSERT_GE(journal->size(), 9u);
  // Creation order was late, plain, early; the journal shows early, plain, late. The Start calls
  // follow as a group once the last object has had its OnEnable.
  EXPECT_EQ(Journal(journal->begin(), journal->begin() + 9),
            (Journal{"early.Awake", "early.OnEnable", "plain.Awake", "plain.OnEnable", "late.Awake", "late.OnEnable",
                     "early.Start", "plain.Start", "late.Start"}));
  journal->clear();
  w.StepFrame();
  EXPECT_EQ(*journal, (Journal{"early.FixedUpdate", "plain.FixedUpdate", "late.FixedUpdate", "early.Update",
                               "plain.Update", "late.Update", "early.LateUpdate", "plain.LateUpdate", "late.LateUpdate"}));
}

TEST(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
  HeadlessWorld w;
  auto journal = std::make_shared<Journal>();
  GameObject* parent = w->CreateGameObject("parent");
  GameObject* child = w->CreateGameObject("child", &parent->transform());
  AddProbe(parent, journal, "p");
  AddProbe(child, journal, "c");
  // Gets Start out of the way, so what the journal holds afterwards comes from the activation
  // changes alone.
  w.StepFrame();
  journal->clear();
  parent->SetActive(false);
  // The child's own flag stays true while its place in the hierarchy makes it inactive. That kept
  // flag is why turning the parent back on is enough to bring the child back.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(*journal, (Journal{"p.OnDisable", "c.OnDisable"}));
  journal->clear();
  w.StepFrame();
  EXPECT_TRUE(journal->empty()) << "inactive objects get no calls";
  parent->SetActive(true);
  // Checked with no frame in between: the calls come from inside SetActive, parent first, and
  // Awake is not repeated.
  EXPECT_EQ(*journal, (Journal{"p.OnEnable", "c.OnEnable"}));
}

TEST(Lifecycle, DisabledBehaviourStartsOnlyWhenEnabled) {
  HeadlessWorld w;
  auto journal = std::make_shared<Journal>();
  GameObject* go = w->CreateGameObject("go");
  {
    // AddProbe's inner scope ends when it returns, before set_enabled(false) runs. This outer
    // scope keeps Awake waiting until then; without it the probe would be enabled first and
    // "p.OnEnable" would be journalled.
    World::BuildScope scope(w.world());
    AddProbe(go, journal, "p")->set_enabled(false);
  }
  w.StepFrames(2);
  // Being disabled holds back OnEnable, Start and the updates, but not Awake, because the object
  // itself is active.
  EXPECT_EQ(*journal, (Journal{"p.Awake"}));
  go->GetComponent<Probe>()->set_enabled(true);
  w.StepFrame();
  EXPECT_EQ(*journal, (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfThePhaseChildrenFirst) {
  HeadlessWorld w;
  auto journal = std::make_shared<Journal>();
  GameObject* parent = w->CreateGameObject("parent");
  GameObject* child = w->CreateGameObject("child", &parent->transform());
  AddProbe(parent, journal, "p");
  AddProbe(child, journal, "c");
  struct Killer : Behaviour {
    Ref<GameObject> victim;
    bool sawVictimAlive = false;
    void Update() override {
      if (GameObject* v = victim.get()) {
        world().Destroy(v);
        sawVictimAlive = victim.get() != nullptr;  // still there until the phase ends
      }
    }
  };
  // Created after the victims, so its Update comes after theirs; the expected journal depends on
  // this order.
  auto* killer = w->CreateGameObject("killer")->AddComponent<Killer>();
  Ref<GameObject> parentRef(parent), childRef(child);
  w.StepFrames(2);
  journal->clear();
  // Set after the warm-up frames, since the killer acts in the first Update that finds a victim.
  // Only the parent is named; the child has to go with it.
  killer->victim = parent;
  w.StepFrame();
  EXPECT_TRUE(killer->sawVictimAlive);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // The victims ran Update before the killer (hierarchy order), then no LateUpdate: marked objects get
  // no further calls.
  EXPECT_EQ(*journal, (Journal{"p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update", "c.OnDisable", "c.OnDestroy",
                               "p.OnDisable", "p.OnDestroy"}));
}

TEST(Lifecycle, DestroyingObjectsFromCallbacksNeverTouchesFreedMemory) {
  // Each behaviour destroys the next one's object, and the last destroys the first, from Update,
  // OnDisable and OnDestroy. Run under the sanitizer build this proves no freed memory is used.
  HeadlessWorld w;
  struct Chain : Behaviour {
    Ref<GameObject> next;
    // Picks the callback that passes the destruction on: 0 is Update, 1 is OnDisable, 2 is
    // OnDestroy.
    int mode = 0;
    void Update() override {
      if (mode != 0) return;
      if (auto* n = next.get()) world().Destroy(n);
      world().Destroy(&gameObject());
    }
    void OnDisable() override {
      if (mode == 1)
        if (auto* n = next.get()) world().Destroy(n);
    }
    void OnDestroy() override {
      if (mode == 2)
        if (auto* n = next.get()) world().Destroy(n);
      // A fresh object from OnDestroy is fine too.
      world().CreateGameObject("debris");
    }
  };
  for (int mode = 0; mode < 3; ++mode) {
    // These raw pointers serve to wire the ring and start it. They dangle once the frames below
    // have run, so nothing may read them after that.
    std::vector<Chain*> chain;
    for (int i = 0; i < 20; ++i) {
      auto* c = w->CreateGameObject("link")->AddComponent<Chain>();
      c->mode = mode;
      chain.push_back(c);
    }
    // The modulo closes the ring: link 19 points at (19 + 1) % 20 = 0, an object that is already
    // being destroyed when the chain gets back to it.
    for (int i = 0; i < 20; ++i) chain[i]->next = &chain[(i + 1) % 20]->gameObject();
    // Mode 0 starts itself from Update. The other two modes act on being destroyed, so the first
    // link needs a push from outside.
    if (mode == 0) w.StepFrames(3);
    else w->Destroy(&chain[0]->gameObject());
    w.StepFrames(2);
    // Counts links, not objects: the "debris" made in OnDestroy stays in the world and carries
    // over from one mode to the next.
    EXPECT_EQ(w->FindObjectsOfType<Chain>().size(), 0u) << "mode " << mode;
  }
}

TEST(Lifecycle, DestroyedComponentLeavesItsObject) {
  HeadlessWorld w;
  auto journal = std::make_shared<Journal>();
  GameObject* go = w->CreateGameObject("go");
  auto* p = AddProbe(go, journal, "p");
  w.StepFrame();
  w->Destroy(p);
  // Lookup skips the component as soon as it is marked, although its OnDestroy and removal wait
  // for the next frame.
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr) << "a marked component is no longer found";
  w.StepFrame();
  EXPECT_EQ(go->components().size(), 1u);  // the transform
  EXPECT_EQ(journal->back(), "p.OnDestroy");
}

TEST(Lifecycle, DelayedDestroyUsesGameTime) {
  HeadlessWorld w;
  GameObject* go = w->CreateGameObject("go");
  Ref<GameObject> ref(go);
  w->Destroy(go, 0.5f);
  // The checks sit on either side of the 0.5 s delay, at 0.4 s and 0.6 s, so rounding to whole
  // frames cannot decide the result.
  w.StepSeconds(0.4);
  EXPECT_TRUE(ref);
  w.StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, PersistentObjectsSurviveASingleSceneLoad) {
  HeadlessWorld w;
  w->sceneManager.Register({"A", 0, [](World& world) { world.CreateGameObject("fromA"); }, nullptr});
  w->sceneManager.Register({"B", 1, [](World& world) { world.CreateGameObject("fromB"); }, nullptr});
  w->sceneManager.LoadScene("A");
  w.StepFrame();
  GameObject* keeper = w->CreateGameObject("keeper");
  w->CreateGameObject("keeperChild", &keeper->transform());
  // Only the parent is marked; the child survives through it, still reachable by its path.
  w->DontDestroyOnLoad(keeper);
  // Loads by build index, where the first load went by name, so both ways of picking a scene are
  // used.
  w->sceneManager.LoadScene(1);
  w.StepFrame();
  EXPECT_EQ(w->Find("fromA"), nullptr);
  EXPECT_NE(w->Find("fromB"), nullptr);
  EXPECT_NE(w->Find("keeper"), nullptr);
  EXPECT_NE(w->Find("keeper/keeperChild"), nullptr);
  EXPECT_EQ(w->sceneManager.GetActiveScene().name, "B");
  EXPECT_EQ(w->sceneManager.GetActiveScene().buildIndex, 1);
}

namespace {
// The pattern the game's single-instance managers follow, on the engine's references.
struct Manager : Behaviour {
  // A Ref reads null once its target is destroyed, so no OnDestroy has to clear this static, and a
  // manager made later finds the place free.
  static inline Ref<Manager> instance;
  static Manager* Instance() { return instance.get(); }
  void Awake() override {
    // The early return matters: without it the duplicate would take over the static just before
    // its own object goes.
    if (Instance() && Instance() != this) {
      world().Destroy(&gameObject());
      return;
    }
    instance = this;
  }
};
}  // namespace

TEST(Lifecycle, SecondManagerDestroysItsOwnObjectAndTheAccessorGoesNull) {
  HeadlessWorld w;
  auto* first = w->CreateGameObject("first")->AddComponent<Manager>();
  // Awake runs inside AddComponent here, so the first manager already holds the place. The
  // duplicate marks its own object, which disappears in the frame below.
  w->CreateGameObject("second")->AddComponent<Manager>();
  w.StepFrame();
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(w->Find("second"), nullptr);
  w->Destroy(&first->gameObject());
  w.StepFrame();
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(Lifecycle, ObjectsMovedUnderADyingObjectGetTheirCallsAndGoWithIt) {
  HeadlessWorld w;
  auto journal = std::make_shared<Journal>();
  struct Adopter : Probe {
    Ref<GameObject> orphan;
    void OnDestroy() override {
      Probe::OnDestroy();
      // Moves a live object under one whose destruction is already under way, after the set of
      // objects to destroy was first gathered.
      if (GameObject* o = orphan.get()) o->transform().SetParent(&transform());
    }
  };
  GameObject* parent = w->CreateGameObject("parent");
  auto* adopter = AddProbe<Adopter>(parent, journal, "parent");
  GameObject* orphan = w->CreateGameObject("orphan");
  AddProbe(orphan, journal, "orphan");
  adopter->orphan = orphan;
  GameObject* child = w->CreateGameObject("child", &parent->transform());
  Ref<GameObject> orphanRef(orphan);
  w.StepFrame();
  journal->clear();
  // The child and its parent in one batch: each is freed once.
  w->Destroy(child);
  // The child is already marked and is now reached a second time through its parent.
  w->Destroy(parent);
  w.StepFrames(2);
  EXPECT_FALSE(orphanRef);
  // Exactly one call: none would mean the orphan was freed unannounced, two that it was handled
  // twice. The empty root list below shows it was not left behind either.
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "orphan.OnDestroy"), 1);
  EXPECT_EQ(w->roots().size(), 0u);
}

TEST(Lifecycle, ClearingAParentOfManyChildrenKeepsTheRestInOrder) {
  HeadlessWorld w;
  GameObject* parent = w->CreateGameObject("parent");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 2000; ++i) kids.push_back(w->CreateGameObject("k" + std::to_string(i), &parent->transform()));
  for (int i = 0; i < 2000; i += 2) w->Destroy(kids[static_cast<std::size_t>(i)]);
  w.StepFrame();
  // Stops the test on a wrong count, since GetChild returns null out of range and the next lines
  // dereference it. The odd children remain, so index i holds k(2i + 1): 0 gives k1 and 999 gives
  // k1999.
  ASSERT_EQ(parent->transform().childCount(), 1000);
  EXPECT_EQ(parent->transform().GetChild(0)->gameObject().name(), "k1");
  EXPECT_EQ(parent->transform().GetChild(999)->gameObject().name(), "k1999");
}

TEST(Lifecycle, ComponentsInChildrenComeInHierarchyOrderWithoutInactiveOrDoomedOnes) {
  HeadlessWorld w;
  auto journal = std::make_shared<Journal>();
  GameObject* root = w->CreateGameObject("root");
  AddProbe(root, journal, "root");
  GameObject* a = w->CreateGameObject("a", &root->transform());
  AddProbe(a, journal, "a1");
  AddProbe(a, journal, "a2");
  GameObject* deep = w->CreateGameObject("deep", &a->transform());
  AddProbe(deep, journal, "deep");
  GameObject* off = w->CreateGameObject("off", &root->transform());
  AddProbe(off, journal, "off");
  GameObject* underOff = w->CreateGameObject("underOff", &off->transform());
  AddProbe(underOff, journal, "underOff");
  GameObject* b = w->CreateGameObject("b", &root->transform());
  Probe* doomed = AddProbe(b, journal, "doomed");
  AddProbe(b, journal, "b");
  off->SetActive(false);
  // No frame is stepped after this, so the component still exists during the searches and is left
  // out purely because it is marked.
  w->Destroy(doomed);

  auto labels = [](const std::vector<Probe*>& found) {
    std::vector<std::string> out;
    for (const Probe* p : found) out.push_back(p->label);
    return out;
  };
  using Labels = std::vector<std::string>;
  // Depth first: "deep" under a comes before "b", and two probes on one object keep the order they
  // were added in.
  EXPECT_EQ(labels(root->GetComponentsInChildren<Probe>()), (Labels{"root", "a1", "a2", "deep", "b"}));
  // The flag lets in inactive objects, but not the component marked for destruction.
  EXPECT_EQ(labels(root->GetComponentsInChildren<Probe>(true)),
            (Labels{"root", "a1", "a2", "deep", "off", "underOff", "b"}));
  EXPECT_EQ(labels(off->GetComponentsInChildren<Probe>()), Labels{}) << "an inactive start finds nothing";
  EXPECT_EQ(labels(w->FindObjectsOfType<Probe>()), (Labels{"root", "a1", "a2", "deep", "b"}));
}
