/*
 * Simulates the consent flow by queueing each request on the scheduler and deciding its result
 * when the task runs. The task reads the shared state under mutex_, then either completes the
 * callback with the lock released or parks it in form_ until ApplyAnswer takes it out. A consent
 * form needs a successful information update earlier in the same run, even when a status was
 * loaded from the file. Status, privacy requirement and answer are saved after a successful update
 * and after an accepted or declined form.
 */
#include "platform/consent/local_consent_module.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/bounded_file.h"
#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"

namespace platform {
namespace {

// A file with another format number is treated as damaged and its content ignored, so raising this
// makes players answer again.
constexpr int kStateFormat = 1;
constexpr double kThreadedAnswerSeconds = 1.0;

// Exact, case-sensitive lookup; text that is not in the table gives nullopt, which LoadState uses
// to detect a bad field.
template <class Enum, std::size_t N>
std::optional<Enum> Parse(const std::string& text, const std::pair<Enum, std::string_view> (&names)[N]) {
  for (const auto& [value, name] : names)
    if (name == text) return value;
  return std::nullopt;
}

// Must spell the names as ConsentStatusName does: SaveStateLocked writes with that function and
// LoadState reads with this table.
constexpr std::pair<ConsentStatus, std::string_view> kStatusNames[] = {
    {ConsentStatus::Unknown, "Unknown"},
    {ConsentStatus::Required, "Required"},
    {ConsentStatus::NotRequired, "NotRequired"},
    {ConsentStatus::Obtained, "Obtained"},
};
constexpr std::pair<PrivacyOptionsRequirementStatus, std::string_view> kPrivacyNames[] = {
    {PrivacyOptionsRequirementStatus::Unknown, "Unknown"},
    {PrivacyOptionsRequirementStatus::Required, "Required"},
    {PrivacyOptionsRequirementStatus::NotRequired, "NotRequired"},
};
constexpr std::pair<ConsentAnswer, std::string_view> kAnswerNames[] = {
    {ConsentAnswer::Accept, "Accept"},
    {ConsentAnswer::Decline, "Decline"},
    {ConsentAnswer::Dismiss, "Dismiss"},
};

// Call it with mutex_ released, since the mutex is not recursive and a callback may use the
// module. An empty callback is accepted.
void Complete(ConsentCallback& onDone, std::optional<FormError> error) {
  if (onDone) onDone(std::move(error));
}

}  // namespace

std::string_view ConsentAnswerName(ConsentAnswer answer) {
  for (const auto& [value, name] : kAnswerNames)
    if (value == answer) return name;
  return "Unknown";
}

// LoadState runs without the lock because no task has been scheduled yet.
LocalConsentModule::LocalConsentModule(ConsentOptions options)
    : stateFile_(std::move(options.stateFile)),
      networkAvailable_(std::move(options.networkAvailable)),
      scheduler_(options.mode, "LocalConsent"),
      knobs_(std::move(options.knobs)) {
  if (stateFile_.empty()) {
    engine::Debug::LogWarning("LocalConsentModule: no state file given; consent is kept in memory only");
  }
  LoadState();
}

// Tasks capture this, and mutex_, form_ and the other members declared after scheduler_ are
// destroyed before it, so the scheduler is shut down while they still exist.
LocalConsentModule::~LocalConsentModule() { scheduler_.Shutdown(); }

// A status loaded from the file counts, so this can be true before any update in this run.
// Declining also ends as Obtained and gives true.
bool LocalConsentModule::CanRequestAds() const {
  std::lock_guard lock(mutex_);
  return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

ConsentStatus LocalConsentModule::GetConsentStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

PrivacyOptionsRequirementStatus LocalConsentModule::GetPrivacyOptionsRequirementStatus() const {
  std::lock_guard lock(mutex_);
  return privacy_;
}

std::optional<ConsentAnswer> LocalConsentModule::recordedAnswer() const {
  std::lock_guard lock(mutex_);
  return answer_;
}

ConsentKnobs LocalConsentModule::knobs() const {
  std::lock_guard lock(mutex_);
  return knobs_;
}

// An automatic answer already scheduled keeps the answer and delay copied when it was scheduled;
// requests still queued see the new failure knobs.
void LocalConsentModule::set_knobs(ConsentKnobs knobs) {
  std::lock_guard lock(mutex_);
  knobs_ = std::move(knobs);
}

void LocalConsentModule::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onDone) {
  if (!onDone) engine::Debug::LogWarning("LocalConsentModule: consent update without a callback; its result is lost");
  // The latency is read now, but the network and the other knobs are read when the task runs.
  scheduler_.Schedule(knobs().latencySeconds, [this, parameters, onDone = std::move(onDone)]() mutable {
    // Asked before mutex_ is taken. When offline, the status and the file stay as they were.
    if (networkAvailable_ && !networkAvailable_()) {
      Complete(onDone, FormError{FormError::kNetworkError, "The device is offline."});
      return;
    }
    std::unique_lock lock(mutex_);
    if (knobs_.updateFailure) {
      FormError error{FormError::kInternalError, *knobs_.updateFailure};
      lock.unlock();  // the callback may call back into the module
      Complete(onDone, std::move(error));
      return;
    }
    // A child is never asked: under-age players get no personalised ads and need no form.
    if (knobs_.inConsentRegion && !parameters.tagForUnderAgeOfConsent) {
      // A recorded answer spares the player a second form: Decline from an earlier run gives
      // Obtained, no answer gives Required.
      status_ = answer_ ? ConsentStatus::Obtained : ConsentStatus::Required;
      privacy_ = PrivacyOptionsRequirementStatus::Required;
    } else {
      status_ = ConsentStatus::NotRequired;
      privacy_ = PrivacyOptionsRequirementStatus::NotRequired;
    }
    // Set only on success, so after a failed first update the consent form is still refused.
    updatedThisRun_ = true;
    SaveStateLocked();
    lock.unlock();
    Complete(onDone, std::nullopt);
  });
}

// Three outcomes: an error without an update in this run, immediate success when the status is not
// Required, otherwise a form unless FormBlockedLocked objects.
void LocalConsentModule::LoadAndShowConsentFormIfRequired(ConsentCallback onDone) {
  if (!onDone) engine::Debug::LogWarning("LocalConsentModule: consent form without a callback; its result is lost");
  scheduler_.Schedule(knobs().latencySeconds, [this, onDone = std::move(onDone)]() mutable {
    std::unique_lock lock(mutex_);
    std::optional<FormError> error;
    if (!updatedThisRun_) {
      error = FormError{FormError::kInvalidOperation, "Request a consent information update before showing the form."};
    } else if (status_ != ConsentStatus::Required) {
      lock.unlock();
      Complete(onDone, std::nullopt);  // nothing to ask
      return;
    } else {
      error = FormBlockedLocked();
    }
    OpenFormOrFailLocked(ConsentFormKind::Consent, std::move(onDone), std::move(error), lock);
  });
}

// Needs mutex_ held. The configured failure is checked first, so it is the one reported when a
// form is also open.
std::optional<FormError> LocalConsentModule::FormBlockedLocked() const {
  if (knobs_.formFailure) return FormError{FormError::kFormUnavailable, *knobs_.formFailure};
  if (form_) return FormError{FormError::kInvalidOperation, "A consent form is already on screen."};
  return std::nullopt;
}

// Takes the lock held and returns with it released on both paths, so the caller must not touch
// guarded members afterwards.
void LocalConsentModule::OpenFormOrFailLocked(ConsentFormKind kind, ConsentCallback onDone,
                                              std::optional<FormError> error, std::unique_lock<std::mutex>& lock) {
  if (error) {
    lock.unlock();
    Complete(onDone, std::move(error));
    return;
  }
  OpenFormLocked(kind, std::move(onDone), lock);
}

// Checks the privacy requirement and not updatedThisRun_, so a Required loaded from the file is
// enough. A player whose status is Obtained can therefore change the answer.
void LocalConsentModule::ShowPrivacyOptionsForm(ConsentCallback onDone) {
  if (!onDone) engine::Debug::LogWarning("LocalConsentModule: privacy options without a callback; its result is lost");
  scheduler_.Schedule(knobs().latencySeconds, [this, onDone = std::move(onDone)]() mutable {
    std::unique_lock lock(mutex_);
    std::optional<FormError> error;
    if (privacy_ != PrivacyOptionsRequirementStatus::Required) {
      error = FormError{FormError::kInvalidOperation, "Privacy options are not required for this player."};
    } else {
      error = FormBlockedLocked();
    }
    OpenFormOrFailLocked(ConsentFormKind::PrivacyOptions, std::move(onDone), std::move(error), lock);
  });
}

// The callback waits in form_ until an answer arrives. With a presenter attached nothing is
// scheduled: the form stays open until AnswerForm is called or the presenter detaches.
void LocalConsentModule::OpenFormLocked(ConsentFormKind kind, ConsentCallback onDone,
                                        std::unique_lock<std::mutex>& lock) {
  const std::uint64_t id = nextFormId_++;
  form_ = OpenForm{id, kind, std::move(onDone)};
  const bool attached = presenterAttached_;
  // Copied while the lock is held, because set_knobs may change the knobs once it is released.
  const ConsentAnswer answer = knobs_.answer;
  const double delay = AnswerSecondsLocked();
  lock.unlock();
  if (!attached) ScheduleAnswer(id, answer, delay, true);
}

// A configured zero or negative delay becomes 0, so -2 answers as soon as the scheduler runs the
// task.
double LocalConsentModule::AnswerSecondsLocked() const {
  if (knobs_.answerSeconds) return *knobs_.answerSeconds > 0.0 ? *knobs_.answerSeconds : 0.0;
  return scheduler_.mode() == ServiceMode::Threaded ? kThreadedAnswerSeconds : 0.0;
}

// Carries the form's id instead of a reference, as the form may be closed by the time the task
// runs. Going through the scheduler also keeps the callback off the thread that called AnswerForm.
void LocalConsentModule::ScheduleAnswer(std::uint64_t formId, ConsentAnswer answer, double delaySeconds,
                                        bool automatic) {
  scheduler_.Schedule(delaySeconds, [this, formId, answer, automatic] { ApplyAnswer(formId, answer, automatic); });
}

// Closes a form at most once. If two answers are queued for form 1, the first to run empties
// form_; the second finds no form, or form 2 with another id, and returns.
void LocalConsentModule::ApplyAnswer(std::uint64_t formId, ConsentAnswer answer, bool automatic) {
  ConsentCallback onDone;
  {
    std::lock_guard lock(mutex_);
    if (!form_ || form_->id != formId) return;  // answered already
    if (automatic && presenterAttached_) return;  // the presenter took over
    // Moved out before the reset destroys the form, so it can be called after the lock is
    // released.
    onDone = std::move(form_->onDone);
    form_.reset();
    // Dismiss keeps the status and any earlier answer, and the callback still reports no error.
    if (answer != ConsentAnswer::Dismiss) {
      answer_ = answer;
      status_ = ConsentStatus::Obtained;
      SaveStateLocked();
    }
  }
  Complete(onDone, std::nullopt);
}

// Attaching cancels no queued answer; ApplyAnswer skips it while the presenter is there. Detaching
// with a form open schedules a new one. With the threaded default of 1 s, attaching at 0.2 s and
// detaching at 0.5 s leaves answers due at 1.0 s and 1.5 s; the earlier closes the form and the
// later does nothing.
void LocalConsentModule::SetPresenterAttached(bool attached) {
  std::optional<std::uint64_t> handBack;
  ConsentAnswer answer = ConsentAnswer::Accept;
  double delay = 0.0;
  {
    std::lock_guard lock(mutex_);
    presenterAttached_ = attached;
    if (!attached && form_) {
      handBack = form_->id;
      answer = knobs_.answer;
      delay = AnswerSecondsLocked();
    }
  }
  if (handBack) ScheduleAnswer(*handBack, answer, delay, true);
}

std::optional<ConsentFormKind> LocalConsentModule::ShownForm() const {
  std::lock_guard lock(mutex_);
  if (!form_) return std::nullopt;
  return form_->kind;
}

// True means the answer was queued, not applied: ShownForm still reports the form until the task
// runs.
bool LocalConsentModule::AnswerForm(ConsentAnswer answer) {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    if (!form_) {
      engine::Debug::LogWarning("LocalConsentModule: AnswerForm with no form on screen; skipped");
      return false;
    }
    id = form_->id;
  }
  ScheduleAnswer(id, answer, 0.0, false);
  return true;
}

// Takes effect at once on the calling thread, not through the scheduler. A new update is then
// needed before the consent form can be shown.
void LocalConsentModule::Reset() {
  std::lock_guard lock(mutex_);
  status_ = ConsentStatus::Unknown;
  privacy_ = PrivacyOptionsRequirementStatus::Unknown;
  answer_.reset();
  updatedThisRun_ = false;
  if (stateFile_.empty()) return;
  std::error_code ec;
  // A file that does not exist is not an error here, so nothing is logged for it.
  std::filesystem::remove(stateFile_, ec);
  if (ec) engine::Debug::LogError(fmt::format("LocalConsentModule: could not delete {}: {}", stateFile_.string(), ec.message()));
}

std::size_t LocalConsentModule::Pump() { return scheduler_.Pump(); }
std::size_t LocalConsentModule::AdvanceTime(double seconds) { return scheduler_.AdvanceTime(seconds); }
std::size_t LocalConsentModule::pending() const { return scheduler_.pending(); }

// Parses into locals and assigns the members only once everything is valid, so a damaged file
// leaves the defaults in place and never a mix.
void LocalConsentModule::LoadState() {
  if (stateFile_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(stateFile_, ec)) return;  // first run
  // A few dozen bytes when the game wrote it; anything else (a FIFO, a huge or deep file, a field
  // of another type) is a damaged file, never a hang or an exception.
  std::string error;
  // The limit is 64 * 1024 = 65536 bytes.
  const std::optional<std::string> text = engine::ReadBoundedFile(stateFile_, 64u << 10, error);
  nlohmann::json state;
  bool valid = text && engine::ParseBoundedJson(*text, state, error, {64u << 10, 8});
  std::optional<ConsentStatus> status;
  std::optional<PrivacyOptionsRequirementStatus> privacy;
  std::optional<ConsentAnswer> answer;
  try {
    // A missing format reads as 0 and fails the comparison. A field of the wrong type makes
    // value() throw, which the handler below turns into an invalid file.
    valid = valid && state.is_object() && state.value("format", 0) == kStateFormat;
    if (valid) {
      status = Parse(state.value("status", std::string()), kStatusNames);
      privacy = Parse(state.value("privacyOptions", std::string()), kPrivacyNames);
      if (state.contains("answer")) answer = Parse(state.value("answer", std::string()), kAnswerNames);
      const bool answerFits =
          (status == ConsentStatus::Obtained) == (answer.has_value() && answer != ConsentAnswer::Dismiss);
      valid = status && privacy && answerFits;
    }
  } catch (const nlohmann::json::exception&) {
    valid = false;
  }
  if (!valid) {
    engine::Debug::LogWarning(
        fmt::format("LocalConsentModule: the consent file {} is damaged; consent will be asked again", stateFile_.string()));
    return;
  }
  status_ = *status;
  privacy_ = *privacy;
  answer_ = answer;
}

// Needs mutex_ held during the writing too, so two saves cannot write the same temporary file at
// once. A failure is only logged; the state in memory stands.
void LocalConsentModule::SaveStateLocked() const {
  if (stateFile_.empty()) return;
  nlohmann::json state = {
      {"format", kStateFormat},
      {"status", ConsentStatusName(status_)},
      {"privacyOptions", PrivacyOptionsRequirementStatusName(privacy_)},
  };
  if (answer_) state["answer"] = ConsentAnswerName(*answer_);
  std::error_code ec;
  // The error is not checked here: if the folder could not be made, opening the file below fails
  // and is logged.
  if (stateFile_.has_parent_path()) std::filesystem::create_directories(stateFile_.parent_path(), ec);
  // Written aside and renamed over, so a crash mid-write leaves the old answer, not half a file.
  std::filesystem::path temporary = stateFile_;
  // Appends to the whole name, so state.json becomes state.json.tmp in the same folder, where a
  // rename can replace the target.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << state.dump(2) << '\n';
    // Also catches a failed open or write, since the stream keeps its error state. Returning here
    // leaves the previous file in place.
    if (!out.flush()) {
      engine::Debug::LogError(fmt::format("LocalConsentModule: could not write {}", temporary.string()));
      return;
    }
  }
  std::filesystem::rename(temporary, stateFile_, ec);
  if (ec) engine::Debug::LogError(fmt::format("LocalConsentModule: could not replace {}: {}", stateFile_.string(), ec.message()));
}

}  // namespace platform
