#include "toolkit/widgets/values/number_limits.h"

#include <algorithm>

#include "toolkit/widgets/values/value_text.h"

namespace foyer {

NumberLimits::NumberLimits(const NumberRange& range, ValueType type)
    : type_(type),
      display_(range.display),
      minimum_(ReadIntegerValue(range.minimum, type)),
      maximum_(ReadIntegerValue(range.maximum, type)),
      step_(range.step) {}

uint64_t NumberLimits::SnapDown(uint64_t number) const {
  return step_ == 0 ? number : number - (number - minimum_) % step_;
}

uint64_t NumberLimits::StepUp(uint64_t number) const {
  return Less(number, maximum_) && maximum_ - number >= step_ ? number + step_ : number;
}

uint64_t NumberLimits::StepDown(uint64_t number) const {
  return Less(minimum_, number) && number - minimum_ >= step_ ? number - step_ : number;
}

size_t NumberLimits::MaximumLength() const {
  return std::max(
      {CountValueDigits(minimum_, type_, display_), CountValueDigits(maximum_, type_, display_), size_t{1}});
}

bool NumberLimits::Less(uint64_t left, uint64_t right) const {
  return IsSignedNumber(type_) ? static_cast<int64_t>(left) < static_cast<int64_t>(right) : left < right;
}

}  // namespace foyer
