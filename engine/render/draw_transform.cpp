/*
 * Builds the placement an object is drawn with by walking its parent chain from the root down,
 * layering enabled animators' poses over the stored local values without writing to the
 * transforms.
 */
#include "engine/render/draw_transform.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/math/affine.h"

namespace engine {
namespace {

glm::mat4 Trs(Vector3 p, Quaternion q, Vector3 s) {
  const Affine a = Affine::Trs(p, q, s);
  glm::mat4 m(1.0f);
  m[0] = {a.x.x, a.x.y, a.x.z, 0};
  m[1] = {a.y.x, a.y.y, a.y.z, 0};
  m[2] = {a.z.x, a.z.y, a.z.z, 0};
  m[3] = {a.t.x, a.t.y, a.t.z, 1};
  return m;
}

// Recurses before multiplying, so ancestors end up on the left; `out` must start as identity.
void Compose(const Transform& t, DrawTransform& out) {
  if (const Transform* parent = t.parent()) Compose(*parent, out);
  Vector3 p = t.localPosition();
  Quaternion q = t.localRotation();
  Vector3 s = t.localScale();
  if (const Animator* a = t.gameObject().GetComponent<Animator>(); a && a->isActiveAndEnabled()) {
    const AnimatorPose& pose = a->pose();
    // The offset is added unrotated, in the parent's space.
    p += pose.position;
    q = q * pose.rotation;
    s = Vector3::Scale(s, pose.scale);
    // Fades multiply down the chain: 0.5 under 0.5 gives 0.25.
    out.alpha *= pose.alpha;
  }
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
  // w = 1 lets the translation apply.
  const glm::vec4 p = matrix * glm::vec4(local.x, local.y, local.z, 1.0f);
  return {p.x, p.y, p.z};
}

}  // namespace engine
