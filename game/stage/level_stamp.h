#pragma once
// The "LEVEL N" stamp of an evolution: it slams onto the stage screen big and turned a little,
// settles, holds a moment and fades, all in real time so the slow motion around it does not
// stretch it. A new level while it shows stamps again with the new number. Sits on the stage
// screen; `stamp` is its box (with a fade group) and `label` its text.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace game {

class LevelStamp : public engine::Behaviour {
 public:
  static constexpr float kSlamSeconds = 0.16f;
  static constexpr float kHoldSeconds = 0.7f;
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kSlamScale = 1.8f;

  static std::string TextFor(int level) { return "LEVEL " + std::to_string(level); }

  engine::Ref<engine::GameObject> stamp;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::CanvasGroup> group;
  engine::Color angelColor{1.0f, 0.85f, 0.3f, 1};
  engine::Color devilColor{0.95f, 0.22f, 0.3f, 1};

  void Show(int level, bool angel);
  bool showing() const;
  /// What the stamp reads (empty before the first level).
  std::string text() const;
  /// Stamps shown in this scene (for tests).
  int count() const { return count_; }

  void Awake() override;
  void LateUpdate() override;

 private:
  float age_ = 0;
  int count_ = 0;
};

}  // namespace game
