// The playback log keeps the newest entries in order, stamped with their frame.
#include <gtest/gtest.h>

#include "engine/render/playback_log.h"
#include "tests/support/headless_world.h"

using namespace engine;

TEST(PlaybackLog, KeepsTheNewestEntriesInOrderWithTheirFrames) {
  testing_support::HeadlessWorld w;
  PlaybackLog& log = PlaybackLog::Of(w.world());
  // The same address both times means one log per world, which the static Record also writes to.
  EXPECT_EQ(&PlaybackLog::Of(w.world()), &log);
  log.set_capacity(3);
  for (int i = 0; i < 5; ++i) {
    // Recording before the step stamps clip i with frame i, so detail and frame can be checked
    // against each other.
    PlaybackLog::Record(w.world(), PlaybackKind::SoundPlay, "Runner", fmt::format("clip{}", i));
    w.StepFrame();
  }
  ASSERT_EQ(log.entries().size(), 3u);
  // The total counts the entries that were dropped too: with room for 3 of 5, clip0 and clip1 are
  // gone and clip2 is the oldest.
  EXPECT_EQ(log.totalRecorded(), 5u);
  EXPECT_EQ(log.entries().front().detail, "clip2");
  EXPECT_EQ(log.entries().front().frame, 2u);
  EXPECT_EQ(log.entries().back().detail, "clip4");
  EXPECT_FALSE(log.Contains(PlaybackKind::SoundPlay, "Runner", "clip0"));
  // Without a detail, an entry of that kind and object is enough, whatever its clip.
  EXPECT_TRUE(log.Contains(PlaybackKind::SoundPlay, "Runner"));
  EXPECT_FALSE(log.Contains(PlaybackKind::SoundOneShot, "Runner"));
  EXPECT_EQ(log.Find(PlaybackKind::SoundPlay).size(), 3u);
  EXPECT_EQ(log.Dump(), "frame 2 SoundPlay Runner: clip2\nframe 3 SoundPlay Runner: clip3\nframe 4 SoundPlay Runner: clip4\n");
  // Switching recording off ignores new entries, so even the running total stands still.
  log.recording = false;
  PlaybackLog::Record(w.world(), PlaybackKind::SoundPlay, "Runner", "muted");
  EXPECT_EQ(log.totalRecorded(), 5u);
}
