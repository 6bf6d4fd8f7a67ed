#pragma once
// The stage screen's panel registry: the buttons and panels that other stage objects show and
// hide. Before the first frame of the game scene it chooses which buttons the first stages show.
#include "engine/core/world.h"

namespace game {

class UIManager : public engine::Behaviour {
 public:
  static UIManager* Instance() { return instance_.get(); }

  engine::Ref<engine::GameObject> CollectionButton;
  engine::Ref<engine::GameObject> EpicCollectionButton;
  engine::Ref<engine::GameObject> EndingUI;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> TradeButton;
  engine::Ref<engine::GameObject> ReviewPanel;
  engine::Ref<engine::GameObject> EndingUITwo;
  engine::Ref<engine::GameObject> GachaCanvas;
  engine::Ref<engine::GameObject> RewardPanel;
  engine::Ref<engine::GameObject> CardPackButton;
  engine::Ref<engine::GameObject> CardPackButtonPannel;
  engine::Ref<engine::GameObject> tradeEndingUI;
  engine::Ref<engine::GameObject> cardPackPanel;

  /// Loads the trading table.
  void StartTrade();

  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<UIManager> instance_;
};

/// Activates or deactivates a registry entry; an empty entry is skipped.
inline void SetShown(const engine::Ref<engine::GameObject>& entry, bool shown) {
  if (engine::GameObject* go = entry.get()) go->SetActive(shown);
}

}  // namespace game
