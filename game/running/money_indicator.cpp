/*
 * Listens to one RunnerMoney at a time and writes each new amount into the text. Call
 * UnAssignRunner before assigning another runner: the stored reference is what the handler is
 * removed through, and AssignRunner replaces it.
 */
#include "game/running/money_indicator.h"

#include <string>

#include "game/running/runner_money.h"

namespace game {

void MoneyIndicator::AssignRunner(RunnerMoney* runnerMoney) {
  _runnerMoney = runnerMoney;
  if (runnerMoney) runnerMoney->OnMoneyChanged.AddMember(this, &MoneyIndicator::OnMoneyChanged);
}

void MoneyIndicator::UnAssignRunner() {
  if (RunnerMoney* money = _runnerMoney.get()) money->OnMoneyChanged.RemoveMember(this, &MoneyIndicator::OnMoneyChanged);
  if (engine::Text* text = moneyText.get()) text->set_text("");
  _runnerMoney = nullptr;
}

void MoneyIndicator::OnMoneyChanged(int money) {
  if (engine::Text* text = moneyText.get()) text->set_text(std::to_string(money));
}

void MoneyIndicator::OnDestroy() {
  // Takes the handler off a runner that outlives the indicator; the text is left alone here.
  if (RunnerMoney* money = _runnerMoney.get()) money->OnMoneyChanged.RemoveMember(this, &MoneyIndicator::OnMoneyChanged);
}

}  // namespace game
