// The finish: the walls' layout, the rush through them on a real track, the end layout and the
// stage-end panel, and leaving the scene in the middle of a rush.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/playback_log.h"
#include "engine/tween/tween_system.h"
#include "game/stage/finish_confetti.h"
#include "tests/game/stage/screen_rig.h"
#include "tests/support/expect_near.h"

using namespace engine;
using namespace game;
using stage_testing::FinishOptions;
using stage_testing::FinishTrack;
using testing_support::HeadlessWorld;

namespace {

// The shared material is kept beside the walls so that a test can check that colouring them left
// it alone.
struct WallRow {
  GameObject* walls = nullptr;
  FinishWallManager* manager = nullptr;
  MaterialPtr shared = std::make_shared<Material>("Wall");
};

// `count` walls designed at (0.5, 1, 3) sharing one material; `bare` lists walls built without a
// renderer and a label.
WallRow BuildWalls(HeadlessWorld& w, int count, std::vector<int> bare = {}) {
  WallRow row;
  World::BuildScope scope(w.world());
  row.walls = w->CreateGameObject("Walls");
  for (int i = 0; i < count; ++i) {
    GameObject* wall = w->CreateGameObject("Wall" + std::to_string(i), &row.walls->transform());
    wall->transform().set_localPosition({0.5f, 1, 3});
    // A bare wall is still a child of the row, so it takes up an index and a place in the layout.
    if (std::find(bare.begin(), bare.end(), i) != bare.end()) continue;
    wall->AddComponent<MeshRenderer>()->set_sharedMaterial(row.shared);
    GameObject* label = w->CreateGameObject("Label", &wall->transform());
    label->SetActive(false);  // a label hidden by design still gets its number
    label->AddComponent<TextMesh>();
  }
  // Added last, when the walls and their labels are already children for it to collect.
  row.manager = row.walls->AddComponent<FinishWallManager>();
  return row;
}

}  // namespace

TEST(FinishWalls, LaidOutAlongZNumberedDownFromTwentyAndColouredRoundTheHues) {
  HeadlessWorld w;
  WallRow row = BuildWalls(w, 20);
  FinishWallManager& m = *row.manager;
  ASSERT_EQ(m.walls.size(), 20u);
  ASSERT_EQ(m.materials.size(), 20u);
  ASSERT_EQ(m.texts.size(), 20u);
  struct Expect {
    int index;
    const char* label;
    Color colour;
    float z;
  };
  // With i as the index, z is 3 + 2.5 * i, the label is 20 - i and the hue is i / 20. Index 10
  // gives 28, "#10" and hue 0.5, which is cyan; index 19 gives 50.5, "#1" and 0.95.
  for (const Expect& e : {Expect{0, "#20", Color::red(), 3}, Expect{10, "#10", Color::cyan(), 28},
                          Expect{19, "#1", Color::HSVToRGB(0.95f, 1, 1), 50.5f}}) {
    SCOPED_TRACE(e.index);
    const std::size_t i = static_cast<std::size_t>(e.index);
    Transform& wall = *row.walls->transform().GetChild(e.index);
    EXPECT_EQ(m.walls[i].get(), &wall);
    testing_support::ExpectNear(wall.localPosition(), {0.5f, 1, e.z}, 1e-4f);
    EXPECT_EQ(m.texts[i]->text, e.label);
    const Color c = m.materials[i]->color;
    EXPECT_NEAR(c.r, e.colour.r, 1e-5f);
    EXPECT_NEAR(c.g, e.colour.g, 1e-5f);
    EXPECT_NEAR(c.b, e.colour.b, 1e-5f);
    EXPECT_EQ(c.a, 1.0f);
    // The list holds the renderer's own material instance, so a colour set through it shows on the
    // wall.
    EXPECT_EQ(m.materials[i], wall.gameObject().GetComponent<MeshRenderer>()->material());
  }
  EXPECT_EQ(row.shared->color, Color::white()) << "each wall colours its own copy, not the shared asset";
}

TEST(FinishWalls, AWallWithoutRendererOrLabelKeepsTheListsInStep) {
  HeadlessWorld w;
  WallRow row = BuildWalls(w, 3, {1});
  FinishWallManager& m = *row.manager;
  ASSERT_EQ(m.materials.size(), 3u);
  // The missing parts leave empty entries at index 1 instead of shortening the lists, so index 2
  // still means the third wall in all of them.
  EXPECT_EQ(m.materials[1], nullptr);
  EXPECT_FALSE(m.texts[1]);
  // Labels count down from twenty whatever the length of the row: 20 - 2 = 18. The hue below does
  // use the length, 2 / 3 for three walls.
  EXPECT_EQ(m.texts[2]->text, "#18");
  EXPECT_NEAR(m.materials[2]->color.b, Color::HSVToRGB(2.0f / 3.0f, 1, 1).b, 1e-5f);
  EXPECT_NEAR(row.walls->transform().GetChild(1)->localPosition().z, 5.5f, 1e-5f);
}

TEST(FinishConfetti, RegistersWithTheGameManagerAndPlaysItsDirectChildren) {
  HeadlessWorld w;
  FinishConfetti* confetti = nullptr;
  std::vector<ParticleSystem*> children;
  {
    World::BuildScope scope(w.world());
    w->CreateGameObject("GameManager")->AddComponent<GameManager>();
    GameObject* group = w->CreateGameObject("BigConfetti");
    for (const char* name : {"A", "B"}) {
      auto* effect = w->CreateGameObject(name, &group->transform())->AddComponent<ParticleSystem>();
      // With play-on-awake off, a running effect can have been started only by PlayConfetties.
      effect->main.playOnAwake = false;
      children.push_back(effect);
    }
    confetti = group->AddComponent<FinishConfetti>();
  }
  EXPECT_EQ(GameManager::Instance()->Confetties.get(), &confetti->gameObject());
  confetti->PlayConfetties();
  for (ParticleSystem* effect : children) EXPECT_TRUE(effect->isPlaying());
}

TEST(FinishRush, TheSideValueDecidesHowManyWallsBreakAndHowTheStageEnds) {
  struct Case {
    int value;
    int walls;
    bool runnerStopped;
    bool bigFinish;
  };
  // v breaks walls until v - 2k is at most k, or all 20.
  const Case cases[] = {{30, 10, true, false}, {100, 20, false, true}, {-15, 1, true, false}};
  // For 30, nine walls leave 12, more than 9, and the tenth leaves 10, which is not more than 10,
  // so it stops at 10. For 100, even twenty walls leave 60, so the row runs out. For -15 the check
  // comes after a hit, so one wall still breaks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    FinishTrack t;
    t.StartRun(c.value);
    Runner* runner = t.runner();
    ASSERT_NE(runner, nullptr);
    Player* player = t.player();
    GameObject& character = player->gameObject();
    Camera* camera = Camera::main(t.w.world());
    ASSERT_NE(camera, nullptr);
    // The camera hangs under the runner, so the local positions checked below are offsets from it.
    ASSERT_EQ(camera->transform().parent(), &runner->transform());

    // Steer off the middle; the finish brings the character back to it.
    t.w.Drag({540, 960}, {900, 960});
    // Makes sure the character really left the middle; otherwise the check for x = 0 below would
    // prove nothing.
    ASSERT_GT(character.transform().localPosition().x, 1.0f);

    ASSERT_TRUE(t.w.StepUntil([&] { return player->IsRush; }, 300));
    // Exact equality, because the character is put on the middle by the time the rush flag is up,
    // not eased towards it.
    EXPECT_EQ(character.transform().localPosition().x, 0.0f);
    EXPECT_EQ(character.transform().localPosition().z, 0.0f);
    EXPECT_EQ(runner->speed, Final::kRushSpeed);
    EXPECT_TRUE(runner->IsHolding);
    EXPECT_EQ(player->finishValue, c.value);
    EXPECT_FALSE(character.transform().GetChild(2)->gameObject().activeSelf());
    t.w.StepFrame();
    testing_support::ExpectNear(camera->transform().localPosition(), {0, 2.925f, -4.35f}, 1e-4f);

    ASSERT_TRUE(t.w.StepUntil([&] { return !runner->IsRunning(); }, 600));
    // Read as soon as the run has ended, as the panel's three seconds are measured from here.
    const double stopped = t.w->time.realtimeSinceStartup();
    EXPECT_EQ(player->finishWallHitCount, c.walls);
    // After the full row the speed is not zero even though the run has ended, so IsRunning and
    // speed have to be checked separately.
    EXPECT_EQ(runner->speed == 0, c.runnerStopped);
    EXPECT_FALSE(player->IsStart);

    // End layout: the designed spot moved to where the runner stopped, at the spot's height.
    const Vector3 stop = runner->transform().position();
    testing_support::ExpectNear(character.transform().position(), {stop.x, FinishTrack::kCharacterSpot.y, stop.z}, 1e-3f);
    // The character has turned round to face back along the track, towards the camera at z =
    // -4.35. The camera itself is one unit higher than during the rush, 3.925 against 2.925.
    testing_support::ExpectNear(character.transform().forward(), {0, 0, -1}, 1e-4f);
    testing_support::ExpectNear(camera->transform().localPosition(), {0, 3.925f, -4.35f}, 1e-4f);
    EXPECT_TRUE(player->anim->GetBool("Final"));
    EXPECT_EQ(player->anim->IsInState("Ascension"), !c.bigFinish);
    // The side bursts appear in each ending; the big confetti checked next is kept for the run
    // that breaks the whole row.
    for (const char* name : {"ConfettiLeft", "ConfettiRight"}) EXPECT_NE(t.w->Find(name), nullptr) << name;
    for (Transform* burst : t.bigConfetti->transform().children())
      EXPECT_EQ(burst->gameObject().GetComponent<ParticleSystem>()->isPlaying(), c.bigFinish);
    EXPECT_EQ(PlaybackLog::Of(t.w.world()).Count(PlaybackKind::SoundOneShot, "Character", "Clap"), 1);

    // Broken walls fly off and are gone after their second; the rest stand.
    t.w.StepSeconds(1.1);
    EXPECT_EQ(t.wallsStanding(), FinishOptions{}.walls - c.walls);

    // The panel opens three seconds of real time after the stop, whatever the game clock does.
    t.w->time.set_timeScale(0.5f);
    // Steps to 2.9 s after the stop, less the time already spent, and the next step goes to about
    // 3.05 s, so the two checks enclose the three-second mark. A delay on game time at half speed
    // would still be waiting then.
    t.w.StepSeconds(2.9 - (t.w->time.realtimeSinceStartup() - stopped));
    EXPECT_FALSE(t.endingUI->activeSelf());
    t.w.StepSeconds(0.15);
    EXPECT_TRUE(t.endingUI->activeSelf());
  }
}

TEST(FinishRush, LeavingTheSceneMidRushEndsTheSequenceAndTheWallTweensQuietly) {
  FinishTrack t;
  t.w->sceneManager.Register({"TradeScene", 2, [](World& world) { world.CreateGameObject("Table"); }, nullptr});
  t.StartRun(100);
  Player* player = t.player();
  ASSERT_TRUE(t.w.StepUntil([&] { return player->finishWallHitCount >= 5; }, 600));
  // There must be running tweens at this point, or the zero count after the scene change would
  // show nothing.
  ASSERT_GT(TweenSystem::Of(t.w.world()).ActiveCount(), 0);
  t.w->sceneManager.LoadScene("TradeScene");
  // Longer than the three-second panel delay, so a sequence that survived the scene change would
  // have had time to touch objects that are gone.
  t.w.StepSeconds(4);
  EXPECT_EQ(Player::Instance(), nullptr);
  EXPECT_EQ(t.w->FindObjectOfType<Final>(), nullptr);
  EXPECT_NE(t.w->Find("Table"), nullptr);
  EXPECT_EQ(TweenSystem::Of(t.w.world()).ActiveCount(), 0);
  // The finish sequence runs as a routine, so zero shows that it was ended together with its
  // scene.
  EXPECT_EQ(t.w->routines().Count(), 0u);
}

TEST(FinishRush, ACharacterGoneMidRushEndsTheSequenceWithoutAPanel) {
  FinishTrack t;
  t.StartRun(100);
  Player* player = t.player();
  ASSERT_TRUE(t.w.StepUntil([&] { return player->finishWallHitCount >= 3; }, 600));
  // Copied before the destroy: the character hangs under the runner and goes with it, so player
  // must not be read afterwards.
  const int broken = player->finishWallHitCount;
  t.w->Destroy(&t.runner()->gameObject());
  // Four seconds cover both the one-second flight of the broken walls and the delay after which a
  // panel could have opened.
  t.w.StepSeconds(4);
  EXPECT_FALSE(t.endingUI->activeSelf());
  EXPECT_EQ(t.w->routines().Count(), 0u);
  // The walls already hit still finish their flight and go.
  EXPECT_EQ(t.wallsStanding(), FinishOptions{}.walls - broken);
}

TEST(FinishRush, OnlyAColliderTaggedPlayerOnACharacterStartsTheFinish) {
  FinishTrack t;
  {
    World::BuildScope scope(t.w.world());
    // Both stand in the finish trigger; one is tagged but belongs to no character on a runner.
    for (const char* name : {"StrayPlayer", "Other"}) {
      GameObject* go = t.w->CreateGameObject(name);
      go->transform().set_position({0, 1, FinishTrack::kFinishZ});
      go->AddComponent<BoxCollider>()->set_isTrigger(true);
      // A kinematic body lets trigger contacts be reported without physics moving the object out
      // of the finish.
      go->AddComponent<Rigidbody>()->set_isKinematic(true);
      // The tag is the one difference between the two objects, so a single log line below means
      // that "Other" was passed over silently.
      if (std::string_view(name) == "StrayPlayer") go->set_tag("Player");
    }
  }
  // The objects stay inside the trigger for all three frames, so a count of 1 also shows that the
  // message is not repeated each frame.
  t.w.StepFrames(3);
  EXPECT_EQ(t.w.log().Count("Final: the collider tagged Player has no character or no runner above it; no finish"), 1);
  EXPECT_FALSE(t.player()->IsRush);
  EXPECT_EQ(t.w->routines().Count(), 0u);
}
