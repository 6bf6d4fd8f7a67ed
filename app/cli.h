#pragma once
// The command line of halohorns.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string scene;  // empty: the first scene of the build order
  std::uint64_t seed = 1;
  bool printStateHash = false;
  std::string logFile;
  bool quiet = false;
  std::string savePath;  // empty: the default save file
  bool dumpSave = false;
  // The local device services' knobs, for trying the no-fill, early-close and offline paths.
  double adsFill = 1.0;
  double adsLatency = 0.3;
  std::string adsViewer = "watch";
  bool offline = false;
  // Debug aids: after this much game time in the game scene, open the pause screen / go offline.
  std::optional<double> pauseAfter;
  std::optional<double> offlineAfter;
  std::string push;  // "title|body": a push message delivered after start-up
  std::string cardSheet;  // write a contact sheet of every card picture here, then exit
  std::string screenshot;  // windowed: save the last frame here as a PNG, then exit
  bool stats = false;      // windowed: print frame times and draw counts at exit
  bool autoplay = false;   // the bot plays (and in RunTest: presses start and wiggles)
  std::string botSide = "random";  // angel, devil or random
  std::string botAim = "help";     // help or harm: whether the bot plays for its side or against it
  std::string botAds = "random";   // always, never or random: the bot's answer to ad offers
  int stage = 0;           // RunTest: the stage whose route is run
  int stages = 1;          // autoplay: stage ends the bot plays before it quits
  int trades = 0;          // autoplay: trades the bot plays before it quits (0: the stages decide)
  double botSkill = 1.0;   // autoplay: 1 looks far ahead and reacts at once, 0 plays casually
  // Debug aids: ask the device services for a test ad ("interstitial", "rewarded",
  // "rewarded-interstitial", "app-open", "banner") or dialog ("consent", "privacy-options",
  // "review") at start-up; empty: none.
  std::string showTestAd;
  std::string showTestDialog;
  // Debug aid: open a collection screen ("cards", "lines", "collection", "epic", "detail:N", "full:G") as
  // soon as the game scene shows; empty: none.
  std::string open;
};

struct ParseResult {
  Options options;
  /// Set when the program should exit at once with this code (help shown, or a usage error).
  std::optional<int> exitCode;
};

ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace app
