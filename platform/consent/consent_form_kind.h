#pragma once
// The two forms the consent module shows.

namespace platform {

enum class ConsentFormKind { Consent, PrivacyOptions };

}  // namespace platform
