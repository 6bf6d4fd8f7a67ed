#pragma once
// A small tab switcher: each pair is a panel with the button that opens it (shown while it is
// closed) and the button shown while it is open. Tapping a closed pair's button closes every
// panel and opens that pair's.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

struct ScenePair {
  engine::Ref<engine::Button> activeButton;
  engine::Ref<engine::Button> inactiveButton;
  engine::Ref<engine::GameObject> Panel;
};

class SceneController : public engine::Behaviour {
 public:
  std::vector<ScenePair> Pairs;

  void Start() override;
  void OnButtonClicked(const ScenePair& pair);
  void InActivateAll();
};

}  // namespace game
