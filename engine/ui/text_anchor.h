#pragma once
// Nine-way alignment, shared by text and layout groups: row major from the upper left.

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

namespace ui {
/// 0 for left, 0.5 for centre, 1 for right.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// 0 for upper, 0.5 for middle, 1 for lower (measured from the top, as layouts place children).
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
}  // namespace ui

}  // namespace engine
