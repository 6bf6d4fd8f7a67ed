#pragma once
// The UI's transform: a rectangle placed against its parent's rectangle by anchors, offsets and
// a pivot.
//
// The maths: the parent's rect P (in the parent's local space, relative to its pivot) gives two
// anchor points A0 = P.min + anchorMin * P.size and A1 = P.min + anchorMax * P.size. This rect
// spans [A0 + offsetMin, A1 + offsetMax] with offsetMin = anchoredPosition - sizeDelta * pivot
// and offsetMax = anchoredPosition + sizeDelta * (1 - pivot). So its size is (A1 - A0) + sizeDelta
// and its pivot sits at lerp(A0, A1, pivot) + anchoredPosition. A parent that is not a
// RectTransform counts as an empty rect at its origin.
//
// localPosition of the Transform base is the pivot's position relative to the parent's pivot, in
// the parent's local units, so rotation, scale and TransformPoint work as for any transform. The
// anchored values are the truth: every setter here rewrites localPosition at once, and the UI
// pass (each frame after Update, and LayoutRebuilder::ForceRebuildLayoutImmediate) rewrites it
// when a parent's rect has changed since. A direct write to localPosition or position (game code
// moving a picture, a reparent that keeps the world position) is noticed by comparing it with
// the value last written here, and becomes the new anchoredPosition.
//
// The UI's own queries (rect, GetWorldCorners, LocalToWorld, hit tests) are computed from the
// anchored values up the chain, so they are current even before the next UI pass. The size, the
// live local position and the world corners are kept until something they depend on changes:
// every setter here, a direct move, a reparent or any change above invalidates them (through the
// transform's world-change walk), and a setter that changes nothing invalidates nothing, so a
// layout pass over an unchanged screen leaves every kept value in place.
#include <array>

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_parts.h"

namespace engine {

class RectTransform : public Transform {
 public:
  RectTransform() : Transform(true) {}
  /// `t` as a RectTransform, or null: a flag test, no dynamic_cast.
  static RectTransform* Of(Transform* t) { return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr; }
  static const RectTransform* Of(const Transform* t) {
    return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
  }

  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  /// The pivot's offset from the anchor reference point lerp(A0, A1, pivot).
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  /// The lower left corner relative to the lower left anchor.
  Vector2 offsetMin() const;
  /// The upper right corner relative to the upper right anchor.
  Vector2 offsetMax() const;

  void set_anchorMin(Vector2 v);
  void set_anchorMax(Vector2 v);
  void set_pivot(Vector2 v);
  void set_anchoredPosition(Vector2 v);
  void set_sizeDelta(Vector2 v);
  void set_offsetMin(Vector2 v);
  void set_offsetMax(Vector2 v);
  /// Both anchors at once (the usual way to switch between point and stretch anchors).
  void SetAnchors(Vector2 min, Vector2 max);
  /// Stretches over the whole parent rect with no offsets.
  void FillParent();

  /// The rect in local space: relative to the pivot, before rotation and scale.
  Rect rect() const;
  Vector2 size() const;
  /// Corners in local space: bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetLocalCorners() const;
  /// The same corners in world space. Under a screen-space canvas world space is screen pixels
  /// (origin bottom left), so these are where the element is drawn.
  std::array<Vector3, 4> GetWorldCorners() const;

  /// Keeps the anchors and sets sizeDelta so the rect has `size` along `axis`.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one parent edge (both anchors on it) and places the rect `inset` away from that
  /// edge with `size` along the edge's axis; the other axis is untouched.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// Like TransformPoint / InverseTransformPoint, but from the anchored values up the chain, so
  /// the answer does not wait for the next UI pass.
  Vector3 LocalToWorld(Vector3 local) const;
  Vector3 WorldToLocal(Vector3 world) const;

  /// The parent as a RectTransform, or null.
  RectTransform* parentRect() const;
  /// Writes localPosition from the anchored values (after a direct move has been adopted).
  void SyncLocalPosition();

  /// The object's UI components by kind (canvases, groups, masks, graphics, layout parts).
  const std::vector<UIPart>& uiParts() const { return uiParts_.Of(gameObject()); }
  bool hasLayoutParts() const { return uiParts_.HasLayout(gameObject()); }

  void HashState(StateHasher& h) const override;

 private:
  /// lerp(A0, A1, pivot) in the parent's local space.
  Vector2 AnchorReference() const;
  /// The localPosition this rect should have now (x, y from the anchored values; z as stored).
  Vector3 LiveLocalPosition() const;
  bool MovedDirectly() const;
  void AdoptDirectMove();
  /// Writes the localPosition the anchored values give. `rectChanged`: the size or pivot changed
  /// too (what the children are placed against), so kept values below go even if the position
  /// stays.
  void WriteLocalPosition(bool rectChanged);
  Vector3 ComputeLiveLocalPosition() const;
  Vector3 WorldToLocalFrom(const Transform& t, Vector3 world) const;

  static constexpr std::uint32_t kSize = kFirstSubclassBit << 0;
  static constexpr std::uint32_t kLiveLocalPosition = kFirstSubclassBit << 1;
  static constexpr std::uint32_t kWorldCorners = kFirstSubclassBit << 2;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  Vector3 written_{};  // the localPosition last written from the anchored values

  mutable Vector2 size_{};
  mutable Vector3 liveLocalPosition_{};
  mutable std::array<Vector3, 4> worldCorners_{};
  UIParts uiParts_;
};

}  // namespace engine
