#pragma once
// How the game's components reach the device services of their world: the app (or a test)
// attaches one GameServices to each World before the first scene loads.
#include <memory>

#include "engine/core/world.h"
#include "platform/app_info/services.h"
#include "platform/save/save_store.h"

namespace game {

class GameServices : public engine::FrameSystem {
 public:
  /// The world's services, or null when none were attached.
  static GameServices* Find(engine::World& world) { return world.GetSystem<GameServices>(); }
  /// The world's save store, or null when no services or no store were attached.
  static platform::SaveStore* SaveOf(engine::World& world) {
    GameServices* services = Find(world);
    return services ? services->save() : nullptr;
  }
  /// Attaches services to a world (replacing nothing: a second call returns the first set).
  static GameServices& Attach(engine::World& world) {
    if (GameServices* s = Find(world)) return *s;
    return world.AddSystem<GameServices>();
  }

  /// The save store; null when the game runs without one (it then keeps progress in memory and
  /// says so in the log).
  platform::SaveStore* save() const { return save_.get(); }
  void set_save(std::shared_ptr<platform::SaveStore> store) { save_ = std::move(store); }

  /// Ads, consent, push, review, haptics and reachability (any of them may be null).
  const platform::Services& devices() const { return devices_; }
  void set_devices(platform::Services devices) { devices_ = std::move(devices); }

 private:
  std::shared_ptr<platform::SaveStore> save_;
  platform::Services devices_;
};

}  // namespace game
