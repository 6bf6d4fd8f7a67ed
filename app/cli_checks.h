#pragma once
// The checks every command-line value goes through before the game sees it. A value is taken as
// typed or refused with one line naming the flag and showing the value: no NaN or infinity
// slipping past a range check, no wrapped or saturated seeds, no empty paths that mean the default.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace app::cli_checks {

/// A finite decimal number from `lo` to `hi`, e.g. "0.25" or "3e2".
CLI::Validator Number(double lo, double hi);
/// A whole decimal number from `lo` to `hi`, without a sign beyond a leading "-".
CLI::Validator Whole(long long lo, long long hi);
/// A whole number from 0 to 2^64 - 1, in decimal.
CLI::Validator Seed();
/// Any text but an empty one.
CLI::Validator NonEmpty();

}  // namespace app::cli_checks
