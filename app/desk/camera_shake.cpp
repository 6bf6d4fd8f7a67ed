#include "app/desk/camera_shake.h"

#include <algorithm>
#include <cmath>

namespace app::desk {

namespace {
// Two unrelated frequencies across and up, so the shake wobbles rather than slides.
constexpr double kAcrossHz = 23.0;
constexpr double kUpHz = 31.0;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

CameraShake::Profile CameraShake::ProfileOf(platform::HapticImpact impact) {
  switch (impact) {
    case platform::HapticImpact::Light: return {0.04f, 0.12};
    case platform::HapticImpact::Medium: return {0.09f, 0.2};
    case platform::HapticImpact::Heavy: return {0.18f, 0.32};
  }
  return {0.0f, 0.0};
}

void CameraShake::Add(platform::HapticImpact impact, double now) {
  Prune(now);
  const Profile profile = ProfileOf(impact);
  if (profile.seconds <= 0.0) return;
  shakes_.push_back({profile, now});
}

engine::Vector3 CameraShake::Offset(double now) const {
  double x = 0.0, y = 0.0;
  for (const Shake& s : shakes_) {
    const double t = now - s.start;
    if (t < 0.0 || t >= s.profile.seconds) continue;
    // Full strength at once, dying away quadratically.
    const double fade = 1.0 - t / s.profile.seconds;
    const double a = s.profile.amplitude * fade * fade;
    // Starts at the peak across (cos), so even the first frame of a light tap shows.
    x += a * std::cos(kTwoPi * kAcrossHz * t);
    y += a * 0.6 * std::sin(kTwoPi * kUpHz * t);
  }
  const double length = std::sqrt(x * x + y * y);
  if (length > kMaxOffset) {
    x *= kMaxOffset / length;
    y *= kMaxOffset / length;
  }
  return {static_cast<float>(x), static_cast<float>(y), 0.0f};
}

void CameraShake::Prune(double now) {
  std::erase_if(shakes_, [now](const Shake& s) { return now - s.start >= s.profile.seconds; });
}

bool CameraShake::idle(double now) const {
  return std::none_of(shakes_.begin(), shakes_.end(),
                      [now](const Shake& s) { return now - s.start < s.profile.seconds; });
}

}  // namespace app::desk
