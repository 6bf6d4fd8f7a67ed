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
  EXPECT_EQ(haptics.total(), 3u);
  EXPECT_EQ(haptics.last(), HapticImpact::Heavy);
  haptics.set_muted(false);
  haptics.Impact(static_cast<HapticImpact>(7));
  EXPECT_EQ(haptics.total(), 3u);
  EXPECT_TRUE(log.capture().ContainsFragment("unknown impact 7"));
  haptics.Clear();
  EXPECT_EQ(haptics.total(), 0u);
  EXPECT_FALSE(haptics.last());
}

TEST(DesktopReachability, AnOverrideWinsUntilClearedAndTheInterfacesGiveADesktopValue) {
  QuietLog log;
  DesktopReachability reachability({NetworkReachability::NotReachable, 0.0});
  EXPECT_EQ(reachability.Current(), NetworkReachability::NotReachable);
  reachability.SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(reachability.Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
  reachability.SetOverride(std::nullopt);
  // Whatever this machine's network is, a desktop reads as a LAN or as nothing, never carrier.
  const NetworkReachability read = reachability.Current();
  EXPECT_NE(read, NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(read, DesktopReachability::ReadInterfaces());
  EXPECT_FALSE(log.capture().ContainsFragment("cannot read the network interfaces"));
}

TEST(ReachabilityFeed, KeepsTheApplicationInStepFromTheFirstFrame) {
  testing_support::HeadlessWorld w;
  auto reachability = std::make_shared<DesktopReachability>(DesktopReachabilityOptions{NetworkReachability::NotReachable});
  w->AddSystem<ReachabilityFeed>(w.world(), reachability);
  EXPECT_EQ(w->application.internetReachability, NetworkReachability::NotReachable);
  reachability->SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  w.StepFrame();
  EXPECT_EQ(w->application.internetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
