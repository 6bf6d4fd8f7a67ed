/*
 * Keeps a tree of transforms whose local position, rotation and scale are the source, and works
 * out world values from them on demand by walking the parent chain. A computed world value is kept
 * under a bit in cached_ until WorldChanged clears the subtree, so repeated reads are cheap.
 * Setters given world values convert them into the parent's space and store local ones. Attaching
 * and detaching maintain two more things along the chain: the cachedBelow_ flags, which let
 * invalidation stop early, and the observedBelow_ counts, which let notification skip unobserved
 * branches.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The same glm products Quaternion's operators compute, inlined for the chain walks (the
// hottest maths of a frame): the same operations in the same order, so the same bits.
bool Plain(float f) { return f != 0.0f && std::isfinite(f); }

Vector3 Rotated(Quaternion q, Vector3 v) {
  // Most track and UI parents are unrotated: the identity adds only signed zeros to v, which
  // leave every non-zero finite component exactly as it is.
  if (Transform::Bits(q.w) == Transform::Bits(1.0f) && Transform::Bits(q.x) == 0 && Transform::Bits(q.y) == 0 &&
      Transform::Bits(q.z) == 0 && Plain(v.x) && Plain(v.y) && Plain(v.z))
    return v;
  const glm::vec3 r = glm::quat(q.w, q.x, q.y, q.z) * glm::vec3(v.x, v.y, v.z);
  return {r.x, r.y, r.z};
}

Quaternion Product(Quaternion a, Quaternion b) {
  // glm::quat is built here with w first, while the engine's Quaternion is returned as x, y, z, w.
  const glm::quat r = glm::quat(a.w, a.x, a.y, a.z) * glm::quat(b.w, b.x, b.y, b.z);
  return {r.x, r.y, r.z, r.w};
}

}  // namespace

// A transform with cachedBelow_ set has it set on all its ancestors too, so the climb can stop at
// the first one already flagged. If C under B under A caches first, all three are flagged; a
// sibling of C then flags only itself and stops at B.
void Transform::MarkCached(std::uint32_t bits) const {
  cached_ |= bits;
  for (const Transform* t = this; t && !t->cachedBelow_; t = t->parent_) t->cachedBelow_ = true;
}

void Transform::WorldChanged() {
  // Nothing is cached here or further down, so the whole subtree can be skipped. This holds only
  // while every cached value goes through MarkCached.
  if (!cachedBelow_) return;
  cached_ = 0;
  cachedBelow_ = false;
  for (Transform* child : children_) child->WorldChanged();
}

// Has its own flag instead of a bit in cached_: it depends on localRotation_ alone, so a moving
// ancestor leaves it valid.
Quaternion Transform::InverseLocalRotation() const {
  if (!inverseLocalRotationValid_) {
    inverseLocalRotation_ = Quaternion::Inverse(localRotation_);
    inverseLocalRotationValid_ = true;
  }
  return inverseLocalRotation_;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  if (!IsCached(kWorldPosition)) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    MarkCached(kWorldPosition);
  }
  return worldPosition_;
}

void Transform::set_position(Vector3 p) {
  StoreLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (!IsCached(kWorldRotation)) {
    // Folded from this transform up (not parent's world times local): the product order is the
    // one every stored pose and replay was made with.
    Quaternion q = localRotation_;
    // For parent P and grandparent G this gives G * (P * local). Using P's cached world rotation
    // would give (G * P) * local, which can round differently.
    for (const Transform* t = parent_; t; t = t->parent_) q = Product(t->localRotation_, q);
    worldRotation_ = q;
    MarkCached(kWorldRotation);
  }
  return worldRotation_;
}

Quaternion Transform::InverseRotation() const {
  if (!IsCached(kInverseWorldRotation)) {
    inverseWorldRotation_ = Quaternion::Inverse(rotation());
    MarkCached(kInverseWorldRotation);
  }
  return inverseWorldRotation_;
}

// Since world = parent * local, the local rotation is the parent's inverse world rotation times q.
// Normalizing keeps rounding errors from building up over repeated sets.
void Transform::set_rotation(Quaternion q) {
  // World rotation tweens set this every frame under parents that stay put.
  StoreLocalRotation((parent_ ? Product(parent_->InverseRotation(), q) : q).normalized());
}

// Multiplies the local scales per axis and leaves rotations out: a parent of (2, 1, 1) and a child
// of (1, 3, 1) give (2, 3, 1) however either is turned.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  if (!IsCached(kLossyScale)) {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
    lossyScale_ = s;
    MarkCached(kLossyScale);
  }
  return lossyScale_;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  set_position(p);
  set_rotation(q);
}

// Applies scale, then rotation, then position at each level, from this transform up to the root.
// With local position (10, 0, 0), scale 2 and no rotation or parent, (1, 0, 0) becomes (12, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localPosition_ + Rotated(t->localRotation_, Vector3::Scale(t->localScale_, p));
  return p;
}

// Allocated at the first matrix request. The matrix getters return references into this storage,
// so a later call after a change overwrites what an earlier reference shows.
Transform::Maps& Transform::KeptMaps() const {
  if (!maps_) maps_ = std::make_unique<Maps>();
  return *maps_;
}

const Affine& Transform::localToWorldMatrix() const {
  Maps& maps = KeptMaps();
  if (!IsCached(kLocalToWorld)) {
    const Affine local = Affine::Trs(localPosition_, localRotation_, localScale_);
    // The recursion caches the matrix of every ancestor as well, so siblings asked next multiply
    // only once.
    maps.localToWorld = parent_ ? parent_->localToWorldMatrix() * local : local;
    MarkCached(kLocalToWorld);
  }
  return maps.localToWorld;
}

const Affine& Transform::worldToLocalMatrix() const {
  Maps& maps = KeptMaps();
  if (!IsCached(kWorldToLocal)) {
    const Affine local = Affine::InverseTrs(localPosition_, localRotation_, localScale_);
    // The inverse runs in the opposite order: world to parent space first, then parent to local,
    // hence local on the left.
    maps.worldToLocal = parent_ ? local * parent_->worldToLocalMatrix() : local;
    MarkCached(kWorldToLocal);
  }
  return maps.worldToLocal;
}

// Undoes TransformPoint from the root down: position, then rotation, then scale. An axis with zero
// scale has no inverse and yields 0 instead of an infinity or NaN.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 v = Rotated(InverseLocalRotation(), p - localPosition_);
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::Rotate(Vector3 euler, Space relativeTo) {
  Quaternion e = Quaternion::Euler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) set_localRotation(localRotation_ * e);
  else set_rotation(e * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  Quaternion e = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) set_localRotation(localRotation_ * e);
  else set_rotation(e * rotation());
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  set_position(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 d = worldTarget - position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
  // it is.
  if (d.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(d, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Debug::LogError(fmt::format("Cannot parent '{}' under its own descendant '{}'", gameObject().name(),
                                parent->gameObject().name()));
    return;
  }
  // Read before the move, because afterwards these getters would follow the new parent chain.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  world().Reparent(*this, parent);
  if (worldPositionStays) {
    set_position(pos);
    set_rotation(rot);
    if (parent_) {
      Vector3 ps = parent_->lossyScale();
      // World scale 4 under a parent of scale 2 becomes local 2. Where the parent's scale is 0 no
      // local value can restore it, so the world value is stored unchanged.
      auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
      set_localScale({safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
    } else {
      set_localScale(scale);
    }
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError(fmt::format("Transform child out of bounds: '{}' has {} children, asked for {}",
                                gameObject().name(), childCount(), index));
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return world().RootIndex(*this);
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    world().SetRootIndex(*this, index);
    return;
  }
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the erase, so the index is the final place: moving A to 1 in A, B, C leaves B, C
  // and gives B, A, C. An index equal to the shortened size appends.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Matches direct children against the part before the first slash. When several share that name, a
// failed search below one goes on to the next.
Transform* Transform::Find(std::string_view path) const {
  std::string_view head = path, rest;
  if (auto slash = path.find('/'); slash != std::string_view::npos) {
    head = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (rest.empty()) return child;
    if (Transform* found = child->Find(rest)) return found;
  }
  return nullptr;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Expects a transform already detached from its old parent, as it removes nothing there. Clearing
// the caches first also drops cachedBelow_; a flagged subtree under an unflagged parent would be
// missed by later invalidation. A negative or too large index appends.
void Transform::AttachTo(Transform* parent, int index) {
  WorldChanged();
  parent_ = parent;
  if (!parent) return;
  auto& list = parent->children_;
  if (index < 0 || index > static_cast<int>(list.size())) list.push_back(this);
  else list.insert(list.begin() + index, this);
  for (Transform* t = parent; t; t = t->parent_) t->observedBelow_ += observedBelow_;
}

void Transform::Detach() {
  if (!parent_) return;
  WorldChanged();
  // Must run while parent_ is still set, since the old ancestors are reached through it.
  for (Transform* t = parent_; t; t = t->parent_) t->observedBelow_ -= observedBelow_;
  auto& list = parent_->children_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  parent_ = nullptr;
}

// observedBelow_ counts registrations on the transform itself and on everything below it. An
// observer added twice is stored, counted and called twice.
void Transform::AddObserver(TransformObserver* observer) {
  if (!observer) return;
  observers_.push_back(observer);
  for (Transform* t = this; t; t = t->parent_) ++t->observedBelow_;
}

// Removes one registration; an unknown observer returns before the counts change, which keeps them
// matched to the lists.
void Transform::RemoveObserver(TransformObserver* observer) {
  auto it = std::find(observers_.begin(), observers_.end(), observer);
  if (it == observers_.end()) return;
  observers_.erase(it);
  for (Transform* t = this; t; t = t->parent_) --t->observedBelow_;
}

// Calls this transform's observers before those of its children. The loops walk the live lists, so
// a callback must not alter the observers or children being walked.
void Transform::NotifyObservers() {
  for (TransformObserver* o : observers_) o->OnTransformChanged(*this);
  for (Transform* child : children_)
    if (child->observedBelow_ != 0) child->NotifyObservers();
}

}  // namespace engine
