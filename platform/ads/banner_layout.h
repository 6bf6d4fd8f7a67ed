#pragma once
// Where a banner sits and how big it is, in density-independent points.

namespace platform {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
  int width = 320;
  int height = 50;

  /// The standard banner, 320 x 50.
  static constexpr AdSize Banner() { return {320, 50}; }
  static constexpr AdSize LargeBanner() { return {320, 100}; }
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  constexpr bool operator==(const AdSize&) const = default;
};

}  // namespace platform
