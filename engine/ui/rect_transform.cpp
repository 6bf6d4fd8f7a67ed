/*
 * Converts between the anchored values and the transform's localPosition, and derives size and
 * world corners from them. Setters that build on the old values adopt a pending direct move first,
 * then change fields, then write localPosition; adopting after the change would measure the move
 * against the wrong anchors. Queries climb the parent chain and keep their results behind cache
 * bits, so a change to the rect has to go through WorldChanged or the rects below would answer
 * with old values.
 */
#include "engine/ui/rect_transform.h"

#include <cstdint>

#include "engine/core/state_hash.h"
#include "engine/math/quaternion.h"
#include "engine/ui/axis.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// Bit equality: -0 and 0 differ (a kept value must be the one a fresh write would leave).
bool Same(float a, float b) { return Transform::Bits(a) == Transform::Bits(b); }
bool Same(Vector2 a, Vector2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

}  // namespace

// --- anchored values -------------------------------------------------------------------------

Vector2 RectTransform::anchoredPosition() const {
  // A direct move not yet adopted is converted on the fly, since a const getter cannot store it.
  if (MovedDirectly()) return XY(localPosition()) - AnchorReference();
  return anchoredPosition_;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

// sizeDelta and anchoredPosition stay as they are, so the rect itself changes. In a parent 400
// wide, with anchorMax.x 0.5 and sizeDelta.x 100, moving anchorMin.x from 0.5 to 0 widens the rect
// from 100 to 300.
void RectTransform::set_anchorMin(Vector2 v) {
  AdoptDirectMove();
  const bool changed = !Same(anchorMin_, v);
  anchorMin_ = v;
  WriteLocalPosition(changed);
}

void RectTransform::set_anchorMax(Vector2 v) {
  AdoptDirectMove();
  const bool changed = !Same(anchorMax_, v);
  anchorMax_ = v;
  WriteLocalPosition(changed);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  AdoptDirectMove();
  const bool changed = !Same(anchorMin_, min) || !Same(anchorMax_, max);
  anchorMin_ = min;
  anchorMax_ = max;
  WriteLocalPosition(changed);
}

void RectTransform::set_pivot(Vector2 v) {
  AdoptDirectMove();
  const bool changed = !Same(pivot_, v);
  pivot_ = v;
  WriteLocalPosition(changed);
}

// Needs no AdoptDirectMove: both coordinates are replaced, so an earlier direct move has nothing
// to contribute.
void RectTransform::set_anchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  // Only this rect moves: what its children are placed against stays.
  WriteLocalPosition(false);
}

void RectTransform::set_sizeDelta(Vector2 v) {
  AdoptDirectMove();
  const bool changed = !Same(sizeDelta_, v);
  sizeDelta_ = v;
  WriteLocalPosition(changed);
}

// With size 100, pivot 0.5 and anchoredPosition 0 the corner is at -50. Setting -30 is a move of
// 20: the size becomes 80 and the position 10, and the opposite corner stays at 10 + 40 = 50.
void RectTransform::set_offsetMin(Vector2 v) {
  AdoptDirectMove();
  // Moving the lower left corner alone: the size shrinks by the move and the pivot follows
  // by the part of it that lies below the pivot.
  Vector2 move = v - (anchoredPosition_ - Mul(sizeDelta_, pivot_));
  const Vector2 before = sizeDelta_;
  sizeDelta_ -= move;
  anchoredPosition_ += Mul(move, Vector2::one() - pivot_);
  WriteLocalPosition(!Same(before, sizeDelta_));
}

// The mirror case: the size grows by the move, and the pivot follows by the share `pivot_`, which
// keeps the lower left corner still.
void RectTransform::set_offsetMax(Vector2 v) {
  AdoptDirectMove();
  Vector2 move = v - (anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot_));
  const Vector2 before = sizeDelta_;
  sizeDelta_ += move;
  anchoredPosition_ += Mul(move, pivot_);
  WriteLocalPosition(!Same(before, sizeDelta_));
}

void RectTransform::FillParent() {
  AdoptDirectMove();
  const bool changed =
      !Same(anchorMin_, Vector2::zero()) || !Same(anchorMax_, Vector2::one()) || !Same(sizeDelta_, Vector2::zero());
  anchorMin_ = Vector2::zero();
  anchorMax_ = Vector2::one();
  sizeDelta_ = Vector2::zero();
  anchoredPosition_ = Vector2::zero();
  WriteLocalPosition(changed);
}

// --- the rect --------------------------------------------------------------------------------

Vector2 RectTransform::size() const {
  if (!IsCached(kSize)) {
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->size();
    size_ = Mul(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
    MarkCached(kSize);
  }
  return size_;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
          Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // The kept corners depend on each transform up to the root, so a change anywhere above has to
  // clear this bit too.
  if (!IsCached(kWorldCorners)) {
    worldCorners_ = GetLocalCorners();
    for (Vector3& c : worldCorners_) c = LocalToWorld(c);
    MarkCached(kWorldCorners);
  }
  return worldCorners_;
}

// Solves the formula of size() for sizeDelta. With anchors 0.25 and 0.75 in a parent 400 wide,
// asking for 150 gives 150 - 200 = -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  const int a = static_cast<int>(axis);
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->size();
  Vector2 d = sizeDelta_;
  ui::Set(d, a, s - ui::Get(parentSize, a) * (ui::Get(anchorMax_, a) - ui::Get(anchorMin_, a)));
  set_sizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
  AdoptDirectMove();
  const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool farEdge = edge == Edge::Top || edge == Edge::Right;
  const float anchor = farEdge ? 1.0f : 0.0f;
  // A new inset alone does not count as a change: the rect moves, but its size and pivot, which
  // children are placed against, stay the same.
  const bool changed = !Same(ui::Get(anchorMin_, a), anchor) || !Same(ui::Get(anchorMax_, a), anchor) ||
                       !Same(ui::Get(sizeDelta_, a), s);
  ui::Set(anchorMin_, a, anchor);
  ui::Set(anchorMax_, a, anchor);
  ui::Set(sizeDelta_, a, s);
  const float p = ui::Get(pivot_, a);
  // The pivot's signed distance from the edge. Inset 10, size 100 and pivot 0.5 give 60 from the
  // left or bottom, and -60 from the right or top, where inwards is negative.
  ui::Set(anchoredPosition_, a, farEdge ? -inset - s * (1.0f - p) : inset + s * p);
  WriteLocalPosition(changed);
}

// --- position bookkeeping --------------------------------------------------------------------

RectTransform* RectTransform::parentRect() const { return Of(parent()); }

// A parent 400 wide with pivot 0.5 spans -200 to 200; with anchors 0 and 1 and an own pivot of
// 0.25 the reference is -200 + 100 = -100.
Vector2 RectTransform::AnchorReference() const {
  Rect p;
  if (RectTransform* pr = parentRect()) p = pr->rect();
  Vector2 a0{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
  Vector2 a1{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
  return a0 + Mul(a1 - a0, pivot_);
}

// z is not compared, because the anchored values do not determine it; a direct write to z is
// simply kept.
bool RectTransform::MovedDirectly() const {
  Vector3 lp = localPosition();
  return lp.x != written_.x || lp.y != written_.y;
}

Vector3 RectTransform::LiveLocalPosition() const {
  if (!IsCached(kLiveLocalPosition)) {
    liveLocalPosition_ = ComputeLiveLocalPosition();
    MarkCached(kLiveLocalPosition);
  }
  return liveLocalPosition_;
}

Vector3 RectTransform::ComputeLiveLocalPosition() const {
  Vector3 lp = localPosition();
  // Until it is adopted, a direct move wins over the anchored values.
  if (MovedDirectly()) return lp;
  Vector2 p = AnchorReference() + anchoredPosition_;
  return {p.x, p.y, lp.z};
}

// Has to run while the anchors and pivot still hold their old values, since AnchorReference reads
// them. A localPosition.x of 30 against a reference of -100 becomes an anchoredPosition.x of 130.
void RectTransform::AdoptDirectMove() {
  if (!MovedDirectly()) return;
  anchoredPosition_ = XY(localPosition()) - AnchorReference();
  written_ = localPosition();
  // The live position now comes from the anchored values, which may round differently.
  WorldChanged();
}

void RectTransform::WriteLocalPosition(bool rectChanged) {
  Vector2 p = AnchorReference() + anchoredPosition_;
  Vector3 next{p.x, p.y, localPosition().z};
  // Writing an unchanged position (the layout pass over a still screen) keeps the values kept
  // below, unless the rect itself changed.
  set_localPosition(next);
  // Must equal what was just stored, or MovedDirectly would take this write for a move by someone
  // else.
  written_ = next;
  if (rectChanged) WorldChanged();
}

void RectTransform::SyncLocalPosition() {
  AdoptDirectMove();
  WriteLocalPosition(false);
}

// Each level scales, then rotates, then adds its position. Rects contribute their live position,
// plain transforms the stored one.
Vector3 RectTransform::LocalToWorld(Vector3 local) const {
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->parent()) {
    const RectTransform* rt = Of(t);
    Vector3 lp = rt ? rt->LiveLocalPosition() : t->localPosition();
    const Quaternion r = t->localRotation();
    const Vector3 scaled = Vector3::Scale(t->localScale(), p);
    // UI levels are almost never turned; rotating by a turn of no axis gives the vector back, and
    // the product is most of a scrolled grid's frame.
    p = lp + (r.x == 0.0f && r.y == 0.0f && r.z == 0.0f ? scaled : r * scaled);
  }
  return p;
}

Vector3 RectTransform::WorldToLocal(Vector3 world) const { return WorldToLocalFrom(*this, world); }

// From the root down to `t`, one level a call (no list of the chain to build).
Vector3 RectTransform::WorldToLocalFrom(const Transform& t, Vector3 world) const {
  const Vector3 p = t.parent() ? WorldToLocalFrom(*t.parent(), world) : world;
  // A scale of 0 flattens an axis, so there is no way back along it; 0 is returned instead of an
  // infinity or NaN.
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  const RectTransform* rt = Of(&t);
  const Vector3 lp = rt ? rt->LiveLocalPosition() : t.localPosition();
  // Undoes LocalToWorld's steps in the opposite order: position, rotation, then scale.
  const Vector3 v = Quaternion::Inverse(t.localRotation()) * (p - lp);
  const Vector3 s = t.localScale();
  return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

void RectTransform::HashState(StateHasher& h) const {
  // Read through the getter, so a direct move still waiting to be adopted is part of the hash.
  Vector2 ap = anchoredPosition();
  for (Vector2 v : {anchorMin_, anchorMax_, pivot_, ap, sizeDelta_}) {
    h.Add(v.x);
    h.Add(v.y);
  }
}

}  // namespace engine
