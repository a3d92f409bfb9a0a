#pragma once

#include <optional>
#include <utility>

#include "platform/base/panic.h"
#include "platform/uefi/status.h"

namespace foyer {

// A value, or the status that says why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(const T& value) : value_(value) {}
  Result(T&& value) : value_(std::move(value)) {}
  Result(Status failure) : status_(failure) {}

  explicit operator bool() const { return value_.has_value(); }
  Status status() const { return status_; }

  T& operator*() & { return Require(value_.has_value(), kNoValue), *value_; }
  const T& operator*() const& { return Require(value_.has_value(), kNoValue), *value_; }
  T operator*() && { return std::move(**this); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

  T value_or(T fallback) const& { return value_ ? *value_ : std::move(fallback); }
  T value_or(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }

 private:
  static constexpr char kNoValue[] = "the value of a failed result was used";

  std::optional<T> value_;
  Status status_ = Status::Success;
};

}  // namespace foyer
