#pragma once
// A view into the world. The camera looks down its transform's +z with +y up; its scale is
// ignored. Screen points are in pixels of the world's `screen`, origin at the bottom left, and
// carry in z the distance in front of the camera (along its forward axis).
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/ray.h"
#include "engine/render/sprite.h"

namespace engine {

class World;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  /// Vertical field of view in degrees (perspective only).
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// Skybox draws RenderSettings::skybox (solid backgroundColor when there is none).
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  /// Cameras draw in increasing depth order; later ones draw over earlier ones.
  float depth = 0.0f;
  bool orthographic = false;
  /// Half the view's height in world units (orthographic only).
  float orthographicSize = 5.0f;
  /// The part of the screen drawn into, from (0, 0) to (1, 1).
  Rect rect{0, 0, 1, 1};
  /// Bit i set: objects on layer i are drawn.
  int cullingMask = ~0;

  /// The first enabled camera on an active object tagged "MainCamera" (hierarchy order), or null.
  static Camera* main(World& world);
  /// Every enabled camera on an active object, lowest depth first.
  static std::vector<Camera*> allCameras(World& world);

  /// The drawn area in screen pixels.
  Rect pixelRect() const;
  /// Width over height of the drawn area.
  float aspect() const;
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// From the near plane through the screen point.
  Ray ScreenPointToRay(Vector2 screen) const;
  /// Viewport points run from (0, 0) lower left to (1, 1) upper right of the drawn area.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Ray ViewportPointToRay(Vector2 viewport) const;

  /// World to camera space (left-handed, +z ahead, unscaled).
  glm::mat4 viewMatrix() const;
  /// Camera space to OpenGL clip space (depth -1 at the near plane, 1 at the far one) for the
  /// drawn area's aspect. With the view matrix it projects exactly as WorldToScreenPoint does;
  /// front faces (clockwise in the world) stay clockwise on screen.
  glm::mat4 projectionMatrix() const;
};

}  // namespace engine
