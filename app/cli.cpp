/*
 * Turns the program's arguments into an Options value plus an optional exit code. Each option is
 * bound by reference to a field of the result and, where the values are limited, given a check
 * that sees the text before it is converted. One parse call then fills the fields, and an option
 * that was not given leaves its field at the default from the header. Help and usage errors both
 * arrive as exceptions and end up as an exit code, so a caller has to look at exitCode before
 * using the options.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <cstdio>

#include "app/cli_checks.h"
#include "game/cards/collection_opener.h"

namespace app {

namespace {

// A year of game time, and as many frames: far beyond any run, far from overflowing a count.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;
// Comes to 1,892,160,000, which still fits a 32-bit long, the narrowest type Options::frames can
// have. A limit above 2,147,483,647 would let the check accept counts that the field cannot hold
// on such platforms.
constexpr long long kMaxFrames = 365LL * 24 * 3600 * 60;

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  ParseResult result;
  // The parser keeps references into this object and writes through them during parse, so result
  // has to stay in place until parsing is over.
  Options& o = result.options;
  CLI::App cli{"Halo Horns: pick angel or devil, steer through the gates, collect the girl cards."};
  cli.add_flag("--headless", o.headless, "Run the game loop without a window");
  // The field is an optional, so "--frames 0" stays distinct from no --frames at all.
  cli.add_option("--frames", o.frames, "Run this many frames, then exit")->check(cli_checks::Whole(0, kMaxFrames));
  cli.add_option("--seconds", o.seconds, "Run this many seconds of game time, then exit")
      ->check(cli_checks::Number(0, kMaxSeconds));
  // Options uses an empty scene to mean that none was given, so an explicit empty value is refused
  // rather than read as the default. The path options below follow the same rule.
  cli.add_option("--scene", o.scene, "Start in this scene instead of the first of the build order")
      ->check(cli_checks::NonEmpty());
  cli.add_option("--seed", o.seed, "Seed of the game's random numbers")->check(cli_checks::Seed());
  cli.add_flag("--print-state-hash", o.printStateHash, "Print the world's state hash at the end of the run");
  cli.add_option("--log-file", o.logFile, "Also append every log line to this file")->check(cli_checks::NonEmpty());
  cli.add_flag("--quiet", o.quiet, "Do not echo log lines to stderr");
  cli.add_option("--save", o.savePath, "Save file to use instead of $XDG_DATA_HOME/halohorns/save.db")
      ->check(cli_checks::NonEmpty());
  cli.add_flag("--dump-save", o.dumpSave, "Print every saved key with its type and value as JSON, then exit");
  cli.add_option("--ads-fill", o.adsFill, "Share of ad requests the local ad network fills (0 to 1)")
      ->check(cli_checks::Number(0, 1));
  cli.add_option("--ads-latency", o.adsLatency, "Seconds the local ad network takes to load an ad")
      ->check(cli_checks::Number(0, 60));
  // IsMember without a transform compares the exact text: "watch" passes and "Watch" is a usage
  // error.
  cli.add_option("--ads-viewer", o.adsViewer, "Whether the viewer watches ads to the end, closes them early, or either by a seeded roll")
      ->check(CLI::IsMember({"watch", "close", "random"}));
  cli.add_flag("--offline", o.offline, "Run as if the device had no network");
  cli.add_option("--pause-after", o.pauseAfter, "Open the pause screen after this many seconds in the game scene (debug)")
      ->check(cli_checks::Number(0, kMaxSeconds));
  cli.add_option("--offline-after", o.offlineAfter, "Go offline after this many seconds in the game scene (debug)")
      ->check(cli_checks::Number(0, kMaxSeconds));
  cli.add_option("--card-sheet", o.cardSheet, "Write a PNG contact sheet of every card picture, then exit")
      ->check(cli_checks::NonEmpty());
  cli.add_option("--screenshot", o.screenshot,
                 "Draw the --frames (default 1) in the window at a fixed 1/60 s, save the last as a PNG, then exit")
      ->check(cli_checks::NonEmpty());
  cli.add_flag("--stats", o.stats, "Print frame times and draw calls when the window closes");
  // Kept so that the options below can name this flag in needs().
  CLI::Option* autoplay =
      cli.add_flag("--autoplay", o.autoplay, "Let the bot play: it presses start, picks a side and steers");
  cli.add_option("--bot-side", o.botSide, "The side the bot picks at the start gates")
      ->check(CLI::IsMember({"angel", "devil", "random"}));
  cli.add_option("--bot-aim", o.botAim, "Whether the bot plays for its side or against it (to reach a lost run)")
      ->check(CLI::IsMember({"help", "harm"}));
  cli.add_option("--bot-ads", o.botAds, "Whether the bot takes the rewarded-ad offers of the stage-end screens")
      ->check(CLI::IsMember({"always", "never", "random"}));
  cli.add_option("--bot-skill", o.botSkill, "Autoplay: how well the bot plays, from 0 (casual) to 1")
      ->check(cli_checks::Number(0, 1));
  // needs() makes --stages without --autoplay a usage error instead of a silently ignored value.
  // The upper limit is INT_MAX because the field is an int.
  cli.add_option("--stages", o.stages, "Autoplay: quit after the bot has seen this many stages end (0: never)")
      ->check(cli_checks::Whole(0, INT_MAX))
      ->needs(autoplay);
  cli.add_option("--trades", o.trades, "Autoplay: quit after the bot has seen this many trades end (0: the stages decide)")
      ->check(cli_checks::Whole(0, INT_MAX))
      ->needs(autoplay);
  cli.add_option("--stage", o.stage, "RunTest and ShooterRun: the stage (0-based) whose route is run")
      ->check(cli_checks::Whole(0, INT_MAX));
  cli.add_option("--show-test-ad", o.showTestAd, "Load and show a test ad at start-up (debug)")
      ->check(CLI::IsMember({"interstitial", "rewarded", "rewarded-interstitial", "app-open", "banner"}));
  cli.add_option("--show-test-dialog", o.showTestDialog, "Open a consent form or the review card at start-up (debug)")
      ->check(CLI::IsMember({"consent", "privacy-options", "review"}));
  // The list of screens is judged by CollectionOpener, so a new screen name has to be accepted
  // there; the help text and the message here repeat the names and need the same edit. As with
  // other validators, an empty string means accepted and other text is the error.
  cli.add_option("--open", o.open, "Open a collection screen at start-up: cards, lines, collection, epic, detail:N or full:G (debug)")
      ->check(CLI::Validator(
          [](std::string& name) {
            return game::CollectionOpener::IsScreenName(name) ? std::string()
                                                              : "expected cards, lines, collection, epic, detail:N or full:G";
          },
          "SCREEN"));
  cli.add_option("--push", o.push, "Deliver a push message \"title|body\" after start-up");
  try {
    // On success nothing below runs and exitCode stays empty, which tells the caller to go on.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help by throwing too, with exit code 0. cli.exit prints the help text and
    // returns that code.
    if (e.get_exit_code() == 0) {
      result.exitCode = cli.exit(e);  // help
    } else {
      // Usage errors exit 2, with one line that names the flag and shows the value as typed.
      std::fprintf(stderr, "halohorns: %s\n", e.what());
      // Options handled before the error may already have been written, so the options of a failed
      // parse are a mix of given and default values.
      result.exitCode = 2;
    }
  }
  return result;
}

}  // namespace app
