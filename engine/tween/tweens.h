#pragma once
// Shortcuts that start tweens. Every shortcut registers the tween with the world's TweenSystem
// and returns its handle; the tween starts (captures its start value) on its first update, after
// its delay. Durations are seconds, or speeds once SetSpeedBased is set. Negative durations are
// reported and taken as 0.
//
// Transform tweens are bound to their transform: destroying it drops them silently.
// Material tweens keep their material alive while they run (a shared_ptr): a fade started on a
// renderer's material finishes even if the renderer lets go of it, and the material cannot be
// freed under the tween. Bind them to an object with SetTarget to end them with that object.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace engine::tween {

// --- transforms ------------------------------------------------------------------------------
/// World position.
Tween DOMove(Transform& target, Vector3 end, float duration);
Tween DOMoveX(Transform& target, float end, float duration);
Tween DOMoveY(Transform& target, float end, float duration);
Tween DOMoveZ(Transform& target, float end, float duration);
Tween DOLocalMove(Transform& target, Vector3 end, float duration);
Tween DOLocalMoveX(Transform& target, float end, float duration);
Tween DOLocalMoveY(Transform& target, float end, float duration);
Tween DOLocalMoveZ(Transform& target, float end, float duration);
/// World rotation to Euler angles (degrees); see RotateMode.
Tween DORotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
Tween DOLocalRotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
/// Local scale.
Tween DOScale(Transform& target, Vector3 end, float duration);
Tween DOScale(Transform& target, float end, float duration);

// --- materials -------------------------------------------------------------------------------
/// The material's main colour.
Tween DOColor(World& world, MaterialPtr material, Color end, float duration);
/// The alpha of the material's main colour.
Tween DOFade(World& world, MaterialPtr material, float endAlpha, float duration);
/// A named float property (see Material::SetFloat).
Tween DOFloat(World& world, MaterialPtr material, std::string property, float end, float duration);

// --- anything ----------------------------------------------------------------------------------
/// Tweens a value through a getter and a setter, bound to `owner`: once the owner is destroyed
/// the getter and setter are never called again.
Tween To(Component& owner, std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(Component& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween To(Component& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

Sequence NewSequence(World& world);

/// Kills every tween bound to the object (see Tween::Kill); returns how many.
int DOKill(const Component& target, bool complete = false);
int DOKill(const GameObject& target, bool complete = false);
bool IsTweening(const Component& target);
bool IsTweening(const GameObject& target);

}  // namespace engine::tween
