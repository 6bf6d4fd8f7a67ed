#pragma once
// The player's settings: sound effects, music and haptics, each on or off. They live under their
// own save key "GameSettings" (a small JSON object), apart from the game's progress keys, so a
// damaged or missing settings value never touches progress: it falls back to all on.
//
// Applied to the whole world: sources tagged "Music" follow the music switch, every other audio
// source the sound switch (the mixer then plays them at volume 0), and GameManager.Haptic asks
// `haptics` before every impact. Scenes loaded later get the same treatment.
#include <string>

#include "engine/core/frame_system.h"
#include "engine/core/scene.h"

namespace engine {
class World;
}
namespace platform {
class SaveStore;
}

namespace game {

class GameSettings : public engine::FrameSystem {
 public:
  static constexpr const char* kSaveKey = "GameSettings";
  static constexpr const char* kMusicTag = "Music";

  struct Values {
    bool sound = true;
    bool music = true;
    bool haptics = true;
    bool operator==(const Values&) const = default;
  };

  /// The world's settings, read from its save store the first time they are asked for.
  static GameSettings& Of(engine::World& world);

  const Values& values() const { return values_; }
  /// Stores, saves and applies new values.
  void Set(engine::World& world, Values values);
  /// Mutes and unmutes the world's audio sources as the values say.
  void Apply(engine::World& world) const;

  static std::string Encode(const Values& values);
  /// Unknown or damaged text gives the defaults (all on), with a warning naming the key.
  static Values Decode(const std::string& text);

 private:
  Values values_;
};

}  // namespace game
