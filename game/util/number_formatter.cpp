#include "game/util/number_formatter.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/debug.h"

namespace game {
namespace {

// `value` with `decimals` places: rounded to 15 significant digits, then half away from zero, so
// a number written as 1.45 shows as 1.5 although the double is a hair below it.
std::string FormatFixed(double value, int decimals) {
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  std::string digits;  // the 15 significant digits
  int pointPos = 1;    // digits before the decimal point
  if (magnitude != 0.0) {
    const std::string scientific = fmt::format("{:.14e}", magnitude);  // d.ddddddddddddddde±x
    digits = scientific.substr(0, 1) + scientific.substr(2, 14);
    pointPos = std::atoi(scientific.c_str() + scientific.find('e') + 1) + 1;
  } else {
    digits = std::string(15, '0');
  }

  // The digits of value * 10^decimals as a whole number, rounded on the first dropped digit.
  const int keep = pointPos + decimals;
  std::string whole;
  for (int i = 0; i < keep; ++i) whole += i < 15 ? digits[static_cast<std::size_t>(i)] : '0';
  const bool roundUp = keep >= 0 && keep < 15 && digits[static_cast<std::size_t>(keep)] >= '5';
  if (roundUp) {
    int i = static_cast<int>(whole.size()) - 1;
    for (; i >= 0 && whole[static_cast<std::size_t>(i)] == '9'; --i) whole[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++whole[static_cast<std::size_t>(i)];
    } else {
      std::string carried(1, '1');
      carried += whole;
      whole.swap(carried);
    }
  }
  const std::size_t minimum = static_cast<std::size_t>(decimals) + 1;
  if (whole.size() < minimum) {
    std::string padded(minimum - whole.size(), '0');
    padded += whole;
    whole.swap(padded);
  }

  const std::size_t point = whole.size() - static_cast<std::size_t>(decimals);
  const std::size_t firstDigit = whole.find_first_not_of('0');
  std::string text;
  // A value that rounds to nothing shows without a sign.
  if (negative && firstDigit != std::string::npos) text += '-';
  // Leading zeros only come from the padding above; keep one before the point.
  if (firstDigit == std::string::npos || firstDigit >= point) text += '0';
  else text.append(whole, firstDigit, point - firstDigit);
  if (decimals > 0) {
    text += '.';
    text.append(whole, point, static_cast<std::size_t>(decimals));
  }
  return text;
}

}  // namespace

std::string NumberFormatter::FormatNumber(double number) {
  if (!std::isfinite(number)) {
    engine::Debug::LogWarning("NumberFormatter.FormatNumber: the number is not finite");
    return std::isnan(number) ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
  }
  struct Scale {
    double at;
    const char* suffix;
  };
  static constexpr Scale kScales[] = {{1e15, "Q"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
  for (const Scale& scale : kScales)
    if (number >= scale.at) return FormatFixed(number / scale.at, 1) + scale.suffix;
  return FormatFixed(number, 0);
}

std::string NumberFormatter::FormatTimeSpan(std::chrono::nanoseconds timeSpan) {
  using std::chrono::duration_cast;
  // Components truncate toward zero and keep the span's sign.
  const long long seconds = duration_cast<std::chrono::seconds>(timeSpan).count() % 60;
  const long long minutes = duration_cast<std::chrono::minutes>(timeSpan).count() % 60;
  const long long hours = duration_cast<std::chrono::hours>(timeSpan).count();
  if (timeSpan < std::chrono::minutes(1)) return fmt::format("{}s", seconds);
  if (timeSpan < std::chrono::hours(1)) return fmt::format("{}m{}s", minutes, seconds);
  return fmt::format("{}h{}m", hours, minutes);
}

}  // namespace game
