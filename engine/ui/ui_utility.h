#pragma once
// Helpers for building UI in code and for finding UI elements on the screen (tests and the bot
// press buttons with w.Click(ui::ScreenCenterOf(button))).
#include <string>

#include "engine/math/vector.h"

namespace engine {

class GameObject;
class RectTransform;
class Transform;
class World;

namespace ui {

/// A new active object with a RectTransform under `parent` (or at the root).
GameObject* CreateUIObject(World& world, std::string name, Transform* parent = nullptr);
/// A root UI object with a Canvas (reference resolution 1080 x 1920).
GameObject* CreateCanvas(World& world, std::string name = "Canvas");
/// The object's RectTransform, or null (with an error logged) for a null or non-UI object.
RectTransform* RectOf(GameObject* object);

/// The element's centre in screen pixels (origin bottom left), after bringing the world's UI
/// layout up to date.
Vector2 ScreenCenterOf(const RectTransform& rect);
/// The screen point seen on the element's plane, in its local space (relative to its pivot).
/// False when the element is seen edge-on.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);

}  // namespace ui
}  // namespace engine
