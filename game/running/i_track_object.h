#pragma once
// Objects on the track that react to the runner (the running framework's own track objects).
namespace engine {
class GameObject;
}

namespace game {

class IProjectile;

class ITrackObject {
 public:
  virtual ~ITrackObject() = default;
  /// Back to the starting condition for a new run.
  virtual void Initialize() = 0;
  /// The runner touched the object; `runner` is the runner's root object.
  virtual void OnHitWithRunner(engine::GameObject& runner) = 0;
  virtual void OnHitWithProjectile(IProjectile& projectile) = 0;
};

}  // namespace game
