#pragma once
// The runner's money (on the runner's root): never below 0; every write tells OnMoneyChanged,
// which the money indicator on the screen listens to.
#include "engine/core/event.h"
#include "engine/core/world.h"

namespace game {

class MoneyIndicator;

class RunnerMoney : public engine::Behaviour {
 public:
  int _money = 0;
  engine::Ref<MoneyIndicator> _moneyIndicator;
  /// Called with the stored amount after every write, also when it did not change.
  engine::Event<int> OnMoneyChanged;

  int Money() const { return _money; }
  void SetMoney(int value);

  void Start() override;
  void OnDestroy() override;
  void HashState(engine::StateHasher& h) const override;
};

/// money + amount, saturating at the int range (the write then clamps at 0).
void AddMoney(RunnerMoney& money, int amount);
/// Changes money by `percent` percent: (percent / 100 + 1) x money in single precision,
/// truncated toward zero (so 93 % off 100 gives 6: 0.07f x 100 is 6.999999).
void ChangeMoneyByPercent(RunnerMoney& money, float percent);
/// The arithmetic of ChangeMoneyByPercent on a plain amount (before the clamp at 0).
int MoneyAfterPercent(int money, float percent);

}  // namespace game
