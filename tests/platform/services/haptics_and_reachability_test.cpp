// Haptics recording and muting; reachability's override, the interface reader and the feed into
// the engine's application.
#include <gtest/gtest.h>

#include "platform/haptics/local_haptics.h"
#include "platform/reachability/desktop_reachability.h"
#include "platform/reachability/reachability_feed.h"
#include "tests/platform/services/service_test_support.h"
#include "tests/support/headless_world.h"

using namespace platform;
using engine::NetworkReachability;
using service_test::QuietLog;

namespace {

// Checks that haptics count the impacts they play and hand them to an attached presenter, and that
// reachability chooses between an override and the machine's own interfaces. The last test follows
// a reachability value into the engine's application through the feed system. Results that depend
// on the machine's network are compared with a second reading rather than with a fixed value.
TEST(LocalHaptics, RecordsPlayedImpactsAndDropsThemWhileMuted) {
  QuietLog log;
  LocalHaptics haptics;
  haptics.Impact(HapticImpact::Light);
  haptics.Impact(HapticImpact::Light);
  haptics.Impact(HapticImpact::Heavy);
  EXPECT_EQ(haptics.Count(HapticImpact::Light), 2u);
  EXPECT_EQ(haptics.Count(HapticImpact::Medium), 0u);
  EXPECT_EQ(haptics.last(), HapticImpact::Heavy);
  haptics.set_muted(true);
  haptics.Impact(HapticImpact::Medium);
  // Still the two Light and one Heavy from above; the muted Medium changes neither the total nor
  // the last impact.
  EXPECT_EQ(haptics.total(), 3u);
  EXPECT_EQ(haptics.last(), HapticImpact::Heavy);
  haptics.set_muted(false);
  // A value outside the enum is logged and dropped even when unmuted, so the total stays at 3.
  haptics.Impact(static_cast<HapticImpact>(7));
  EXPECT_EQ(haptics.total(), 3u);
  EXPECT_TRUE(log.capture().ContainsFragment("unknown impact 7"));
  haptics.Clear();
  EXPECT_EQ(haptics.total(), 0u);
  EXPECT_FALSE(haptics.last());
}

TEST(LocalHaptics, APresenterTakesEachPlayedImpactOnceAndABoundedQueue) {
  QuietLog log;
  LocalHaptics haptics;
  haptics.Impact(HapticImpact::Heavy);  // before anyone looks: not queued
  haptics.SetPresenterAttached(true);
  haptics.Impact(HapticImpact::Light);
  haptics.Impact(HapticImpact::Medium);
  haptics.set_muted(true);
  haptics.Impact(HapticImpact::Heavy);  // a muted player feels nothing, and sees nothing either
  haptics.set_muted(false);
  haptics.Impact(HapticImpact::Heavy);
  EXPECT_EQ(haptics.TakePresentedImpacts(),
            (std::vector<HapticImpact>{HapticImpact::Light, HapticImpact::Medium, HapticImpact::Heavy}));
  // Taking the impacts empties the queue, so a presenter shows each one once.
  EXPECT_TRUE(haptics.TakePresentedImpacts().empty());

  // A presenter that stops looking keeps only the newest impacts.
  for (std::size_t i = 0; i < LocalHaptics::kPresentedLimit; ++i) haptics.Impact(HapticImpact::Light);
  // One more than the limit: the oldest Light gives way, so the size stays at kPresentedLimit with
  // Heavy at the end.
  haptics.Impact(HapticImpact::Heavy);
  const std::vector<HapticImpact> backlog = haptics.TakePresentedImpacts();
  ASSERT_EQ(backlog.size(), LocalHaptics::kPresentedLimit);
  EXPECT_EQ(backlog.back(), HapticImpact::Heavy);

  haptics.Impact(HapticImpact::Medium);
  // Detaching discards the Medium still waiting, and impacts played while detached are not queued
  // either.
  haptics.SetPresenterAttached(false);
  EXPECT_TRUE(haptics.TakePresentedImpacts().empty());
  haptics.Impact(HapticImpact::Medium);
  EXPECT_TRUE(haptics.TakePresentedImpacts().empty());
  // Counts the Medium taken by the presenter, the one discarded on detaching and the one played
  // after it. The impact muted earlier was a Heavy.
  EXPECT_EQ(haptics.Count(HapticImpact::Medium), 3u);  // recording goes on either way
}

TEST(DesktopReachability, AnOverrideWinsUntilClearedAndTheInterfacesGiveADesktopValue) {
  QuietLog log;
  DesktopReachability reachability({NetworkReachability::NotReachable, 0.0});
  EXPECT_EQ(reachability.Current(), NetworkReachability::NotReachable);
  reachability.SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(reachability.Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
  // An empty override hands the decision back to the interfaces; the NotReachable given at
  // construction does not return.
  reachability.SetOverride(std::nullopt);
  // Whatever this machine's network is, a desktop reads as a LAN or as nothing, never carrier.
  const NetworkReachability read = reachability.Current();
  EXPECT_NE(read, NetworkReachability::ReachableViaCarrierDataNetwork);
  // Two separate readings are compared, which holds as long as the machine's network does not
  // change between them.
  EXPECT_EQ(read, DesktopReachability::ReadInterfaces());
  // A failed reading could also look like no network, so the log has to show that the interfaces
  // were really read.
  EXPECT_FALSE(log.capture().ContainsFragment("cannot read the network interfaces"));
}

TEST(DesktopReachability, ToggleUnplugsAReachableNetworkAndPlugsItBackIn) {
  platform::DesktopReachability reachability({engine::NetworkReachability::ReachableViaLocalAreaNetwork, 1.0});
  // The starting value counts as reachable, so the first toggle sets an override of NotReachable.
  EXPECT_EQ(reachability.Toggle(), engine::NetworkReachability::NotReachable);
  EXPECT_EQ(reachability.override(), engine::NetworkReachability::NotReachable);
  // Back in: the machine's own reading counts again.
  reachability.Toggle();
  // The second toggle clears the override instead of restoring the local network value given at
  // construction.
  EXPECT_FALSE(reachability.override().has_value());
  EXPECT_EQ(reachability.Current(), platform::DesktopReachability::ReadInterfaces());
}

TEST(ReachabilityFeed, KeepsTheApplicationInStepFromTheFirstFrame) {
  testing_support::HeadlessWorld w;
  auto reachability = std::make_shared<DesktopReachability>(DesktopReachabilityOptions{NetworkReachability::NotReachable});
  w->AddSystem<ReachabilityFeed>(w.world(), reachability);
  // Checked before any frame is stepped: adding the system is enough to bring the value across.
  EXPECT_EQ(w->application.internetReachability, NetworkReachability::NotReachable);
  // The test and the feed share this object, so a change made here reaches the application with
  // the next frame.
  reachability->SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  w.StepFrame();
  EXPECT_EQ(w->application.internetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
