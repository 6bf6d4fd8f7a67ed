#pragma once
// Debug aid (--open SCREEN): opens a named collection screen as soon as the game scene shows its
// stage screen, for screenshots and smoke tests. Lives across scene loads; acts once.
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace game {

class CollectionOpener : public engine::Behaviour {
 public:
  /// "cards", "lines", "collection", "epic", "detail:N" or "full:G".
  std::string screen;

  /// Whether `name` is one CollectionNavigator::OpenByName takes.
  static bool IsScreenName(std::string_view name);
  static CollectionOpener* Spawn(engine::World& world, std::string screen);

  void Update() override;
};

}  // namespace game
