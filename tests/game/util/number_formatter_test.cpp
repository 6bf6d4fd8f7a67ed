#include "game/util/number_formatter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using game::NumberFormatter;

TEST(NumberFormatter, FormatNumber) {
  struct Case {
    double number;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {0, "0"},
           {999, "999"},
           {12.5, "13"},          // half away from zero
           {999.6, "1000"},       // below a thousand there is no suffix, whatever the rounding
           {1000, "1.0K"},
           {1500, "1.5K"},
           {1250, "1.3K"},        // an exact half rounds away from zero
           {1450, "1.5K"},        // 1.45 is a hair below in binary; 15 digits first
           {999999, "1000.0K"},   // the thresholds look at the number, not at its rounding
           {2.5e6, "2.5M"},
           {1.23456e9, "1.2B"},
           {7.77e12, "7.8T"},
           {1e15, "1.0Q"},
           {1.234e18, "1234.0Q"},
           {-1500, "-1500"},      // negative numbers get no suffix
           {-2.5, "-3"},
           {-0.4, "0"},
       }) {
    EXPECT_EQ(NumberFormatter::FormatNumber(c.number), c.text) << c.number;
  }
}

TEST(NumberFormatter, FormatTimeSpan) {
  using namespace std::chrono;
  struct Case {
    nanoseconds span;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {seconds(0), "0s"},
           {seconds(45), "45s"},
           {milliseconds(59999), "59s"},
           {seconds(60), "1m0s"},
           {seconds(90), "1m30s"},
           {seconds(3599), "59m59s"},
           {hours(1), "1h0m"},
           {hours(1) + minutes(2) + seconds(5), "1h2m"},
           {hours(26), "26h0m"},
           {hours(100) + minutes(59) + seconds(59), "100h59m"},
       }) {
    EXPECT_EQ(NumberFormatter::FormatTimeSpan(c.span), c.text) << c.span.count();
  }
}

}  // namespace
