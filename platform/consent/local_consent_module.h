#pragma once
// The consent module of the desktop build and the tests. It keeps its state in its own JSON file
// (status, the privacy-options requirement and the player's answer), so a second instance on the
// same file starts where the first left off, and Reset deletes it.
//
// A form is "shown" through the presenter hook (an app may draw it and call AnswerForm) or, with
// no presenter attached, answered by the answer knob. Callbacks run on the module's own thread
// (threaded mode) or inside Pump/AdvanceTime (synchronous mode).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/app_info/callback_scheduler.h"
#include "platform/consent/consent_form_kind.h"
#include "platform/consent/consent_knobs.h"
#include "platform/consent/consent_module.h"

namespace platform {

class LocalConsentModule final : public ConsentModule {
 public:
  explicit LocalConsentModule(ConsentOptions options);
  ~LocalConsentModule() override;
  LocalConsentModule(const LocalConsentModule&) = delete;
  LocalConsentModule& operator=(const LocalConsentModule&) = delete;

  bool CanRequestAds() const override;
  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onDone) override;
  void LoadAndShowConsentFormIfRequired(ConsentCallback onDone) override;
  void ShowPrivacyOptionsForm(ConsentCallback onDone) override;
  void Reset() override;
  ConsentStatus GetConsentStatus() const override;
  PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override;

  /// The recorded choice (Accept or Decline), if the player has made one.
  std::optional<ConsentAnswer> recordedAnswer() const;
  const std::filesystem::path& stateFile() const { return stateFile_; }

  ConsentKnobs knobs() const;
  void set_knobs(ConsentKnobs knobs);

  // --- presenter -----------------------------------------------------------------------------
  void SetPresenterAttached(bool attached);
  std::optional<ConsentFormKind> ShownForm() const;
  /// The player's answer to the form on screen; false (with a warning) when none is.
  bool AnswerForm(ConsentAnswer answer);

  // --- synchronous mode ----------------------------------------------------------------------
  std::size_t Pump();
  std::size_t AdvanceTime(double seconds);
  std::size_t pending() const;

 private:
  struct OpenForm {
    std::uint64_t id = 0;
    ConsentFormKind kind = ConsentFormKind::Consent;
    ConsentCallback onDone;
  };

  void OpenFormLocked(ConsentFormKind kind, ConsentCallback onDone, std::unique_lock<std::mutex>& lock);
  // Why no form can open now (a configured failure, or one already on screen), if anything.
  std::optional<FormError> FormBlockedLocked() const;
  // Reports `error` to the callback outside the lock, or opens the form.
  void OpenFormOrFailLocked(ConsentFormKind kind, ConsentCallback onDone, std::optional<FormError> error,
                            std::unique_lock<std::mutex>& lock);
  void ScheduleAnswer(std::uint64_t formId, ConsentAnswer answer, double delaySeconds, bool automatic);
  void ApplyAnswer(std::uint64_t formId, ConsentAnswer answer, bool automatic);
  double AnswerSecondsLocked() const;
  void LoadState();
  void SaveStateLocked() const;

  const std::filesystem::path stateFile_;
  const std::function<bool()> networkAvailable_;
  CallbackScheduler scheduler_;

  mutable std::mutex mutex_;
  ConsentKnobs knobs_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  PrivacyOptionsRequirementStatus privacy_ = PrivacyOptionsRequirementStatus::Unknown;
  std::optional<ConsentAnswer> answer_;
  bool updatedThisRun_ = false;
  bool presenterAttached_ = false;
  std::optional<OpenForm> form_;
  std::uint64_t nextFormId_ = 1;
};

}  // namespace platform
