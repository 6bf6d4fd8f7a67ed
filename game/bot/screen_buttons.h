#pragma once
// The objects a bot presses, found by name as World::Find finds them (the first active one, depth
// first), without a search of the whole scene for every name every frame. The objects of each
// asked-for name are indexed in one walk, including hidden ones; the index is taken again on a new
// scene, when the world has gained or lost objects (a panel made or closed) and when one of its
// objects is found destroyed. Between two walks a lookup only reads activity flags. When more
// than one object of a name is active the world's own search decides, so the order in which
// siblings were moved since does not matter. A rename is not noticed: buttons keep their names.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace game {

class ScreenButtons {
 public:
  /// The first active object named `name` (not a path), or null.
  engine::GameObject* Find(engine::World& world, std::string_view name);
  /// Walks of the scene so far (for tests and measurements).
  int walks() const { return walks_; }

 private:
  struct Named {
    std::string name;
    std::vector<engine::Ref<engine::GameObject>> objects;  // in hierarchy order as of the walk
  };
  void Walk(engine::World& world);
  bool Current(const engine::World& world) const;

  std::vector<Named> names_;
  int scene_ = -1;
  std::size_t objectCount_ = 0;
  int walks_ = 0;
};

}  // namespace game
