/*
 * Checks that 100001 calls in a row from one point pass, that the next one throws, and that a call
 * from another point starts the count again. The count outlives each test, so a test must begin
 * from a point other than the last one used.
 */
#include "game/util/infinite_loop_detector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::InfiniteLoopDetector;

TEST(InfiniteLoopDetector, FailsOnTheCallAfterOneHundredThousandAndOneFromOnePoint) {
  // Another point first: the detector's count is shared by the whole process.
  InfiniteLoopDetector::Run("Reset", "elsewhere.cpp", 1);
  for (int i = 0; i < 100001; ++i) ASSERT_NO_THROW(InfiniteLoopDetector::Run("Spin", "loop.cpp", 42)) << i;
  try {
    InfiniteLoopDetector::Run("Spin", "loop.cpp", 42);
    FAIL() << "the 100002nd call must fail";
  } catch (const game::InfiniteLoopDetected& e) {
    // File and line are joined with no separator, so "loop.cpp" and 42 read as "loop.cpp42".
    EXPECT_STREQ(e.what(), "Infinite Loop Detected: \nloop.cpp42 : Spin()\n\n");
  }
}

TEST(InfiniteLoopDetector, ACallFromAnotherPointStartsTheCountAgain) {
  for (int i = 0; i < 100001; ++i) InfiniteLoopDetector::Run("Spin", "loop.cpp", 7);
  InfiniteLoopDetector::Run("Spin", "loop.cpp", 8);  // same file, another line
  for (int i = 0; i < 100001; ++i) ASSERT_NO_THROW(InfiniteLoopDetector::Run("Spin", "loop.cpp", 7)) << i;
}

TEST(InfiniteLoopDetector, TheMacroNamesTheCallingPoint) {
  int calls = 0;
  auto spin = [&] {
    for (;;) {
      GAME_DETECT_INFINITE_LOOP();
      ++calls;
    }
  };
  try {
    spin();
    FAIL() << "the loop must be stopped";
  } catch (const game::InfiniteLoopDetected& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("infinite_loop_detector_test.cpp"), std::string::npos) << message;
    EXPECT_NE(message.find(" : operator()()"), std::string::npos) << message;
  }
  // The macro throws before the increment, so the pass that fails is not counted.
  EXPECT_EQ(calls, 100001);
}

}  // namespace
