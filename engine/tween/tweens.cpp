/*
 * Builds tweens for transforms, materials and arbitrary getter/setter pairs, and hands them to the
 * world's TweenSystem. Each starting call wraps its value access in a driver, and Start puts that
 * driver in a ValueTweenCore, sets its length and identity and registers it. Nothing is read or
 * written at that point: the start value is captured when the core starts, on a later update.
 * Transform and To tweens are identified by an object, material tweens by the material's address,
 * and the kill and query functions at the end look up by object only.
 */
#include "engine/tween/tweens.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/tween/lerp_driver.h"
#include "engine/tween/rotation_driver.h"
#include "engine/tween/value_tween_core.h"

namespace engine::tween {
namespace {

// Returns a finite length of zero or more unchanged. NaN fails the first comparison and infinity
// the second, so both are logged and become 0 just as -1 does. With 0 the total length is 0, so
// the first Goto already lands on the end value and completes.
float CheckedDuration(float duration, const char* what) {
  if (duration >= 0.0f && std::isfinite(duration)) return duration;
  Debug::LogError(fmt::format("{}: {} is not a duration; the tween plays at once", what, duration));
  return 0.0f;
}

// Every value tween here passes through this function. The target has to be set before Add,
// because Add may index the core by target straight away and setting it here does not bump
// `retargets`. A null target leaves hasTarget false, so TargetLost never ends such a tween.
Tween Start(World& world, std::unique_ptr<detail::TweenDriver> driver, float duration, Object* target,
            const void* dataKey, const char* what) {
  auto core = std::make_shared<detail::ValueTweenCore>(std::move(driver));
  core->duration = CheckedDuration(duration, what);
  core->target = Ref<Object>(target);
  core->hasTarget = target != nullptr;
  core->dataKey = dataKey;
  return TweenSystem::Of(world).Add(std::move(core));
}

template <class T>
Tween StartLerp(Transform& target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                const char* what) {
  return Start(target.world(), std::make_unique<detail::LerpDriver<T>>(std::move(getter), std::move(setter), end),
               duration, &target, nullptr, what);
}

// A world-space move sets a world position every frame. It goes through the parent's kept
// affine maps rather than the parent chain both ways (which was most of what an item's endless
// bob cost): the same place to a float's rounding, and a parent that moves is still followed.
Vector3 WorldPosition(const Transform& t) {
  const Transform* parent = t.parent();
  return parent ? parent->localToWorldMatrix().Apply(t.localPosition()) : t.localPosition();
}

// The inverse of WorldPosition: the two must use matching maps, or a tween would drift from the
// value it captured. Without a parent, local and world position are the same.
void SetWorldPosition(Transform& t, Vector3 world) {
  const Transform* parent = t.parent();
  t.set_localPosition(parent ? parent->worldToLocalMatrix().Apply(world) : world);
}

template <bool Local>
Vector3 ReadPosition(const Transform& t) {
  return Local ? t.localPosition() : WorldPosition(t);
}

template <bool Local>
void WritePosition(Transform& t, Vector3 p) {
  if (Local) t.set_localPosition(p);
  else SetWorldPosition(t, p);
}

// One axis of a position, leaving the other two to whoever else moves them.
template <bool Local>
Tween MoveAxis(Transform& target, int axis, float end, float duration, const char* what) {
  // The closures hold a Ref, not the reference, since they can outlive the transform. Advance
  // drops a tween whose target is gone, but GotoNested makes no such check itself, so each closure
  // tests the Ref too.
  Ref<Transform> ref(&target);
  auto read = [ref, axis]() -> float {
    Transform* t = ref.get();
    if (!t) return 0.0f;
    const Vector3 p = ReadPosition<Local>(*t);
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  };
  auto write = [ref, axis](float v) {
    Transform* t = ref.get();
    if (!t) return;
    // The position is read afresh on every write, so only the chosen axis is overwritten. If
    // DOMoveX writes x = 3 while something else has moved y to 5, the result keeps y = 5. In world
    // space under a rotated parent, this can still change all three local components.
    Vector3 p = ReadPosition<Local>(*t);
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
    WritePosition<Local>(*t, p);
  };
  // T is spelled out because it cannot be deduced from a lambda passed as a std::function.
  return StartLerp<float>(target, read, write, end, duration, what);
}

template <bool Local>
Tween Move(Transform& target, Vector3 end, float duration, const char* what) {
  Ref<Transform> ref(&target);
  auto read = [ref]() -> Vector3 {
    Transform* t = ref.get();
    return t ? ReadPosition<Local>(*t) : Vector3{};
  };
  auto write = [ref](Vector3 v) {
    if (Transform* t = ref.get()) WritePosition<Local>(*t, v);
  };
  return StartLerp<Vector3>(target, read, write, end, duration, what);
}

bool CheckMaterial(const MaterialPtr& material, const char* what) {
  if (material) return true;
  Debug::LogError(fmt::format("{}: no material given; nothing tweened", what));
  return false;
}

// Calling an empty std::function throws, so a missing one is refused here, before the first update
// could reach it. The handle returned is then an empty one and nothing is registered.
template <class T>
Tween ToImpl(Component& owner, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  if (!getter || !setter) {
    Debug::LogError("tween::To: a getter and a setter are needed; nothing tweened");
    return Tween();
  }
  return Start(owner.world(), std::make_unique<detail::LerpDriver<T>>(std::move(getter), std::move(setter), end),
               duration, &owner, nullptr, "tween::To");
}

}  // namespace

Tween DOMove(Transform& target, Vector3 end, float duration) { return Move<false>(target, end, duration, "DOMove"); }
Tween DOMoveX(Transform& target, float end, float duration) { return MoveAxis<false>(target, 0, end, duration, "DOMoveX"); }
Tween DOMoveY(Transform& target, float end, float duration) { return MoveAxis<false>(target, 1, end, duration, "DOMoveY"); }
Tween DOMoveZ(Transform& target, float end, float duration) { return MoveAxis<false>(target, 2, end, duration, "DOMoveZ"); }
Tween DOLocalMove(Transform& target, Vector3 end, float duration) {
  return Move<true>(target, end, duration, "DOLocalMove");
}
Tween DOLocalMoveX(Transform& target, float end, float duration) {
  return MoveAxis<true>(target, 0, end, duration, "DOLocalMoveX");
}
Tween DOLocalMoveY(Transform& target, float end, float duration) {
  return MoveAxis<true>(target, 1, end, duration, "DOLocalMoveY");
}
Tween DOLocalMoveZ(Transform& target, float end, float duration) {
  return MoveAxis<true>(target, 2, end, duration, "DOLocalMoveZ");
}

// The rotation driver takes the transform directly instead of closures; the `false` selects world
// rotation, and DOLocalRotate passes `true`.
Tween DORotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode) {
  return Start(target.world(), std::make_unique<detail::RotationDriver>(target, false, endEuler, mode), duration, &target,
               nullptr, "DORotate");
}

Tween DOLocalRotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode) {
  return Start(target.world(), std::make_unique<detail::RotationDriver>(target, true, endEuler, mode), duration, &target,
               nullptr, "DOLocalRotate");
}

Tween DOScale(Transform& target, Vector3 end, float duration) {
  Ref<Transform> ref(&target);
  // One is the neutral scale, returned only when the transform no longer exists.
  auto read = [ref]() -> Vector3 { return ref ? ref->localScale() : Vector3::one(); };
  auto write = [ref](Vector3 v) {
    if (Transform* t = ref.get()) t->set_localScale(v);
  };
  return StartLerp<Vector3>(target, read, write, end, duration, "DOScale");
}

Tween DOScale(Transform& target, float end, float duration) { return DOScale(target, Vector3(end, end, end), duration); }

// Passes no target object, so killing by object does not find this tween unless it is given a
// target later; killing by material matches the raw pointer in `key`. That pointer stays valid
// while the driver lives, because both closures hold a copy of the shared_ptr.
Tween DOColor(World& world, MaterialPtr material, Color end, float duration) {
  if (!CheckMaterial(material, "DOColor")) return Tween();
  const Material* key = material.get();
  auto read = [material]() { return material->color; };
  auto write = [material](Color c) { material->color = c; };
  return Start(world, std::make_unique<detail::LerpDriver<Color>>(read, write, end), duration, nullptr, key, "DOColor");
}

Tween DOFade(World& world, MaterialPtr material, float endAlpha, float duration) {
  if (!CheckMaterial(material, "DOFade")) return Tween();
  const Material* key = material.get();
  auto read = [material]() { return material->color.a; };
  // Writes alpha alone, so red, green and blue can be changed by others meanwhile. A DOColor
  // running on the same material also writes alpha, and the one updated later in the frame wins.
  auto write = [material](float a) { material->color.a = a; };
  return Start(world, std::make_unique<detail::LerpDriver<float>>(read, write, endAlpha), duration, nullptr, key, "DOFade");
}

Tween DOFloat(World& world, MaterialPtr material, std::string property, float end, float duration) {
  if (!CheckMaterial(material, "DOFloat")) return Tween();
  const Material* key = material.get();
  // Both closures copy the property name, since the parameter is gone by the time they run.
  auto read = [material, property]() { return material->GetFloat(property); };
  auto write = [material, property](float v) { material->SetFloat(property, v); };
  return Start(world, std::make_unique<detail::LerpDriver<float>>(read, write, end), duration, nullptr, key, "DOFloat");
}

Tween To(Component& owner, std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return ToImpl<float>(owner, std::move(getter), std::move(setter), end, duration);
}

Tween To(Component& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration) {
  return ToImpl<Vector3>(owner, std::move(getter), std::move(setter), end, duration);
}

Tween To(Component& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return ToImpl<Color>(owner, std::move(getter), std::move(setter), end, duration);
}

// Adds the tween service to the world if it has none yet.
Sequence NewSequence(World& world) { return TweenSystem::Of(world).NewSequence(); }

// Uses Find, not Of, so a kill in a world that never tweened returns 0 without adding a service.
int DOKill(const Component& target, bool complete) {
  TweenSystem* system = TweenSystem::Find(target.world());
  return system ? system->Kill(&target, complete) : 0;
}

// Matches tweens bound to the game object itself. Those started on its transform are bound to the
// Transform, so they are matched by passing that component.
int DOKill(const GameObject& target, bool complete) {
  TweenSystem* system = TweenSystem::Find(target.world());
  return system ? system->Kill(&target, complete) : 0;
}

// Paused tweens count as tweening, while those nested in a sequence do not.
bool IsTweening(const Component& target) {
  const TweenSystem* system = TweenSystem::Find(target.world());
  return system && system->IsTweening(&target);
}

bool IsTweening(const GameObject& target) {
  const TweenSystem* system = TweenSystem::Find(target.world());
  return system && system->IsTweening(&target);
}

}  // namespace engine::tween
