#pragma once
// The outcome of SaveStore::Load: the value, or why there is none.
#include <string>
#include <utility>

namespace platform {

enum class LoadStatus {
  Ok,
  Missing,    // nothing is stored under the key
  WrongType,  // the key holds another type
  BadValue,   // the stored value does not decode as its type
  Failed,     // the store itself could not be read
};

template <class T>
class LoadResult {
 public:
  static LoadResult Success(T value) {
    LoadResult result;
    result.status_ = LoadStatus::Ok;
    result.value_ = std::move(value);
    return result;
  }
  static LoadResult Failure(LoadStatus status, std::string error) {
    LoadResult result;
    result.status_ = status;
    result.error_ = std::move(error);
    return result;
  }

  bool ok() const noexcept { return status_ == LoadStatus::Ok; }
  explicit operator bool() const noexcept { return ok(); }
  LoadStatus status() const noexcept { return status_; }
  // A default-constructed T when the load failed, so a careless caller never reads garbage.
  const T& value() const& noexcept { return value_; }
  T&& value() && noexcept { return std::move(value_); }
  T value_or(T fallback) const& { return ok() ? value_ : std::move(fallback); }
  T value_or(T fallback) && { return ok() ? std::move(value_) : std::move(fallback); }
  // Names the key and what went wrong; empty on success.
  const std::string& error() const noexcept { return error_; }

 private:
  LoadStatus status_ = LoadStatus::Failed;
  T value_{};
  std::string error_;
};

}  // namespace platform
