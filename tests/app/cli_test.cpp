// The command line refuses every value it cannot take as typed: exit 2 and one line naming the
// flag and showing the value.
#include "app/cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
  app::ParseResult result;
  std::string stderrText;
};

// Runs the parser as main would, with a program name in front, and captures what it writes to
// stderr. The name is inserted before the pointers are gathered, since an insert can move the
// strings and leave earlier pointers dangling.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "halohorns");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();
  Parsed parsed{app::ParseCommandLine(static_cast<int>(argv.size()), argv.data()), {}};
  parsed.stderrText = testing::internal::GetCapturedStderr();
  return parsed;
}

TEST(CommandLine, EveryValueThatCannotBeTakenAsTypedIsAUsageError) {
  struct Case {
    std::vector<std::string> args;
    std::string shown;  // what the one line must show
  };
  // Several values sit just past a limit: 18446744073709551616 is 2^64, one more than a 64-bit
  // seed holds, and 2147483648 is 2^31, one more than a 32-bit int holds. Others, such as "nan",
  // "inf" and "0x10", are forms strtod would accept. The last case passes --autoplay so that the
  // complaint is about the number and not about the missing flag, which the case before it covers.
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds: \"nan\""},
      {{"--seconds", "inf"}, "--seconds: \"inf\""},
      {{"--seconds", "1.6e17"}, "--seconds: \"1.6e17\""},
      {{"--seconds", "0x10"}, "--seconds: \"0x10\""},
      {{"--seconds", "-1"}, "--seconds: \"-1\""},
      {{"--frames", "1e3"}, "--frames: \"1e3\""},
      {{"--frames", "99999999999999999999"}, "--frames: \"99999999999999999999\""},
      {{"--ads-fill", "1e308"}, "--ads-fill: \"1e308\""},
      {{"--ads-fill", "NaN"}, "--ads-fill: \"NaN\""},
      {{"--ads-latency", "61"}, "--ads-latency: \"61\""},
      {{"--bot-skill", "-0.5"}, "--bot-skill: \"-0.5\""},
      {{"--seed", "-1"}, "--seed: \"-1\""},
      {{"--seed", "18446744073709551616"}, "--seed: \"18446744073709551616\""},
      {{"--seed", "1.5"}, "--seed: \"1.5\""},
      {{"--save", ""}, "--save: \"\""},
      {{"--scene", ""}, "--scene: \"\""},
      {{"--card-sheet", ""}, "--card-sheet: \"\""},
      {{"--screenshot", ""}, "--screenshot: \"\""},
      {{"--log-file", ""}, "--log-file: \"\""},
      {{"--stage", "-3"}, "--stage: \"-3\""},
      {{"--stages", "3"}, "--stages requires --autoplay"},
      {{"--autoplay", "--stages", "2147483648"}, "--stages: \"2147483648\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    const Parsed parsed = Parse(c.args);
    // Asserted, not expected, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.result.exitCode.has_value());
    EXPECT_EQ(*parsed.result.exitCode, 2);
    EXPECT_NE(parsed.stderrText.find(c.shown), std::string::npos) << parsed.stderrText;
    EXPECT_EQ(std::count(parsed.stderrText.begin(), parsed.stderrText.end(), '\n'), 1) << parsed.stderrText;
    // The value must be echoed as typed: 1e308 written out in full has 309 digits and would break
    // this bound.
    EXPECT_LT(parsed.stderrText.size(), 200u) << "no 309-digit numbers";
  }
}

TEST(CommandLine, GoodValuesAreTakenExactly) {
  // The seed is 2^64 - 1, the largest that fits, and would lose its last digits if it passed
  // through a double. 2.5 and 0.25 are exact in binary, so plain equality holds. Zero frames is a
  // valid value, not a missing one.
  const Parsed parsed = Parse({"--seconds", "2.5", "--seed", "18446744073709551615", "--frames", "0", "--ads-fill",
                               "0.25", "--autoplay", "--stages", "3", "--save", "s.db"});
  // Good input leaves the exit code unset, which is how the parser says to carry on.
  EXPECT_FALSE(parsed.result.exitCode.has_value()) << parsed.stderrText;
  EXPECT_EQ(parsed.result.options.seconds, 2.5);
  EXPECT_EQ(parsed.result.options.seed, 18446744073709551615ull);
  EXPECT_EQ(parsed.result.options.frames, 0);
  EXPECT_EQ(parsed.result.options.adsFill, 0.25);
  EXPECT_EQ(parsed.result.options.stages, 3);
  EXPECT_EQ(parsed.result.options.savePath, "s.db");
}

}  // namespace
