#pragma once
// A guard for loops that might never end: call it inside the loop and it throws once the same
// source point has been passed more than DetectionThreshold times in a row.
//
//   while (searching) { GAME_DETECT_INFINITE_LOOP(); ... }
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class InfiniteLoopDetected : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InfiniteLoopDetector {
 public:
  static constexpr int DetectionThreshold = 100000;

  /// `mn` the calling function's name, `fp` its source file, `ln` the line. The first call from a
  /// point counts 0, so the 100,002nd call in a row from one point throws InfiniteLoopDetected with
  /// "Infinite Loop Detected: \n<fp><ln> : <mn>()\n\n"; a call from another point starts over.
  static void Run(std::string_view mn, std::string_view fp, int ln);
};

}  // namespace game

#define GAME_DETECT_INFINITE_LOOP() ::game::InfiniteLoopDetector::Run(__func__, __FILE__, __LINE__)
