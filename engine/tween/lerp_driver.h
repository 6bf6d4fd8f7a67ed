#pragma once
// A driver for values that interpolate component-wise: floats, vectors, colours. It reads and
// writes through two functions, which hold their target through a Ref (or own it).
#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween_driver.h"

namespace engine::detail {

inline float Difference(float a, float b) { return a - b; }
inline Vector3 Difference(Vector3 a, Vector3 b) { return a - b; }
inline Color Difference(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Length(float v) { return std::fabs(v); }
inline float Length(Vector3 v) { return v.magnitude(); }
inline float Length(Color c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }

template <class T>
class LerpDriver final : public TweenDriver {
 public:
  LerpDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  void Capture(bool relative) override {
    start_ = getter_();
    change_ = relative ? end_ : Difference(end_, start_);
  }
  float Distance() const override { return Length(change_); }
  void Apply(float e, std::int64_t increments) override {
    setter_(start_ + change_ * (static_cast<float>(increments) + e));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T end_;
  T start_{};
  T change_{};
};

}  // namespace engine::detail
