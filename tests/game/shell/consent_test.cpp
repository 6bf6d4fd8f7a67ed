// The consent flow on the local consent module: required -> form -> continuation; not required ->
// continuation at once; offline -> nothing; errors in the log and the popup; the two buttons.
#include "game/shell/gdpr.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/shell/named_operations.h"
#include "tests/game/shell/shell_rig.h"

namespace game {
namespace {

using shell_test::ShellRig;

// The continuation the scene names.
class Continuation : public engine::Behaviour {
 public:
  // Counted rather than kept as a flag, so a test can tell one call from two.
  int calls = 0;
  void Go() { ++calls; }
};

// The registration runs during static initialisation, before a test body starts, so the string
// "Go" in selectedMethodName can be resolved to Continuation::Go when the flow ends.
const bool kRegistered = [] {
  NamedOperations::Register<Continuation>("Go", &Continuation::Go);
  return true;
}();

// Raw pointers to objects that live in the rig's world, so the struct must not be used after the
// rig is gone.
struct ConsentScene {
  GDPR* gdpr;
  Continuation* next;
  engine::GameObject* popup;
  engine::Text* popupText;
  engine::Button* update;
  engine::Button* reset;
};

ConsentScene Build(ShellRig& rig, const char* method = "Go") {
  (void)kRegistered;
  // The scope stays open until the return, so creating the objects and filling in GDPR's
  // references below count as one build step, with no frame in between.
  engine::World::BuildScope scope(rig.world());
  ConsentScene s{};
  s.popup = rig->CreateGameObject("Popup");
  s.popupText = rig->CreateGameObject("PopupText", &s.popup->transform())->AddComponent<engine::Text>();
  s.update = rig->CreateGameObject("Update")->AddComponent<engine::Button>();
  s.reset = rig->CreateGameObject("Reset")->AddComponent<engine::Button>();
  s.next = rig->CreateGameObject("Next")->AddComponent<Continuation>();
  s.gdpr = rig->CreateGameObject("GDPR")->AddComponent<GDPR>();
  s.gdpr->ErrorPopup = s.popup;
  s.gdpr->ErrorText = s.popupText;
  s.gdpr->UpdateConsentButton = s.update;
  s.gdpr->ResetConsentButton = s.reset;
  s.gdpr->targetScript = s.next;
  s.gdpr->selectedMethodName = method;
  return s;
}

// Sets just the region and offline switches. The rig's constructor then overrides the service
// mode, data folder and ad latency, so setting those here would have no effect.
platform::LocalServiceOptions Options(bool inRegion, bool offline = false) {
  platform::LocalServiceOptions o;
  o.consent.inConsentRegion = inRegion;
  o.offline = offline;
  return o;
}

TEST(ConsentTest, ARequiredFormIsShownAndItsAnswerLeadsToTheContinuation) {
  ShellRig rig(Options(true));
  // A presenter holds the form up, as the window does, until the player answers.
  rig.devices->local.consent->SetPresenterAttached(true);
  ConsentScene s = Build(rig);
  // The limit is in frames, about two seconds at 60 frames per second. The condition is tested
  // before the first step and again after the last one.
  ASSERT_TRUE(rig.StepUntil([&] { return rig.devices->local.consent->ShownForm().has_value(); }, 120));
  EXPECT_TRUE(rig.w.log().Contains("Google Mobile Ads gathering consent."));
  EXPECT_TRUE(rig.w.log().Contains("Gathering consent."));
  rig.StepSeconds(1);  // the form waits for the player
  EXPECT_TRUE(s.gdpr->IsGatheringConsent());
  EXPECT_EQ(s.next->calls, 0);
  EXPECT_FALSE(s.popup->activeSelf());

  // The assertion also requires that there was a form to answer; a refused answer would make the
  // wait below meaningless.
  ASSERT_TRUE(rig.devices->local.consent->AnswerForm(platform::ConsentAnswer::Accept));
  ASSERT_TRUE(rig.StepUntil([&] { return s.next->calls > 0; }, 60));
  // The wait ended on the first frame with a call, so exactly 1 rules out a second call within
  // that same frame.
  EXPECT_EQ(s.next->calls, 1);
  EXPECT_TRUE(rig.w.log().Contains("Consent Status: Obtained"));
  EXPECT_FALSE(s.gdpr->IsGatheringConsent());
  EXPECT_TRUE(s.gdpr->CanRequestAds());
  // In a consent region the player keeps a way back to the form.
  EXPECT_TRUE(s.update->interactable());
  EXPECT_FALSE(s.popup->activeSelf());
}

TEST(ConsentTest, NoFormWhenNoneIsRequiredAndTheContinuationComesAtOnce) {
  ShellRig rig(Options(false));
  // With a presenter attached, a form shown by mistake would stay up and be seen by the ShownForm
  // check below.
  rig.devices->local.consent->SetPresenterAttached(true);
  ConsentScene s = Build(rig);
  ASSERT_TRUE(rig.StepUntil([&] { return s.next->calls > 0; }, 60));
  EXPECT_FALSE(rig.devices->local.consent->ShownForm());
  EXPECT_TRUE(rig.w.log().Contains("Consent Status: NotRequired"));
  EXPECT_FALSE(s.update->interactable());
}

TEST(ConsentTest, OfflineAtStartAsksNothingLogsNothingAndCallsNothing) {
  // The region is one that requires a form, so the silence checked below comes from being offline
  // and not from consent being unnecessary.
  ShellRig rig(Options(true, true));
  ConsentScene s = Build(rig);
  rig.StepSeconds(2);
  // This fragment occurs in both opening lines of the flow, "Google Mobile Ads gathering consent."
  // and "Gathering consent.", so one check covers them.
  EXPECT_FALSE(rig.w.log().ContainsFragment("consent"));
  EXPECT_FALSE(s.gdpr->IsGatheringConsent());
  EXPECT_EQ(s.next->calls, 0);
  EXPECT_FALSE(rig.devices->local.consent->ShownForm());
}

TEST(ConsentTest, ErrorsGoToTheLogAndThePopupAndAFailedFormStillContinuesWhenAdsMayBeAsked) {
  struct Case {
    const char* name;
    bool updateFails;
    bool formFails;
    bool continues;
  };
  for (const Case& c : {Case{"update fails", true, false, false}, Case{"form fails", false, true, true}}) {
    SCOPED_TRACE(c.name);
    // The failing update runs in a consent region, Options(true), while the failing form runs
    // outside one, Options(false), where the first pass needs no form and therefore cannot hit the
    // failure.
    platform::LocalServiceOptions o = Options(!c.formFails);
    if (c.updateFails) o.consent.updateFailure = "The consent server is down.";
    if (c.formFails) o.consent.formFailure = "The form cannot be shown.";
    ShellRig rig(o);
    // Outside a consent region the consent step shows no form, so ads may be asked for and the
    // game goes on; the broken form then shows up when the player opens the privacy options.
    ConsentScene s = Build(rig);
    rig.StepSeconds(1);
    if (c.updateFails) {
      EXPECT_TRUE(rig.w.log().Contains(engine::LogLevel::Error, "Failed to gather consent: The consent server is down."));
      EXPECT_TRUE(s.popup->activeSelf());
      EXPECT_EQ(s.popupText->text(), "The consent server is down.");
    } else {
      // The continuation has already been called by now; this second opening is what meets the
      // broken form.
      s.gdpr->ShowConsentAgain();
      rig.StepSeconds(1);
      EXPECT_TRUE(s.popup->activeSelf());
      EXPECT_FALSE(s.popupText->text().empty());
    }
    // For "form fails" this stays true after the popup has opened: a later form error does not
    // take the continuation back.
    EXPECT_EQ(s.next->calls > 0, c.continues);
    EXPECT_FALSE(s.gdpr->IsGatheringConsent());
  }
}

TEST(ConsentTest, TheResetButtonForgetsTheAnswerAndDisablesThePrivacyOptions) {
  ShellRig rig(Options(true));
  ConsentScene s = Build(rig);
  // No presenter is attached and the test answers nothing, so the local module settles the
  // required form by itself and the flow still reaches the continuation.
  ASSERT_TRUE(rig.StepUntil([&] { return s.next->calls > 0; }, 120));
  ASSERT_TRUE(s.update->interactable());
  // The checks follow without a frame step, so the reset has to take full effect inside the press.
  s.reset->Press();
  EXPECT_FALSE(rig.devices->local.consent->recordedAnswer());
  EXPECT_FALSE(s.update->interactable());
  EXPECT_FALSE(s.gdpr->CanRequestAds());
}

TEST(ConsentTest, AnUnknownContinuationNameIsSkipped) {
  ShellRig rig(Options(false));
  ConsentScene s = Build(rig, "NoSuchOperation");
  rig.StepSeconds(1);
  // The status line shows that the flow ran to its end and that just the lookup of the name came
  // to nothing.
  EXPECT_TRUE(rig.w.log().Contains("Consent Status: NotRequired"));
  EXPECT_EQ(s.next->calls, 0);
}

}  // namespace
}  // namespace game
