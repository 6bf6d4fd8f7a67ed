#pragma once
// A tween of one value (a position, a rotation, a colour, ...) through its driver.
#include <memory>

#include "engine/tween/tween_core.h"
#include "engine/tween/tween_driver.h"

namespace engine::detail {

class ValueTweenCore final : public TweenCore {
 public:
  explicit ValueTweenCore(std::unique_ptr<TweenDriver> driver) : driver_(std::move(driver)) {}

 protected:
  bool OnStartup() override;
  void Render(double position, std::int64_t loopIndex, bool callbacks) override;

 private:
  std::unique_ptr<TweenDriver> driver_;
};

}  // namespace engine::detail
