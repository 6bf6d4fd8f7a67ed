#pragma once
// The money counter on the screen: shows the amount of the runner it is assigned to, from that
// runner's first change of money on.
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class RunnerMoney;

class MoneyIndicator : public engine::Behaviour {
 public:
  engine::Ref<RunnerMoney> _runnerMoney;
  engine::Ref<engine::Text> moneyText;

  void AssignRunner(RunnerMoney* runnerMoney);
  void UnAssignRunner();
  void OnMoneyChanged(int money);

  void OnDestroy() override;
};

}  // namespace game
