#pragma once
// Short texts for big numbers ("1.5K", "2.5M") and time spans ("45s", "1m30s", "26h0m").
#include <chrono>
#include <string>

namespace game {

class NumberFormatter {
 public:
  /// From 1e3 up: the number in thousands, millions, billions, trillions or quadrillions with one
  /// decimal and K, M, B, T or Q; below that (and every negative number) no decimals. Digits are
  /// rounded as the game's number formatting does everywhere: to 15 significant digits first, then
  /// half away from zero ("1.45K" shows as "1.5K"). '.' is the decimal separator.
  static std::string FormatNumber(double number);
  /// Under a minute "<s>s"; under an hour "<m>m<s>s"; else "<whole hours>h<m>m", where s and m are
  /// the span's seconds and minutes components.
  static std::string FormatTimeSpan(std::chrono::nanoseconds timeSpan);
};

}  // namespace game
