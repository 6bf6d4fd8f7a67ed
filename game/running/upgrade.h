#pragma once
// What an upgrade gate improves when the runner passes it.

namespace game {

enum class Upgrade { FireRate = 0, Damage = 1, MoneyPercent = 2, MoneyInteger = 3 };

}  // namespace game
