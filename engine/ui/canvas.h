#pragma once
// A screen-space overlay canvas: the root of a UI tree, drawn over the 3-D scene.
//
// A root canvas fits itself to the world's screen every UI pass: its rect is the screen size
// divided by scaleFactor, and its transform is placed so that world space under it is screen
// pixels (origin bottom left). With ScaleWithScreenSize the layout keeps the reference resolution
// and is scaled to the screen: scaleFactor blends the width ratio and the height ratio
// logarithmically by matchWidthOrHeight (0 width, 1 height), so a 540 x 960 screen gives 0.5.
//
// Canvases draw by sortingOrder (equal orders in hierarchy order), their contents in hierarchy
// order, later on top. A canvas below another canvas belongs to it, unless it overrides sorting,
// which makes it a layer of its own with its own sortingOrder. A disabled canvas hides its tree.
#include "engine/core/behaviour.h"
#include "engine/math/vector.h"

namespace engine {

class RectTransform;
class World;

class Canvas : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  int sortingOrder = 0;
  /// For a nested canvas: draw as a layer of its own at sortingOrder.
  bool overrideSorting = false;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  /// Used by ConstantPixelSize; values of zero or below count as 1.
  float constantScaleFactor = 1;

  float matchWidthOrHeight() const { return match_; }
  /// Clamped to [0, 1].
  void set_matchWidthOrHeight(float match);

  /// Screen pixels per canvas unit (a nested canvas uses its root's).
  float scaleFactor() const;
  /// No canvas above it.
  bool isRootCanvas() const;
  /// The topmost canvas of its tree (itself for a root canvas).
  Canvas* rootCanvas() const;
  /// Null (with an error logged on Awake) when the object was not made as a UI object.
  RectTransform* rectTransform() const;

  /// Sizes and places a root canvas for the current screen (each UI pass does it).
  void FitToScreen();
  /// Runs the UI pass of a world now: canvases fitted, layouts rebuilt, positions synced.
  static void ForceUpdateCanvases(World& world);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void HashState(StateHasher& h) const override;

 private:
  float match_ = 0;
};

}  // namespace engine
