/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices. Screen conversions pass through viewport space, which works from the transform's
 * position and rotation. The distance ahead travels in z through each step, so a converted point
 * can be converted back. The projections read the world's current screen size through pixelRect()
 * and aspect(), so results change when the screen or `rect` does.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace engine {

// A tagged object whose cameras are all disabled does not end the search; the next tagged object
// is tried.
Camera* Camera::main(World& world) {
  for (GameObject* go : world.FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : go->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras(World& world) {
  std::vector<Camera*> out;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps cameras of equal depth in the order the world returned them, so their
  // drawing order does not flicker.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(world().screen.width), h = static_cast<float>(world().screen.height);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // An empty area counts as square, which keeps the divisions by aspect() elsewhere finite.
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

namespace {

// The clamp keeps the half angle above zero, so callers can divide by the result, and below 90
// degrees, where the tangent runs off to infinity. A 90 degree view gives 1.
float TanHalfFov(float fieldOfView) { return std::tan(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * Mathf::Deg2Rad); }

}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  Vector2 ndc;
  if (orthographic) {
    const float size = orthographicSize != 0 ? orthographicSize : 1e-6f;
    ndc = {local.x / (size * aspect()), local.y / size};
  } else {
    // Points on the camera plane have no projection; nudge them just in front (or behind).
    float z = local.z;
    if (std::fabs(z) < 1e-6f) z = z < 0 ? -1e-6f : 1e-6f;
    const float tanHalf = TanHalfFov(fieldOfView);
    ndc = {local.x / (z * tanHalf * aspect()), local.y / (z * tanHalf)};
  }
  // Moves -1..1 to 0..1. With a 90 degree view and aspect 1, a point 1 right and 2 ahead has ndc.x
  // 0.5 and lands at 0.75. The z is the real distance, not the nudged one, and is negative behind
  // the camera.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector2 ndc{viewport.x * 2 - 1, viewport.y * 2 - 1};
  const float depthAhead = viewport.z;
  Vector3 local;
  if (orthographic) {
    local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, depthAhead};
  } else {
    const float tanHalf = TanHalfFov(fieldOfView);
    // The view widens with distance, so the offsets scale with depth; at depth 0 any viewport
    // point gives the camera's own position.
    local = {ndc.x * tanHalf * aspect() * depthAhead, ndc.y * tanHalf * depthAhead, depthAhead};
  }
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // Orthographic rays are parallel. Perspective rays fan out from the camera position through the
  // near point, which needs a non-zero near plane to give a direction.
  if (orthographic) return Ray(onNear, transform().forward());
  return Ray(onNear, onNear - transform().position());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  // A drawn area without width or height maps to the middle of the viewport instead of dividing by
  // zero.
  const float vx = r.width != 0 ? (screen.x - r.x) / r.width : 0.5f;
  const float vy = r.height != 0 ? (screen.y - r.y) / r.height : 0.5f;
  return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Rect r = pixelRect();
  const float vx = r.width != 0 ? (screen.x - r.x) / r.width : 0.5f;
  const float vy = r.height != 0 ? (screen.y - r.y) / r.height : 0.5f;
  return ViewportPointToRay({vx, vy});
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const Quaternion q = t.rotation();
  const Vector3 p = t.position();
  // The inverse of a rotation is its transpose, so the camera's axes become the rows of the
  // matrix. glm indexes column first, hence m[column][row]. The last column subtracts the camera
  // position measured along those axes.
  const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
  glm::mat4 m(1.0f);
  for (int row = 0; row < 3; ++row) {
    m[0][row] = axes[row].x;
    m[1][row] = axes[row].y;
    m[2][row] = axes[row].z;
    m[3][row] = -Vector3::Dot(axes[row], p);
  }
  return m;
}

glm::mat4 Camera::projectionMatrix() const {
  const float n = nearClipPlane, f = farClipPlane;
  const float depthRange = f - n != 0 ? f - n : 1e-6f;
  glm::mat4 m(0.0f);
  if (orthographic) {
    const float size = orthographicSize != 0 ? orthographicSize : 1e-6f;
    m[0][0] = 1.0f / (size * aspect());
    m[1][1] = 1.0f / size;
    // With near 1 and far 3 these two terms are 1 and -2, so z = 1 gives -1 and z = 3 gives 1.
    m[2][2] = 2.0f / depthRange;
    m[3][2] = -(f + n) / depthRange;
    m[3][3] = 1.0f;
  } else {
    const float cot = 1.0f / TanHalfFov(fieldOfView);
    m[0][0] = cot / aspect();
    m[1][1] = cot;
    // The division by w = z comes afterwards. With near 1 and far 3 the terms are 2 and -3: z = 1
    // gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    m[2][2] = (f + n) / depthRange;
    m[3][2] = -2.0f * f * n / depthRange;
    m[2][3] = 1.0f;  // w = the distance ahead (left-handed: +z into the screen)
  }
  return m;
}

}  // namespace engine
