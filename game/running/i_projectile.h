#pragma once
// A shot in flight: what a track object needs of it when it is hit.

namespace game {

class IProjectile {
 public:
  virtual ~IProjectile() = default;
  virtual float Speed() const = 0;
  virtual void SetSpeed(float value) = 0;
  virtual int Damage() const = 0;
  virtual void SetDamage(int value) = 0;
  /// Removes the shot from the scene.
  virtual void Destroy() = 0;
};

}  // namespace game
