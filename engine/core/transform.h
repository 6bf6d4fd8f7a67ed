#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the hierarchy.
// World values are computed from the parent chain when asked for.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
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
  void set_localPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
  }
  void set_localRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Changed();
  }
  void set_localScale(Vector3 s) {
    localScale_ = s;
    Changed();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 e) {
    localRotation_ = Quaternion::Euler(e);
    Changed();
  }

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
  const std::vector<Transform*>& children() const { return children_; }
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

 private:
  friend class World;
  friend class GameObject;
  void AttachTo(Transform* parent, int index);
  void Detach();
  // Unwatched subtrees cost one comparison per change.
  void Changed() {
    if (observedBelow_ != 0) NotifyObservers();
  }
  void NotifyObservers();

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::vector<TransformObserver*> observers_;
  int observedBelow_ = 0;  // observers on this transform and its descendants
};

}  // namespace engine
