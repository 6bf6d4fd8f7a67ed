// Items, pads, gems, traps, trap buttons and jump ramps against the character.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/stage/gem.h"
#include "game/stage/item.h"
#include "game/stage/jump.h"
#include "game/stage/pad.h"
#include "game/stage/trap.h"
#include "game/stage/trap_btn.h"
#include "tests/game/stage/stage_rig.h"

using namespace engine;
using namespace game;
using testing_support::StageRig;

namespace {

// Both side looks of an item or pad: "angel", "devil", or "none"/"both".
std::string Look(const GameObject& go) {
  // Child 0 has to be the angel look and child 1 the devil look, the order in which MakeItem and
  // MakePad create them. activeSelf reads the object's own flag, so a look still counts as shown
  // after its item has been hidden.
  const bool angel = go.transform().GetChild(0)->gameObject().activeSelf();
  const bool devil = go.transform().GetChild(1)->gameObject().activeSelf();
  // The first two tests settle the cases with a single look; what remains is both or neither, and
  // the angel flag alone tells those apart.
  return angel && !devil ? "angel" : devil && !angel ? "devil" : angel ? "both" : "none";
}

// The data is assigned after AddComponent but still inside the build scope, so the item is
// complete by the time the scope closes. Both looks start active here; the item itself has to pick
// one, which the tests read back through Look.
Item* MakeItem(StageRig& rig, bool side, int pos, int neg) {
  World::BuildScope scope(rig.world());
  GameObject* go = rig.Trigger("Item", "Item");
  rig->CreateGameObject("AngelLook", &go->transform());
  rig->CreateGameObject("DevilLook", &go->transform());
  auto* item = go->AddComponent<Item>();
  item->itemData = std::make_shared<Item_Basic>(Item_Basic{side, pos, neg});
  return item;
}

// The 3 and 7 differ from the 5 a tick that the pad tests expect, so a tick taken from the pad's
// data would show up as a wrong sum. The devil look starts hidden whatever the side, which suits
// the angel pad of the flip test.
Pad* MakePad(StageRig& rig, bool side) {
  World::BuildScope scope(rig.world());
  GameObject* go = rig.Trigger("Pad", "Pad");
  rig->CreateGameObject("AngelLook", &go->transform());
  rig->CreateGameObject("DevilLook", &go->transform())->SetActive(false);
  auto* pad = go->AddComponent<Pad>();
  pad->padData = std::make_shared<Pad_Data>(Pad_Data{side, 3, 7});
  return pad;
}

// For components that need no tag, data or children of their own. The parent matters to the ramp
// tests, where the trigger hangs below the object that carries the ramp's animator.
template <class T>
T* MakeOnTrigger(StageRig& rig, const char* name, GameObject* parent = nullptr) {
  World::BuildScope scope(rig.world());
  return rig.Trigger(name, "Untagged", parent)->AddComponent<T>();
}

// A gem as the track carries it: its display is child 0 of its child 0.
Gem* MakeGem(StageRig& rig) {
  World::BuildScope scope(rig.world());
  GameObject* go = rig.Trigger("Gem");
  GameObject* model = rig->CreateGameObject("Model", &go->transform());
  rig->CreateGameObject("Display", &model->transform())->AddComponent<MeshRenderer>();
  return go->AddComponent<Gem>();
}

// Follows the same child path that MakeGem builds. It has to be called while the gem still exists,
// as the renderer goes with it.
MeshRenderer* GemDisplay(Gem& gem) {
  return gem.transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<MeshRenderer>();
}

}  // namespace

// The item is made for the angel side with 8 to give and 6 to take. It gives when its current
// state equals the chosen side: flipped with devil chosen is false against false, so 20 becomes
// 28, while flipped with angel chosen ends at 14.
TEST(Item, GivesItsPositiveValueToItsSideTakesItsNegativeFromTheOtherAndReversesAfterAFlip) {
  const struct {
    bool flipped, chosen;
    int gain;
    const char* look;
  } cases[] = {
      {false, true, 8, "angel"},
      {false, false, -6, "angel"},
      {true, true, -6, "devil"},
      {true, false, 8, "devil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flipped " << c.flipped << ", chosen " << c.chosen);
    StageRig rig;
    Item* item = MakeItem(rig, true, 8, 6);
    EXPECT_TRUE(item->current_State);
    // The flip comes before any step or contact, so the look and the state must change at once and
    // not at the next update.
    if (c.flipped) item->SwitchState();
    EXPECT_EQ(item->current_State, !c.flipped);
    EXPECT_EQ(Look(item->gameObject()), c.look);
    rig.Step();
    rig.SetSide(c.chosen, 20);
    rig.Touch(item->gameObject());
    EXPECT_EQ(rig.player->sideValue, 20 + c.gain);
    EXPECT_FALSE(item->gameObject().activeSelf()) << "used once, then hidden";
    EXPECT_EQ(rig.haptics->Count(platform::HapticImpact::Light), 1u);
    // Leaving first makes the second Touch a new contact. The value must not move again, since the
    // item is already hidden.
    rig.Leave();
    rig.Touch(item->gameObject());
    EXPECT_EQ(rig.player->sideValue, 20 + c.gain);
  }
}

// This item has no look children either, so both the contact and SwitchState have to cope without
// data and without looks.
TEST(Item, AnItemWithoutDataWarnsAndGivesNothing) {
  StageRig rig;
  Item* item = nullptr;
  {
    // The inner block closes the build scope before the log is read, so the warning is expected
    // from the item's start-up and not from the later contact.
    World::BuildScope scope(rig.world());
    GameObject* go = rig.Trigger("Bare", "Item");
    item = go->AddComponent<Item>();
  }
  EXPECT_TRUE(rig.w.log().Contains(LogLevel::Warning, "Item \"Bare\": no item data; it gives nothing"));
  rig.SetSide(true, 20);
  rig.Touch(item->gameObject());
  item->SwitchState();
  EXPECT_EQ(rig.player->sideValue, 20);
}

// The pad matches when its side equals the side the character stands on, which is the chosen side
// for a positive value and the other one for a negative value. Devil chosen with -3 therefore
// stands on the angel side, and the angel pad gives.
TEST(Pad, TicksFiveEverySecondByTheSideTheCharacterStoodOnWhenItSteppedOn) {
  const struct {
    bool padSide, chosen;
    int value;
    int tick;
  } cases[] = {
      {true, true, 20, 5},
      {false, true, 20, -5},
      {false, true, -3, 5},  // chose angel, stands on the devil side: the devil pad matches
      {true, false, -3, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pad " << c.padSide << ", chosen " << c.chosen << ", value " << c.value);
    StageRig rig;
    Pad* pad = MakePad(rig, c.padSide);
    rig.Step();
    rig.SetSide(c.chosen, c.value);
    rig.Touch(pad->gameObject());
    EXPECT_TRUE(rig.player->isOnPad);
    EXPECT_EQ(rig.player->padSide, c.padSide);
    // The first tick at the first step on the pad, then one a second: three in 2.5 s, even where
    // the ticks carry the character across zero (the match was decided on entry).
    rig.StepSeconds(2.5);
    // Ticks fall at about 0, 1 and 2 seconds. From -3 the value runs 2, 7, 12: it crosses zero at
    // the first tick and yet keeps rising, because the match is not worked out again.
    EXPECT_EQ(rig.player->sideValue, c.value + 3 * c.tick);
    rig.Leave();
    EXPECT_FALSE(rig.player->isOnPad);
    rig.StepSeconds(2);
    EXPECT_EQ(rig.player->sideValue, c.value + 3 * c.tick);
  }
}

TEST(Pad, ALostRunOnAPadIsOneGameOverHoweverLongTheCharacterStandsThere) {
  StageRig rig;
  Pad* pad = MakePad(rig, true);
  rig.Step();
  // Chose angel and stands deep on the devil side: the angel pad takes 5 a second, and the third
  // tick overflows the devil side's top level (60 to reach it, 40 in it).
  rig.SetSide(true, -85);
  rig.Touch(pad->gameObject());
  ASSERT_TRUE(rig.player->isOnPad);
  // Ten seconds leave room for many more ticks after the fatal one: -90, -95, -100 takes three.
  // The value is therefore checked as a bound, while the count of lost runs must be exactly one.
  rig.StepSeconds(10);
  EXPECT_LE(rig.player->sideValue, -100);
  EXPECT_EQ(rig.player->gameOverCount(), 1);
  EXPECT_EQ(rig.haptics->total(), 1u) << "one haptic, not one a second";
}

// Contact is kept as a single state on the player, not as a count of pads. Entering the second pad
// leaves that state alone, but leaving it clears the state even though the first pad is still
// underfoot.
TEST(Pad, ASecondPadWhileOnTheFirstChangesNothingAndLeavingEitherEndsTheTicking) {
  StageRig rig;
  Pad* first = MakePad(rig, true);
  Pad* second = MakePad(rig, false);
  // Overlapping: a spot inside both.
  second->transform().set_position(first->transform().position() + Vector3{0.9f, 0, 0});
  rig.Step();
  rig.SetSide(true, 20);
  rig.Touch(first->gameObject());
  // Both pads are built at the same spot and the second is shifted by 0.9, so 0.45 is the midpoint
  // between their centres and lies inside both.
  rig.MoveCharacter(first->transform().position() + Vector3{0.45f, 0, 0});
  EXPECT_TRUE(rig.player->isPadCurrect) << "the second pad did not take over";
  EXPECT_TRUE(rig.player->padSide);
  rig.StepSeconds(1.2);
  // Two ticks of 5 fit into 1.2 seconds, the first at once and the next after one second, so 20
  // becomes 30.
  EXPECT_EQ(rig.player->sideValue, 30);

  rig.MoveCharacter(first->transform().position() - Vector3{0.45f, 0, 0});  // off the second, still on the first
  EXPECT_FALSE(rig.player->isOnPad);
  rig.StepSeconds(2);
  EXPECT_EQ(rig.player->sideValue, 30);
}

TEST(Pad, APadTakenAwayUnderTheCharacterEndsTheTicking) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    StageRig rig;
    Pad* pad = MakePad(rig, true);
    rig.Step();
    rig.SetSide(true, 20);
    rig.Touch(pad->gameObject());
    ASSERT_TRUE(rig.player->isOnPad);
    // In both cases the character never moves off the pad, so the pad's own removal has to end the
    // contact.
    if (destroy) rig->Destroy(&pad->gameObject());
    else pad->gameObject().SetActive(false);
    rig.StepSeconds(2);
    EXPECT_FALSE(rig.player->isOnPad);
    // One tick of 5 on top of 20. A pad that went on ticking would have passed 25 within the two
    // seconds.
    EXPECT_EQ(rig.player->sideValue, 25);
  }
}

TEST(Pad, AFlipShowsTheOtherSidesLook) {
  StageRig rig;
  Pad* pad = MakePad(rig, true);
  EXPECT_TRUE(pad->current_State);
  pad->SwitchState();
  EXPECT_FALSE(pad->current_State);
  EXPECT_EQ(Look(pad->gameObject()), "devil");
  pad->SwitchState();
  EXPECT_EQ(Look(pad->gameObject()), "angel");
}

// The flag and the particles have different lifetimes: the flag is down after 0.1 seconds, the
// particles go off at one second (0.1 + 0.9). The second round shows that a finished effect can
// start afresh.
TEST(Trap, PlaysTheBadEffectForASecondOfRealTimeAtEveryContact) {
  StageRig rig;
  auto* trap = MakeOnTrigger<Trap>(rig, "Trap");
  rig.Step();
  for (int contact = 0; contact < 2; ++contact) {
    rig.Touch(trap->gameObject());
    EXPECT_TRUE(rig.Flag("Evolution"));
    EXPECT_TRUE(rig.badParticle->gameObject().activeSelf());
    EXPECT_TRUE(rig.badParticle->isPlaying());
    // The character leaves at once, so the effect has to run to its end without the contact being
    // held.
    rig.Leave();
    rig.StepSeconds(0.1);
    EXPECT_FALSE(rig.Flag("Evolution"));
    EXPECT_TRUE(rig.badParticle->gameObject().activeSelf());
    rig.StepSeconds(0.9);
    EXPECT_FALSE(rig.badParticle->gameObject().activeSelf());
    EXPECT_TRUE(trap->gameObject().activeSelf()) << "the trap stays";
  }
}

TEST(TrapBtn, TouchedFirstItHidesItsTrapAndItselfSoTheTrapNeverActs) {
  StageRig rig;
  auto* trap = MakeOnTrigger<Trap>(rig, "Trap");
  auto* button = MakeOnTrigger<TrapBtn>(rig, "Button");
  button->Trap = &trap->gameObject();
  rig.Step();
  rig.Touch(button->gameObject());
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_FALSE(trap->gameObject().activeSelf());
  rig.Touch(trap->gameObject());
  // Kept shorter than the tenth of a second for which a trap raises the flag. After a longer wait
  // the flag would be down again and the check would pass even if the trap had acted.
  rig.StepSeconds(0.05);
  EXPECT_FALSE(rig.Flag("Evolution"));
  EXPECT_FALSE(rig.badParticle->gameObject().activeSelf());
}

TEST(Gem, VanishesPlaysTheGoodEffectAndIsDestroyedAfterASecondOfRealTimeEvenWhenTimeStands) {
  StageRig rig;
  Gem* gem = MakeGem(rig);
  rig.Step();
  rig.Touch(gem->gameObject());
  // The Ref turns false once the gem is destroyed, so it can be tested later where the raw pointer
  // could not be used.
  Ref<Gem> ref = gem;
  EXPECT_FALSE(GemDisplay(*gem)->enabled());
  EXPECT_TRUE(rig.Flag("Evolution"));
  EXPECT_TRUE(rig.goodParticle->gameObject().activeSelf());

  rig->time.set_timeScale(0);
  rig.StepSeconds(0.1);
  EXPECT_FALSE(rig.Flag("Evolution"));
  ASSERT_TRUE(ref);
  // The steps add up to 0.95 seconds here and 1.05 after the next one, which brackets the
  // one-second end of the effect.
  rig.StepSeconds(0.85);
  EXPECT_TRUE(ref) << "not before the second is up";
  EXPECT_TRUE(rig.goodParticle->gameObject().activeSelf());
  rig.StepSeconds(0.1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(rig.goodParticle->gameObject().activeSelf());
}

TEST(Gem, AnEffectCutShortSwitchesOffWhatItStartedAndAnUnloadMidEffectIsQuiet) {
  // The gem destroyed (a rebuilt track) and a trap disarmed while their effects run.
  {
    StageRig rig;
    Gem* gem = MakeGem(rig);
    rig.Step();
    rig.Touch(gem->gameObject());
    ASSERT_TRUE(rig.Flag("Evolution"));
    rig->Destroy(&gem->gameObject());
    // Destroying is followed by a step before the check, whereas the trap below is switched off
    // and must have cleaned up immediately, with no step between.
    rig.Step();
    EXPECT_FALSE(rig.Flag("Evolution"));
    EXPECT_FALSE(rig.goodParticle->gameObject().activeSelf());
  }
  {
    StageRig rig;
    auto* trap = MakeOnTrigger<Trap>(rig, "Trap");
    rig.Step();
    rig.Touch(trap->gameObject());
    rig.StepSeconds(0.2);
    ASSERT_TRUE(rig.badParticle->gameObject().activeSelf());
    trap->gameObject().SetActive(false);
    EXPECT_FALSE(rig.badParticle->gameObject().activeSelf());
  }
  // The whole scene goes while a gem, a trap and a ramp are mid-effect.
  {
    StageRig rig;
    Gem* gem = MakeGem(rig);
    auto* trap = MakeOnTrigger<Trap>(rig, "Trap");
    GameObject* ramp = rig->CreateGameObject("Ramp");
    auto* jump = MakeOnTrigger<Jump>(rig, "Jump", ramp);
    // The next scene holds nothing but a ground object, so there is no player, particle system or
    // trigger left for an unfinished effect to find.
    rig->sceneManager.Register({"Next", 1, [](World& world) { world.CreateGameObject("Ground"); }, {}});
    rig.Step();
    rig.Touch(gem->gameObject());
    rig.Touch(trap->gameObject());
    rig.Touch(jump->gameObject());
    rig->sceneManager.LoadScene("Next");
    // Longer than the one-second effects, so anything still waiting from the old scene would have
    // come due by now.
    rig.StepSeconds(1.5);
    EXPECT_EQ(Player::Instance(), nullptr);
    EXPECT_NE(rig->Find("Ground"), nullptr);
  }
}

TEST(Jump, RaisesTheJumpFlagOnTheCharacterAndTheRampsParentForATenthOfASecond) {
  StageRig rig;
  auto controller = std::make_shared<AnimatorController>("Ramp");
  // The ramp's controller has to declare the Jump flag itself; the character has a controller of
  // its own with a flag of the same name.
  controller->AddBool("Jump").AddState("Idle");
  GameObject* ramp = rig->CreateGameObject("Ramp");
  auto* rampAnimator = ramp->AddComponent<Animator>();
  rampAnimator->set_controller(controller);
  auto* jump = MakeOnTrigger<Jump>(rig, "Jump", ramp);
  rig.Step();
  rig.Touch(jump->gameObject());
  EXPECT_TRUE(rig.Flag("Jump"));
  EXPECT_TRUE(rampAnimator->GetBool("Jump"));
  // With the game clock stopped, the flags can fall only if the tenth of a second is counted in
  // real time.
  rig->time.set_timeScale(0);
  rig.StepSeconds(0.1);
  EXPECT_FALSE(rig.Flag("Jump"));
  EXPECT_FALSE(rampAnimator->GetBool("Jump"));
}
