// The local consent module: the first-run flow, the answers, persistence in its own file, the
// presenter, and failures.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/consent/local_consent_module.h"
#include "tests/platform/services/service_test_support.h"

using namespace platform;
using service_test::QuietLog;
using service_test::ScratchFolder;

namespace {

// Drives the local consent module in synchronous mode against a state file in a scratch folder.
// The helpers start one request, move the clock forward and return the error its callback
// received, so an empty optional means success. Building a second module on the same file plays
// the part of the next run of the game. A module with a presenter attached holds its form open
// until AnswerForm is called, while one without a presenter answers from its knobs.
class Consent : public ::testing::Test {
 protected:
  // Every call uses the same path, so a later module in a test reads what an earlier one saved.
  std::unique_ptr<LocalConsentModule> Make(ConsentKnobs knobs = {}) {
    return std::make_unique<LocalConsentModule>(ConsentOptions{ServiceMode::Synchronous, file(), std::move(knobs), nullptr});
  }
  std::filesystem::path file() const { return folder.path() / "consent.json"; }

  // Each step returns what its callback received; the callback must have run exactly once.
  static std::optional<FormError> Update(LocalConsentModule& consent) {
    return Await(consent, [&](ConsentCallback cb) { consent.RequestConsentInfoUpdate({}, std::move(cb)); });
  }
  static std::optional<FormError> Form(LocalConsentModule& consent) {
    return Await(consent, [&](ConsentCallback cb) { consent.LoadAndShowConsentFormIfRequired(std::move(cb)); });
  }
  static std::optional<FormError> PrivacyForm(LocalConsentModule& consent) {
    return Await(consent, [&](ConsentCallback cb) { consent.ShowPrivacyOptionsForm(std::move(cb)); });
  }
  // Works only for requests that finish by themselves. A form waiting for a presenter would leave
  // calls at 0 and fail the check. The callback refers to locals here, so it must also not run
  // after the return.
  template <class Start>
  static std::optional<FormError> Await(LocalConsentModule& consent, Start start) {
    int calls = 0;
    std::optional<FormError> received;
    start([&](std::optional<FormError> error) {
      ++calls;
      received = std::move(error);
    });
    // Moves the scheduler's clock, not real time, far enough to cover the simulated latency.
    consent.AdvanceTime(10.0);
    EXPECT_EQ(calls, 1);
    return received;
  }

  QuietLog log;
  ScratchFolder folder;
};

TEST_F(Consent, FirstRunInARegionAsksOnceAndTheAnswerPersistsUntilReset) {
  auto consent = Make();
  EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(consent->CanRequestAds());
  EXPECT_FALSE(Update(*consent));
  // The update only finds out that an answer is needed; ads stay blocked until the form has been
  // answered.
  EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Required);
  EXPECT_EQ(consent->GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
  EXPECT_FALSE(consent->CanRequestAds());
  // With no presenter attached the form takes the answer from the knobs, which is Accept by
  // default.
  EXPECT_FALSE(Form(*consent));
  EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(consent->CanRequestAds());
  EXPECT_EQ(consent->recordedAnswer(), ConsentAnswer::Accept);
  EXPECT_TRUE(std::filesystem::exists(file()));

  // The next run reads the file: ads may be requested before any update, and no form is shown.
  consent.reset();
  auto again = Make();
  EXPECT_EQ(again->GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(again->CanRequestAds());
  again->SetPresenterAttached(true);  // a form would now stay on screen
  EXPECT_FALSE(Update(*again));
  EXPECT_FALSE(Form(*again));
  // Had a form opened, it would still be on screen and the call above would have failed its
  // callback count.
  EXPECT_FALSE(again->ShownForm());
  EXPECT_EQ(again->GetConsentStatus(), ConsentStatus::Obtained);

  again->Reset();
  EXPECT_EQ(again->GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(again->CanRequestAds());
  EXPECT_FALSE(std::filesystem::exists(file()));
  // A fresh module also starts at Unknown, so Reset cleared the saved state and not just the one
  // in memory.
  EXPECT_EQ(Make()->GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(Consent, EachAnswerLeavesItsStatus) {
  struct Case {
    ConsentAnswer answer;
    ConsentStatus status;
    bool canRequestAds;
  };
  const Case cases[] = {
      {ConsentAnswer::Accept, ConsentStatus::Obtained, true},
      // Declining is a choice too: non-personalised ads may be requested.
      {ConsentAnswer::Decline, ConsentStatus::Obtained, true},
      {ConsentAnswer::Dismiss, ConsentStatus::Required, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ConsentAnswerName(c.answer)));
    // Each case must begin as a first run; the Obtained status saved by the case before would
    // otherwise be loaded here.
    std::filesystem::remove(file());
    ConsentKnobs knobs;
    knobs.answer = c.answer;
    auto consent = Make(knobs);
    EXPECT_FALSE(Update(*consent));
    EXPECT_FALSE(Form(*consent));
    EXPECT_EQ(consent->GetConsentStatus(), c.status);
    EXPECT_EQ(consent->CanRequestAds(), c.canRequestAds);
    // The status survives a reload: Obtained after Accept or Decline, and Required after Dismiss,
    // so a dismissed form is still owed in the next run.
    EXPECT_EQ(Make()->GetConsentStatus(), c.status == ConsentStatus::Obtained ? c.status : ConsentStatus::Required);
  }
}

TEST_F(Consent, OutsideAConsentRegionNoFormIsNeeded) {
  ConsentKnobs knobs;
  knobs.inConsentRegion = false;
  auto consent = Make(knobs);
  // Attached so that a form opened by mistake would stay visible instead of answering itself.
  consent->SetPresenterAttached(true);
  EXPECT_FALSE(Update(*consent));
  EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::NotRequired);
  EXPECT_EQ(ConsentStatusName(consent->GetConsentStatus()), "NotRequired");
  EXPECT_TRUE(consent->CanRequestAds());
  EXPECT_FALSE(Form(*consent));
  EXPECT_FALSE(consent->ShownForm());
  // The privacy form is refused where no consent is required, and the refusal arrives through the
  // callback like other errors.
  auto error = PrivacyForm(*consent);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, FormError::kInvalidOperation);
}

TEST_F(Consent, FailuresReportTheirMessageAndChangeNothing) {
  ConsentKnobs knobs;
  knobs.updateFailure = "Consent server unavailable.";
  auto consent = Make(knobs);
  // Compares code and message together, so the text from the knob has to come through unaltered.
  EXPECT_EQ(Update(*consent), (FormError{FormError::kInternalError, "Consent server unavailable."}));
  EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Unknown);
  // The failed update counts as no update, which leaves the form refused with kInvalidOperation.
  auto early = Form(*consent);
  ASSERT_TRUE(early) << "a form before any update is refused";
  EXPECT_EQ(early->code, FormError::kInvalidOperation);

  knobs.updateFailure.reset();
  knobs.formFailure = "The form could not be loaded.";
  // The knobs change on the live module, so the retry shows that the earlier failure left nothing
  // behind that blocks it.
  consent->set_knobs(knobs);
  EXPECT_FALSE(Update(*consent));
  EXPECT_EQ(Form(*consent), (FormError{FormError::kFormUnavailable, "The form could not be loaded."}));
  // A form that failed to load records no answer: the status stays where the successful update put
  // it.
  EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Required);

  // Offline: the update is a network error.
  auto offline = std::make_unique<LocalConsentModule>(
      ConsentOptions{ServiceMode::Synchronous, folder.path() / "other.json", {}, [] { return false; }});
  // This module has its own file and a network check that returns false, so neither the earlier
  // state nor the failure knobs play a part in the error.
  auto error = Update(*offline);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, FormError::kNetworkError);
}

TEST_F(Consent, APresenterAnswersTheFormsAndThePrivacyFormChangesTheAnswer) {
  auto consent = Make();
  consent->SetPresenterAttached(true);
  EXPECT_FALSE(Update(*consent));
  int calls = 0;
  consent->LoadAndShowConsentFormIfRequired([&](std::optional<FormError> error) {
    EXPECT_FALSE(error);
    ++calls;
  });
  // A full minute passes without the form closing or answering itself; only AnswerForm ends it.
  consent->AdvanceTime(60.0);
  EXPECT_EQ(consent->ShownForm(), ConsentFormKind::Consent);
  EXPECT_EQ(calls, 0) << "the form waits for its presenter";
  EXPECT_TRUE(consent->AnswerForm(ConsentAnswer::Decline));
  // AnswerForm does not run the callback inside itself; the callback is delivered by the next
  // pump.
  consent->Pump();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(consent->ShownForm());
  EXPECT_EQ(consent->recordedAnswer(), ConsentAnswer::Decline);
  EXPECT_FALSE(consent->AnswerForm(ConsentAnswer::Accept)) << "no form on screen";

  consent->ShowPrivacyOptionsForm([&](std::optional<FormError> error) {
    EXPECT_FALSE(error);
    ++calls;
  });
  consent->Pump();
  // The form appears only after the simulated latency, so the clock has to move by that amount
  // before ShownForm reports it.
  consent->AdvanceTime(consent->knobs().latencySeconds);
  EXPECT_EQ(consent->ShownForm(), ConsentFormKind::PrivacyOptions);
  consent->AnswerForm(ConsentAnswer::Accept);
  consent->Pump();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(consent->recordedAnswer(), ConsentAnswer::Accept);
  // A new module reads Accept, so the privacy form overwrote the saved Decline as well as the one
  // in memory.
  EXPECT_EQ(Make()->recordedAnswer(), ConsentAnswer::Accept);
}

TEST_F(Consent, ADamagedFileIsReportedAndConsentIsAskedAgain) {
  // The contents range from broken syntax to valid JSON that holds no usable state: Obtained with
  // no answer beside it, format 99, fields of the wrong type, a number too large for a double, and
  // nested arrays where an object belongs.
  for (const char* content : {"{ not json", R"({"format":1,"status":"Obtained","privacyOptions":"Required"})",
                              R"({"format":99,"status":"NotRequired","privacyOptions":"NotRequired"})",
                              // Fields of another type used to throw out of the start-up.
                              R"({"format":"1","status":"NotRequired","privacyOptions":"NotRequired"})",
                              R"({"format":1,"status":5,"privacyOptions":"NotRequired"})",
                              R"({"format":1e999})", "[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Make
    // reads it. Opening it also truncates what the previous round left.
    std::ofstream(file()) << content;
    // Cleared in each round, so that a message about the previous content cannot satisfy the check
    // below.
    log.capture().Clear();
    auto consent = Make();
    EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Unknown) << content;
    EXPECT_TRUE(log.capture().ContainsFragment("is damaged")) << content;
  }
}

}  // namespace
