#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the hierarchy.
// World values are computed from the parent chain when first asked for and kept until this
// transform, an ancestor or the parent link changes: the kept value is the very one the chain
// walk gives, so a cached answer and a fresh one are bit for bit the same.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_pool.h"
#include "engine/math/affine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

enum class Space { World, Self };

class Transform;

/// Told when the world pose of a watched transform may have changed: its own values, an
/// ancestor's, or its parent. Systems that mirror transforms (physics) watch them so they never
/// have to poll every object. The callback must only take note: no hierarchy or watch changes.
class TransformObserver {
 public:
  virtual ~TransformObserver() = default;
  virtual void OnTransformChanged(Transform& transform) = 0;
};

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override = default;

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void set_localPosition(Vector3 p) { StoreLocalPosition(p); }
  void set_localRotation(Quaternion q) { StoreLocalRotation(q.normalized()); }
  void set_localScale(Vector3 s) {
    const bool moved = !SameBits(s, localScale_);
    localScale_ = s;
    Changed(moved);
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 e) { StoreLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
  /// The world scale, ignoring any skew that rotated non-uniform parents would add.
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void set_forward(Vector3 f) { set_rotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  /// Local to world (this transform's own values included) and back as affine maps, kept until
  /// the pose here or above changes. They agree with TransformPoint and InverseTransformPoint to
  /// a float's rounding, not bit for bit: they are for work that converts every frame and needs
  /// no more (world-space tweens). Physics, drawing and the state hash use the chain walks.
  const Affine& localToWorldMatrix() const;
  const Affine& worldToLocalMatrix() const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

  /// Self: local rotation times Euler(euler). World: Euler(euler) times world rotation.
  void Rotate(Vector3 euler, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  /// Self moves along the object's own axes (without scale); World along the world axes.
  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

  Transform* parent() const { return parent_; }
  Transform& root();
  /// With `worldPositionStays` the world position, rotation and (approximately) scale are kept;
  /// otherwise the local values are kept. A parent that is this transform or below it is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at `index`, or null (with an error log) when out of range.
  Transform* GetChild(int index) const;
  const PoolVector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// A direct child by name, or a path of child names ("Body/Card"); null when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  /// Watches this transform: the observer hears of every change to its world pose until removed.
  /// An observer added twice is told twice and must be removed twice.
  void AddObserver(TransformObserver* observer);
  void RemoveObserver(TransformObserver* observer);

  /// True for the UI's RectTransform: lets the UI tell its rects apart without a dynamic_cast
  /// on every walk.
  bool isRect() const { return isRect_; }

  /// The bits of a float: kept values are checked against these, so -0 and 0 differ. (memcpy,
  /// not std::bit_cast: the web build's library has no bit_cast yet.)
  static std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  }

 protected:
  explicit Transform(bool isRect) : isRect_(isRect) {}
  // Bits of `cached_`: which derived values are current. The low byte is this class's; the
  // rest is free for subclasses (a UI rect keeps its size and corners here).
  static constexpr std::uint32_t kWorldPosition = 1u << 0;
  static constexpr std::uint32_t kWorldRotation = 1u << 1;
  static constexpr std::uint32_t kLossyScale = 1u << 2;
  static constexpr std::uint32_t kInverseWorldRotation = 1u << 3;
  static constexpr std::uint32_t kLocalToWorld = 1u << 4;
  static constexpr std::uint32_t kWorldToLocal = 1u << 5;
  static constexpr std::uint32_t kFirstSubclassBit = 1u << 8;
  /// Marks `bits` current here; the subtree walk of WorldChanged then knows to visit this node.
  void MarkCached(std::uint32_t bits) const;
  bool IsCached(std::uint32_t bit) const { return (cached_ & bit) != 0; }
  /// Forgets every world-derived value of this transform and its descendants. Called by every
  /// change of local values and of the parent link; a subclass calls it when it changes what
  /// its children are placed against.
  void WorldChanged();

 private:
  friend class World;
  friend class GameObject;
  void AttachTo(Transform* parent, int index);
  void Detach();
  // Unwatched subtrees cost one comparison per change, and so do subtrees with nothing cached.
  // Observers hear of every write, as before; kept values go only when a value really changed
  // (bit for bit), so writing the same pose each frame keeps the caches below.
  void Changed(bool moved = true) {
    if (moved) WorldChanged();
    if (observedBelow_ != 0) NotifyObservers();
  }
  void StoreLocalPosition(Vector3 p) {
    const bool moved = !SameBits(p, localPosition_);
    localPosition_ = p;
    Changed(moved);
  }
  void StoreLocalRotation(Quaternion q) {
    const bool moved = !SameBits(q, localRotation_);
    localRotation_ = q;
    if (moved) inverseLocalRotationValid_ = false;
    Changed(moved);
  }
  static bool SameBits(float a, float b) { return Bits(a) == Bits(b); }
  static bool SameBits(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
  static bool SameBits(Quaternion a, Quaternion b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
  }
  void NotifyObservers();
  Quaternion InverseLocalRotation() const;
  Quaternion InverseRotation() const;

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  PoolVector<Transform*> children_;
  PoolVector<TransformObserver*> observers_;
  int observedBelow_ = 0;  // observers on this transform and its descendants
  bool isRect_ = false;

  // What the world getters last computed, valid per bit of cached_.
  mutable std::uint32_t cached_ = 0;
  // Set when this transform or a descendant holds a cached value: invalidation stops at
  // subtrees where nothing is kept, so a moving object with idle children costs one check each.
  mutable bool cachedBelow_ = false;
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Quaternion inverseWorldRotation_{};
  mutable Vector3 lossyScale_{1, 1, 1};
  // Depends on the local rotation alone, so moves of the parents leave it.
  mutable Quaternion inverseLocalRotation_{};
  mutable bool inverseLocalRotationValid_ = false;
  // The affine maps, made on first use: most transforms are never asked for them.
  struct Maps {
    Affine localToWorld;
    Affine worldToLocal;
  };
  Maps& KeptMaps() const;
  mutable std::unique_ptr<Maps> maps_;
};

}  // namespace engine
