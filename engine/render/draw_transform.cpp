/*
 * Builds the drawn placement of an object by recursing up to the root and accumulating on the way
 * back down. A parent's matrix, rotation, scale and alpha are therefore already in `out` when its
 * child multiplies onto them.
 */
#include "engine/render/draw_transform.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// The columns are the scaled and rotated axes, then the position, so a point is scaled first,
// rotated next and moved last.
glm::mat4 Trs(Vector3 p, Quaternion q, Vector3 s) {
  const Vector3 x = q * Vector3{s.x, 0, 0}, y = q * Vector3{0, s.y, 0}, z = q * Vector3{0, 0, s.z};
  glm::mat4 m(1.0f);
  m[0] = {x.x, x.y, x.z, 0};
  m[1] = {y.x, y.y, y.z, 0};
  m[2] = {z.x, z.y, z.z, 0};
  m[3] = {p.x, p.y, p.z, 1};
  return m;
}

void Compose(const Transform& t, DrawTransform& out) {
  if (const Transform* parent = t.parent()) Compose(*parent, out);
  Vector3 p = t.localPosition();
  Quaternion q = t.localRotation();
  Vector3 s = t.localScale();
  if (const Animator* a = t.gameObject().GetComponent<Animator>(); a && a->isActiveAndEnabled()) {
    const AnimatorPose& pose = a->pose();
    p += pose.position;
    q = q * pose.rotation;
    s = Vector3::Scale(s, pose.scale);
    out.alpha *= pose.alpha;
  }
  // The local matrix goes on the right: a point meets its own placement before its parents'.
  out.matrix = out.matrix * Trs(p, q, s);
  out.rotation = out.rotation * q;
  out.scale = Vector3::Scale(out.scale, s);
}

}  // namespace

DrawTransform DrawTransform::Of(const Transform& transform) {
  DrawTransform out;
  Compose(transform, out);
  return out;
}

Vector3 DrawTransform::TransformPoint(Vector3 local) const {
  const glm::vec4 p = matrix * glm::vec4(local.x, local.y, local.z, 1.0f);
  return {p.x, p.y, p.z};
}

}  // namespace engine
