/*
 * Creates UI objects and converts between screen pixels and an element's local space. The hit test
 * is built on the point conversion, so an element seen edge-on is never hit. ScreenCenterOf forces
 * a layout pass before it reads the rect, while the point conversion and the hit test use the
 * transforms as they stand.
 */
#include "engine/ui/ui_utility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

GameObject* CreateUIObject(World& world, std::string name, Transform* parent) {
  return world.CreateGameObjectWith<RectTransform>(std::move(name), parent);
}

GameObject* CreateCanvas(World& world, std::string name) {
  GameObject* go = CreateUIObject(world, std::move(name));
  go->AddComponent<Canvas>();
  return go;
}

RectTransform* RectOf(GameObject* object) {
  if (!object) {
    Debug::LogError("RectOf: the object is null");
    return nullptr;
  }
  auto* rt = RectTransform::Of(&object->transform());
  if (!rt) Debug::LogError(fmt::format("'{}' has no RectTransform", object->name()));
  return rt;
}

Vector2 ScreenCenterOf(const RectTransform& rect) {
  Canvas::ForceUpdateCanvases(rect.world());
  Rect r = rect.rect();
  Vector3 c = rect.LocalToWorld({r.x + r.width / 2, r.y + r.height / 2, 0});
  return {c.x, c.y};
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint) {
  // World space under a screen-space canvas is screen pixels: the pointer is the ray through
  // (x, y) along +z, met with the element's plane.
  Vector3 origin = rect.LocalToWorld(Vector3::zero());
  // The plane's normal comes from the element's transformed x and y axes, so rotation and scale
  // are already in it and its length grows with the scale.
  Vector3 normal = Vector3::Cross(rect.LocalToWorld(Vector3::right()) - origin, rect.LocalToWorld(Vector3::up()) - origin);
  // Comparing against the normal's own length makes the edge-on test independent of scale. Written
  // as a negated "greater", it also rejects a zero or NaN normal, and localPoint is then left
  // untouched.
  if (!(std::fabs(normal.z) > 1e-6f * normal.magnitude())) return false;
  Vector3 onRay{screenPoint.x, screenPoint.y, 0};
  float t = Vector3::Dot(origin - onRay, normal) / normal.z;
  Vector3 local = rect.WorldToLocal({screenPoint.x, screenPoint.y, t});
  localPoint = {local.x, local.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  Rect r = rect.rect();
  return local.x >= r.x && local.y >= r.y && local.x <= r.x + r.width && local.y <= r.y + r.height;
}

}  // namespace engine::ui
