/*
 * Builds the validators that judge option values as raw text. Each one returns an empty string to
 * accept, or a message quoting the text and the expected range to refuse, and leaves the text
 * itself unchanged. The number parsed here serves the check alone; CLI11 converts the text again
 * for the field. The second argument of each validator is the type description shown in the help.
 */
#include "app/cli_checks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

namespace app::cli_checks {
namespace {

// Up to 17 significant digits, no 309-digit fixed notation.
std::string Show(double v) { return fmt::format("{:.17g}", v); }

// False when nothing is left from `from` on, so an empty text does not count as a number.
bool AllDigits(const std::string& text, std::size_t from) {
  if (from >= text.size()) return false;
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

CLI::Validator Number(double lo, double hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        const std::string wanted = fmt::format("a number from {} to {}", Show(lo), Show(hi));
        // strtod would take "nan", "inf", hex floats and leading spaces.
        const bool plain = !text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string::npos;
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
        // would refuse a good value.
        errno = 0;
        const double v = plain ? std::strtod(text.c_str(), &end) : 0.0;
        // The end pointer catches text that is made of allowed characters but is no number: "1e"
        // stops after the 1 and "3-4" after the 3. ERANGE catches "1e999". When plain is false,
        // end is still null, and the first test settles the case.
        if (!plain || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) {
          return fmt::format("\"{}\" is not {}", text, wanted);
        }
        if (v < lo || v > hi) return fmt::format("\"{}\" is not {}", text, wanted);
        return {};
      },
      fmt::format("NUMBER in [{} - {}]", Show(lo), Show(hi)));
}

CLI::Validator Whole(long long lo, long long hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        const std::string wanted = fmt::format("a whole number from {} to {}", lo, hi);
        // One leading "-" is skipped if something follows it. A lone "-" is checked from index 0
        // and fails as a non-digit, and so does "+5".
        if (!AllDigits(text, text.size() > 1 && text[0] == '-' ? 1 : 0)) return fmt::format("\"{}\" is not {}", text, wanted);
        errno = 0;
        const long long v = std::strtoll(text.c_str(), nullptr, 10);
        // strtoll saturates on overflow, so a huge value would look like LLONG_MAX; errno tells
        // the two apart.
        if (errno == ERANGE || v < lo || v > hi) return fmt::format("\"{}\" is not {}", text, wanted);
        return {};
      },
      fmt::format("INT in [{} - {}]", lo, hi));
}

CLI::Validator Seed() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::string wanted = "a whole number from 0 to 18446744073709551615";
        // The digit check has to come first: strtoull accepts "-1" and wraps it to
        // 18446744073709551615.
        if (!AllDigits(text, 0)) return fmt::format("\"{}\" is not {}", text, wanted);
        errno = 0;
        // The result is dropped because errno alone gives the answer: 18446744073709551616 sets
        // ERANGE, one less does not.
        std::strtoull(text.c_str(), nullptr, 10);
        if (errno == ERANGE) return fmt::format("\"{}\" is not {}", text, wanted);
        return {};
      },
      "UINT64");
}

CLI::Validator NonEmpty() {
  return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "\"\" is empty" : ""; },
                        "TEXT");
}

}  // namespace app::cli_checks
