#include "game/running/runner_money.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/state_hash.h"
#include "game/running/money_indicator.h"

namespace game {

void RunnerMoney::SetMoney(int value) {
  _money = std::max(value, 0);
  OnMoneyChanged.Invoke(_money);
}

void RunnerMoney::Start() {
  MoneyIndicator* indicator = world().FindObjectOfType<MoneyIndicator>();
  _moneyIndicator = indicator;
  if (indicator) indicator->AssignRunner(this);
}

void RunnerMoney::OnDestroy() {
  // A restart creates the next runner before this one goes: if the indicator already shows the
  // new runner, it stays with it.
  MoneyIndicator* indicator = _moneyIndicator.get();
  if (indicator && indicator->_runnerMoney.get() == this) indicator->UnAssignRunner();
}

void RunnerMoney::HashState(engine::StateHasher& h) const { h.Add(_money); }

void AddMoney(RunnerMoney& money, int amount) {
  const std::int64_t sum = static_cast<std::int64_t>(money.Money()) + amount;
  money.SetMoney(static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max())));
}

int MoneyAfterPercent(int money, float percent) {
  // Single precision on purpose: the amounts players see come from this float product.
  const float factor = percent / 100.0f + 1.0f;
  const float product = factor * static_cast<float>(money);
  // Out of the int range (or not a number, from broken design data) the conversion would be
  // undefined: hold it at the range's ends.
  if (std::isnan(product)) return money;
  if (product >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (product <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

void ChangeMoneyByPercent(RunnerMoney& money, float percent) { money.SetMoney(MoneyAfterPercent(money.Money(), percent)); }

}  // namespace game
