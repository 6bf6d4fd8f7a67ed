// Gates: side gates by the chosen side, the boost and actual-image rewards, the start gates, the
// track flip and the gates' picture show and tutorial variants.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/stage/actual_gate.h"
#include "game/stage/gate.h"
#include "game/stage/item.h"
#include "game/stage/pad.h"
#include "game/stage/start_gate.h"
#include "game/stage/tutorial_gate.h"
#include "tests/game/stage/stage_rig.h"

using namespace engine;
using namespace game;
using testing_support::StageOptions;
using testing_support::StageRig;

namespace {

// Becomes two flags on the gate: Boost sets isBoostReward, ActualImage sets isRealReward, and Side
// leaves both false.
enum class Kind { Side, Boost, ActualImage };

// The tests compare these by pointer, so a check passes only when the gate shows this very
// material and not one that merely has the same name.
struct GateLooks {
  MaterialPtr good = std::make_shared<Material>("Good");
  MaterialPtr bad = std::make_shared<Material>("Bad");
  MaterialPtr goodImg = std::make_shared<Material>("GoodImg");
  MaterialPtr badImg = std::make_shared<Material>("BadImg");
};

// A gate as the track builds it: label (0), picture show (1), picture (2), frame (3), the boost
// gate's two looks (4).
Gate* MakeGate(StageRig& rig, const GateLooks& looks, Kind kind, bool side, int value) {
  World::BuildScope scope(rig.world());
  GameObject* go = rig.Trigger("Gate", "Gate");
  Transform* t = &go->transform();
  // A marker text: a label that still reads "designed" shows that the gate did not write to it.
  // The picture's "DesignedPicture" material serves the same purpose.
  rig->CreateGameObject("Label", t)->AddComponent<TextMesh>()->text = "designed";
  rig->CreateGameObject("Show", t)->AddComponent<SpriteRenderer>();
  auto* picture = rig->CreateGameObject("Picture", t)->AddComponent<MeshRenderer>();
  auto* frame = rig->CreateGameObject("Frame", t)->AddComponent<MeshRenderer>();
  GameObject* boostLooks = rig->CreateGameObject("Looks", t);
  // The order matters to BoostLook, which reads child 0 as the angel look and child 1 as the devil
  // look. Neither is switched off here, so the choice between them is left to the gate.
  rig->CreateGameObject("AngelLook", &boostLooks->transform());
  rig->CreateGameObject("DevilLook", &boostLooks->transform());
  picture->set_sharedMaterial(std::make_shared<Material>("DesignedPicture"));

  auto* gate = go->AddComponent<Gate>();
  // Data, flags and materials are set inside the build scope, so the gate is complete before a
  // test steps the rig and reads its look.
  gate->gateData = std::make_shared<Gate_Data>(Gate_Data{side, value});
  gate->isBoostReward = kind == Kind::Boost;
  gate->isRealReward = kind == Kind::ActualImage;
  gate->gateModel = frame;
  gate->goodMaterial = looks.good;
  gate->badMaterial = looks.bad;
  gate->goodImgMaterial = looks.goodImg;
  gate->badImgMaterial = looks.badImg;
  return gate;
}

// The helpers below find the gate's parts by child index, so they depend on the order in which
// MakeGate creates them.
std::string Label(const Gate& gate) { return gate.transform().GetChild(0)->gameObject().GetComponent<TextMesh>()->text; }
MaterialPtr Frame(const Gate& gate) { return gate.gateModel->sharedMaterial(); }
MaterialPtr Picture(const Gate& gate) {
  return gate.transform().GetChild(2)->gameObject().GetComponent<MeshRenderer>()->sharedMaterial();
}
// Which of a boost gate's looks shows: "angel", "devil", or what else is active.
std::string BoostLook(const Gate& gate) {
  Transform* looks = gate.transform().GetChild(4);
  const bool angel = looks->GetChild(0)->gameObject().activeSelf();
  const bool devil = looks->GetChild(1)->gameObject().activeSelf();
  // The odd states have names of their own, so a failed check prints whether both looks were left
  // on or both were off.
  return angel && !devil ? "angel" : devil && !angel ? "devil" : angel ? "both" : "none";
}

// The tag can be chosen apart from the component because the track's side switch goes by tag in
// some places and by component in others.
Item* MakeItem(StageRig& rig, bool side, GameObject* parent = nullptr, const std::string& tag = "Item") {
  World::BuildScope scope(rig.world());
  GameObject* go = rig.Trigger("Item", tag, parent);
  rig->CreateGameObject("AngelLook", &go->transform());
  rig->CreateGameObject("DevilLook", &go->transform());
  auto* item = go->AddComponent<Item>();
  item->itemData = std::make_shared<Item_Basic>(Item_Basic{side, 8, 6});
  return item;
}

// A gate with a tutorial variant (child 0) and a normal one (child 1), both hidden as designed.
template <class Variants>
GameObject* VariantGate(StageRig& rig) {
  World::BuildScope scope(rig.world());
  GameObject* go = rig->CreateGameObject("Gate");
  // With both variants hidden, a visible one can only have been switched on by the gate component.
  rig->CreateGameObject("Tutorial", &go->transform())->SetActive(false);
  rig->CreateGameObject("Normal", &go->transform())->SetActive(false);
  go->AddComponent<Variants>();
  return go;
}

}  // namespace

// The chosen side decides the sign and the current value does not. The gate is worth 12 to the
// angel side: 20 + 12 = 32 and -3 + 12 = 9 when angel was chosen, 20 - 12 = 8 and -3 - 12 = -15
// when devil was.
TEST(Gate, ASideGateGivesItsValueToItsSideAndTakesItFromTheOtherWhereverTheCharacterStands) {
  const struct {
    bool chosen;
    int value;
    int expected;
  } cases[] = {
      {true, 20, 32},   // angel on the angel side
      {true, -3, 9},    // angel standing on the devil side
      {false, 20, 8},   // devil on the devil side
      {false, -3, -15}, // devil standing on the angel side
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "chosen " << c.chosen << ", value " << c.value);
    // A new rig for each case, so no value or contact carries over from the case before.
    StageRig rig;
    GateLooks looks;
    Gate* gate = MakeGate(rig, looks, Kind::Side, true, 12);
    rig.Step();
    EXPECT_EQ(Label(*gate), "12");
    EXPECT_EQ(Frame(*gate), looks.good);
    EXPECT_EQ(Picture(*gate), looks.goodImg);
    rig.SetSide(c.chosen, c.value);
    rig.Touch(gate->gameObject());
    EXPECT_EQ(rig.player->sideValue, c.expected);
    // The gate stays and acts at every contact.
    rig.Leave();
    rig.Touch(gate->gameObject());
    // The second contact moves the value by the same amount again. From 20 the first gives 32 and
    // the second 44, which is 2 * 32 - 20.
    EXPECT_EQ(rig.player->sideValue, 2 * c.expected - c.value);
    EXPECT_TRUE(gate->gameObject().activeSelf());
  }
}

TEST(Gate, AFlippedSideGateTakesTheOtherSidesLookAndRole) {
  StageRig rig;
  GateLooks looks;
  Gate* gate = MakeGate(rig, looks, Kind::Side, false, -5);
  rig.Step();
  EXPECT_EQ(Label(*gate), "-5");
  EXPECT_EQ(Frame(*gate), looks.bad);
  EXPECT_EQ(Picture(*gate), looks.badImg);

  // The flip changes the side and the materials but not the number, so the label still reads -5.
  gate->SwitchState();
  EXPECT_TRUE(gate->_side);
  EXPECT_EQ(Label(*gate), "-5");
  EXPECT_EQ(Frame(*gate), looks.good);
  EXPECT_EQ(Picture(*gate), looks.goodImg);
  rig.SetSide(true, 20);
  rig.Touch(gate->gameObject());
  // Tells the roles apart: as an angel gate it gives 20 - 5 = 15, while a gate still on the devil
  // side would take -5 away and leave 25.
  EXPECT_EQ(rig.player->sideValue, 15) << "now of the angel side: its -5 counts as given";
}

TEST(Gate, ABoostGateShowsMaxAndAfterAFlipTheChosenSidesLookWhateverItWasDesignedAs) {
  const struct {
    bool designed, chosen;
  } cases[] = {{true, false}, {false, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "designed " << c.designed << ", chosen " << c.chosen);
    StageRig rig;
    GateLooks looks;
    Gate* gate = MakeGate(rig, looks, Kind::Boost, c.designed, 30);
    rig.Step();
    EXPECT_EQ(Label(*gate), "MAX");
    EXPECT_EQ(BoostLook(*gate), c.designed ? "angel" : "devil");
    EXPECT_EQ(Frame(*gate), c.designed ? looks.good : looks.bad);

    rig.SetSide(c.chosen, 10);
    // The side has to be set before this call, because the flip of a boost gate takes its new side
    // from the character's choice.
    gate->SwitchState();
    EXPECT_EQ(gate->_side, c.chosen);
    EXPECT_EQ(Label(*gate), "MAX");
    EXPECT_EQ(BoostLook(*gate), c.chosen ? "angel" : "devil");
    EXPECT_EQ(Frame(*gate), c.chosen ? looks.good : looks.bad);
    EXPECT_EQ(Picture(*gate), c.chosen ? looks.goodImg : looks.badImg);
  }
}

TEST(Gate, ABoostGateRaisesTheCharacterToItsTopLevelOnceTheRewardedAdIsWatched) {
  StageRig rig({.stage = 3, .withAds = true});
  GateLooks looks;
  // The gate's own value is 0, so the jump to 100 below can come only from the reward.
  Gate* gate = MakeGate(rig, looks, Kind::Boost, true, 0);
  // The ad loads over several steps. Touching the gate before it is ready would not test the
  // rewarded path.
  ASSERT_TRUE(rig.StepUntil([&] { return rig.ads->IsRewardedAdLoaded(); }));
  rig.SetSide(false, 15);
  rig.Touch(gate->gameObject());
  EXPECT_TRUE(rig.ads->isADShowing);
  EXPECT_EQ(rig.player->sideValue, 15) << "nothing before the ad has paid";
  ASSERT_TRUE(rig.StepUntil([&] { return rig.player->sideLevel == Player::kTopLevel; }, 120));
  EXPECT_EQ(rig.player->sideValue, 100);
  // The gate is an angel one and the character chose devil: the reward lifts the level and leaves
  // the side as it was.
  EXPECT_FALSE(rig.player->currentSide);
}

TEST(Gate, WithoutAnAdManagerARewardGateWarnsAndGrantsNothing) {
  for (Kind kind : {Kind::Boost, Kind::ActualImage}) {
    // Not stage 0, where an actual-image gate grants its reward without an ad and this warning
    // would have no reason to appear.
    StageRig rig({.stage = 2});
    GateLooks looks;
    Gate* gate = MakeGate(rig, looks, kind, true, 0);
    rig.Step();
    rig.SetSide(true, 15);
    rig.Touch(gate->gameObject());
    // A second passes so that a late reward would show up in the checks below.
    rig.StepSeconds(1);
    EXPECT_TRUE(rig.w.log().Contains(LogLevel::Warning, "Gate: no advertisement manager; the reward is not offered"));
    EXPECT_EQ(rig.player->sideValue, 15);
    // SetSide sets the value without raising the level, so the level stays 0 even with 15 points.
    EXPECT_EQ(rig.player->sideLevel, 0);
  }
}

TEST(Gate, AnActualImageGateIsFreeOnTheFirstStageAndAsksForAnAdLater) {
  for (int stage : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "stage " << stage);
    StageRig rig({.stage = stage, .withAds = true});
    GateLooks looks;
    Gate* gate = MakeGate(rig, looks, Kind::ActualImage, true, 0);
    // Waited for on stage 0 as well. An ad is then ready to show, so its absence there proves that
    // the gate did not ask for one.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.ads->IsRewardedAdLoaded(); }));
    EXPECT_EQ(Label(*gate), "designed") << "an actual-image gate keeps its designed look";
    EXPECT_EQ(Picture(*gate)->name, "DesignedPicture");
    rig.SetSide(true, 25);
    rig.Touch(gate->gameObject());
    if (stage == 0) {
      EXPECT_EQ(rig.player->sideLevel, Player::kActualImageLevel);
      EXPECT_TRUE(rig.gm->isActualImage);
      EXPECT_FALSE(rig.ads->isADShowing);
      // The free reward is given directly and leaves no callback behind that a later ad could
      // trigger.
      EXPECT_FALSE(static_cast<bool>(ADMob::OnRewardAdComplete));
    } else {
      // At this point the ad has started but not paid, so the character has 25 points and no new
      // level.
      EXPECT_EQ(rig.player->sideLevel, 0);
      EXPECT_TRUE(rig.ads->isADShowing);
      ASSERT_TRUE(rig.StepUntil([&] { return rig.gm->isActualImage; }, 120));
      EXPECT_EQ(rig.player->sideLevel, Player::kActualImageLevel);
    }
    // Checked for both stages: the free path and the ad path end at the same value, 100 in place
    // of 25.
    EXPECT_EQ(rig.player->sideValue, 100);

    // A flip of the track leaves its designed look alone as well.
    gate->SwitchState();
    EXPECT_EQ(Label(*gate), "designed");
    EXPECT_EQ(Picture(*gate)->name, "DesignedPicture");
  }
}

TEST(Gate, AnAdThatCompletesAfterItsGateOrTheCharacterIsGoneGrantsNothingAndCrashesNothing) {
  // The reward needs both the gate and the character, so each is removed in turn while the ad is
  // on screen.
  for (bool gateGoes : {true, false}) {
    SCOPED_TRACE(gateGoes ? "gate destroyed" : "character destroyed");
    StageRig rig({.stage = 1, .withAds = true});
    GateLooks looks;
    Gate* gate = MakeGate(rig, looks, Kind::Boost, true, 0);
    ASSERT_TRUE(rig.StepUntil([&] { return rig.ads->IsRewardedAdLoaded(); }));
    rig.SetSide(true, 15);
    rig.Touch(gate->gameObject());
    ASSERT_TRUE(rig.ads->isADShowing);
    // A handle that turns false when its object is destroyed, so the character can be asked about
    // after the Destroy below.
    Ref<Player> character = rig.player;
    rig->Destroy(gateGoes ? &gate->gameObject() : &rig.player->gameObject());
    ASSERT_TRUE(rig.StepUntil([&] { return rig.w.log().Contains("Rewarded ad full screen content closed."); }, 120));
    // Some more time after the ad has closed, for a reward that arrives later than the closing
    // message.
    rig.StepSeconds(0.5);
    // Without this check the unchanged values below would prove little, since they would also hold
    // if the reward had not come at all.
    EXPECT_FALSE(static_cast<bool>(ADMob::OnRewardAdComplete)) << "the reward came and emptied the slot";
    if (gateGoes) {
      ASSERT_TRUE(character);
      EXPECT_EQ(character->sideValue, 15);
      EXPECT_EQ(character->sideLevel, 0);
    } else {
      EXPECT_FALSE(character);
    }
  }
}

// The track has to end up on the side the runner chose. It flips when startSide differs from
// basicSide and stays as it is when they agree.
TEST(StartGate, TheFirstStartGateChoosesTheSideFlipsAnOtherSidedTrackAndSetsTheSky) {
  const struct {
    bool startSide, basicSide, flips;
  } cases[] = {{false, true, true}, {true, true, false}, {true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.startSide << ", basic " << c.basicSide);
    StageRig rig({.stage = 2, .basicSide = c.basicSide});
    GateLooks looks;
    // The gate and the item start on the track's basic side and serve as probes: their sides show
    // whether the track was flipped.
    Gate* sideGate = MakeGate(rig, looks, Kind::Side, c.basicSide, 12);
    Item* item = MakeItem(rig, c.basicSide);
    StartGate* chosen = nullptr;
    StartGate* other = nullptr;
    {
      World::BuildScope scope(rig.world());
      chosen = rig.Trigger("ChosenStart")->AddComponent<StartGate>();
      chosen->startSide = c.startSide;
      other = rig.Trigger("OtherStart")->AddComponent<StartGate>();
      // The other gate offers the opposite side, so if its touch had an effect, the side, the sky
      // and the track would all change visibly.
      other->startSide = !c.startSide;
    }
    rig.Step();

    rig.Touch(chosen->gameObject());
    Player& p = *rig.player;
    EXPECT_TRUE(p.isSideSelected);
    EXPECT_EQ(p.choicedSide, c.startSide);
    EXPECT_EQ(p.currentSide, c.startSide);
    EXPECT_EQ(p.sideValue, 10);
    EXPECT_EQ(p.sideLevel, 1);
    // The first 10 passes the first threshold: one evolution effect, and no other.
    EXPECT_EQ(p.evolutionCount(), 1);
    // In both outcomes this equals the chosen side. An angel track with a devil start is flipped
    // to devil, and an angel track with an angel start is left alone.
    EXPECT_EQ(sideGate->_side, c.flips ? !c.basicSide : c.basicSide);
    EXPECT_EQ(item->current_State, c.flips ? !c.basicSide : c.basicSide);
    EXPECT_EQ(RenderSettings::Of(rig.world()).skybox, c.startSide ? rig.angelSky : rig.devilSky);
    EXPECT_EQ(rig.haptics->Count(platform::HapticImpact::Medium), 1u);

    rig.Leave();
    // The side is already selected, so this touch must change nothing: no second 10 points, no
    // flip back, no new sky and no further haptic.
    rig.Touch(other->gameObject());
    EXPECT_EQ(p.choicedSide, c.startSide);
    EXPECT_EQ(p.sideValue, 10);
    EXPECT_EQ(sideGate->_side, c.flips ? !c.basicSide : c.basicSide);
    EXPECT_EQ(RenderSettings::Of(rig.world()).skybox, c.startSide ? rig.angelSky : rig.devilSky);
    EXPECT_EQ(rig.haptics->Count(platform::HapticImpact::Medium), 1u);
    EXPECT_EQ(p.evolutionCount(), 1);
  }
}

TEST(TrackSideSwitch, FlipsGatesItemsAndTheContentsOfItemAndPadSetsAndNothingElse) {
  StageRig rig;
  GateLooks looks;
  Gate* gate = MakeGate(rig, looks, Kind::Side, true, 12);
  Item* item = MakeItem(rig, true);
  // Lies directly on the track without the item tag, so the switch has to pass it by and it keeps
  // the angel side.
  Item* untaggedItem = MakeItem(rig, true, nullptr, "Untagged");
  GameObject* itemSet = rig->CreateGameObject("ItemSet", &rig.trackObjects->transform());
  itemSet->set_tag("ItemSet");
  Item* inSet = MakeItem(rig, true, itemSet, "Untagged");  // an item set's items are flipped whatever their tag
  GameObject* padSet = rig->CreateGameObject("PadSet", &rig.trackObjects->transform());
  padSet->set_tag("PadSet");
  // Inside a pad set the tag does count. This item starts on the devil side and must turn to
  // angel.
  Item* setItem = MakeItem(rig, false, padSet, "Item");
  // The counterpart: it has the item component but the wrong tag for one, so it keeps the devil
  // side.
  Item* strayInPadSet = MakeItem(rig, false, padSet, "Gate");
  Pad* pad = nullptr;
  {
    World::BuildScope scope(rig.world());
    GameObject* padObject = rig.Trigger("Pad", "Pad", padSet);
    rig->CreateGameObject("AngelLook", &padObject->transform());
    rig->CreateGameObject("DevilLook", &padObject->transform());
    pad = padObject->AddComponent<Pad>();
    pad->padData = std::make_shared<Pad_Data>(Pad_Data{false, 5, 5});
  }
  rig.Step();

  // One call flips the whole track. The objects start on different sides, so a switch that forced
  // one side everywhere would fail the checks as surely as one that did nothing.
  rig.factory->SwitchSide();
  EXPECT_FALSE(gate->_side);
  EXPECT_FALSE(item->current_State);
  EXPECT_TRUE(untaggedItem->current_State);
  EXPECT_FALSE(inSet->current_State);
  EXPECT_TRUE(setItem->current_State);
  EXPECT_FALSE(strayInPadSet->current_State);
  EXPECT_TRUE(pad->current_State);
  // The visible look has to follow the state: after the turn to angel, child 0 is on and child 1
  // off.
  EXPECT_TRUE(pad->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(pad->transform().GetChild(1)->gameObject().activeSelf());
}

TEST(ActualGate, ShowsItsPicturesInTurnEveryIntervalOnASpriteOrAMeshDisplay) {
  for (bool sprite : {true, false}) {
    SCOPED_TRACE(sprite ? "sprite display" : "mesh display");
    StageRig rig;
    std::vector<SpritePtr> pictures;
    for (int i = 0; i < 3; ++i)
      pictures.push_back(Sprite::Create(std::make_shared<Texture2D>(2, 2, "Picture" + std::to_string(i))));
    GameObject* go = nullptr;
    {
      World::BuildScope scope(rig.world());
      go = rig->CreateGameObject("ActualImageGate");
      // The show's display is child 1, so something has to take index 0.
      rig->CreateGameObject("Label", &go->transform());
      GameObject* display = rig->CreateGameObject("Show", &go->transform());
      if (sprite) display->AddComponent<SpriteRenderer>();
      else display->AddComponent<MeshRenderer>();
      auto* show = go->AddComponent<ActualGate>();
      show->actualImages = pictures;
      show->changeImageTime = 0.5f;
    }
    GameObject& display = go->transform().GetChild(1)->gameObject();
    auto shown = [&]() -> std::string {
      if (sprite) {
        const SpritePtr& s = display.GetComponent<SpriteRenderer>()->sprite;
        return s ? s->texture->name() : "";
      }
      auto* mesh = display.GetComponent<MeshRenderer>();
      // A mesh without a material of its own has not been given a picture yet and reads as an
      // empty name, the same answer as a sprite display with no sprite.
      return mesh->HasOwnMaterial() && mesh->material()->mainTexture ? mesh->material()->mainTexture->name() : "";
    };
    std::vector<std::pair<std::string, double>> changes;
    std::string last = shown();
    EXPECT_EQ(last, "");
    // Changes are due at 0.5, 1.0, 1.5 and 2.0 seconds. Stopping at 2.2 takes in the fourth, which
    // wraps from Picture2 to Picture0, and ends before a fifth at 2.5.
    while (rig->time.fixedTime() < 2.2f) {
      rig.Step();
      // Records a picture only when it differs from the one before, with the time of the change,
      // so the list holds changes and not steps.
      if (std::string now = shown(); now != last) {
        changes.emplace_back(now, rig->time.fixedTime());
        last = now;
      }
    }
    ASSERT_EQ(changes.size(), 4u);
    const char* expected[] = {"Picture0", "Picture1", "Picture2", "Picture0"};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(changes[i].first, expected[i]);
      // The small tolerance is there because a change lands on a step of the fixed clock and not
      // exactly on the interval.
      EXPECT_NEAR(changes[i].second, 0.5 * static_cast<double>(i + 1), 0.021);
    }
  }
}

TEST(ActualGate, NoPicturesOrANegativeIndexNeverBreakTheShow) {
  StageRig rig;
  ActualGate* empty = nullptr;
  ActualGate* negative = nullptr;
  {
    World::BuildScope scope(rig.world());
    // Looping over the addresses of the two pointers builds two equal gates; only the second is
    // then given pictures and an index.
    for (ActualGate** show : {&empty, &negative}) {
      GameObject* go = rig->CreateGameObject("ActualImageGate");
      rig->CreateGameObject("Label", &go->transform());
      rig->CreateGameObject("Show", &go->transform())->AddComponent<SpriteRenderer>();
      *show = go->AddComponent<ActualGate>();
      (*show)->changeImageTime = 0.1f;
    }
    // The sprites need no texture because the check goes by their names.
    negative->actualImages = {Sprite::Create(nullptr, "A"), Sprite::Create(nullptr, "B"), Sprite::Create(nullptr, "C")};
    negative->index = -1;
  }
  // Lies between the first change at 0.1 seconds and the second at 0.2, so the picture read below
  // is the first one shown.
  rig.StepSeconds(0.15);
  EXPECT_TRUE(rig.w.log().Contains(LogLevel::Warning, "ActualGate \"ActualImageGate\": no pictures to show"));
  const SpritePtr& first = negative->transform().GetChild(1)->gameObject().GetComponent<SpriteRenderer>()->sprite;
  ASSERT_NE(first, nullptr);
  // Counted back from the end: with three pictures -1 becomes 2, the position of "C".
  EXPECT_EQ(first->name, "C") << "index -1 is the last picture";
}

TEST(TutorialGate, ShowsTheTutorialVariantOnTheFirstStagesByKind) {
  const struct {
    int stage;
    // The numbers are child indices: 0 is the tutorial variant, 1 the normal one. TutorialGate
    // shows its tutorial on stage 0 alone, ActualTutorialGate on stages 0 and 1.
    int tutorialShows, actualTutorialShows;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 1}, {5, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage);
    StageRig rig({.stage = c.stage});
    auto active = [](GameObject* go) {
      const bool tutorial = go->transform().GetChild(0)->gameObject().activeSelf();
      const bool normal = go->transform().GetChild(1)->gameObject().activeSelf();
      // Gives -1 when both variants or neither are active, which matches no expected value and so
      // fails the check.
      return tutorial && !normal ? 0 : normal && !tutorial ? 1 : -1;
    };
    // No step comes between building and reading, so the variant must already be chosen when
    // VariantGate returns.
    EXPECT_EQ(active(VariantGate<TutorialGate>(rig)), c.tutorialShows);
    EXPECT_EQ(active(VariantGate<ActualTutorialGate>(rig)), c.actualTutorialShows);
  }
}
