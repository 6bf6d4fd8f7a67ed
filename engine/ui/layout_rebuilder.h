#pragma once
// Runs the layout of a UI tree. The UI system does it for every canvas after each Update; call
// ForceRebuildLayoutImmediate to read laid-out positions sooner (right after filling a list).
namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  /// Both axes, width first: layout inputs bottom-up, then fitters and groups top-down; then
  /// localPosition is brought up to date below `root`.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
