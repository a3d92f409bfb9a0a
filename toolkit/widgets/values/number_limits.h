#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/widgets/values/value_details.h"

namespace foyer {

// A number's range as its value type reads it. Numbers are 64 bits wide here, negative ones in two's
// complement.
class NumberLimits {
 public:
  NumberLimits(const NumberRange& range, ValueType type);

  bool Contains(uint64_t number) const { return !Less(number, minimum_) && !Less(maximum_, number); }
  bool AllowsNegatives() const { return Less(minimum_, 0); }

  // The nearest number at or below one of the range that lies a whole number of steps above the minimum.
  uint64_t SnapDown(uint64_t number) const;

  // One step further, or the number itself if that would pass the limit.
  uint64_t StepUp(uint64_t number) const;
  uint64_t StepDown(uint64_t number) const;

  // The length of the longest text that a number of the range has.
  size_t MaximumLength() const;

  uint64_t minimum() const { return minimum_; }

 private:
  bool Less(uint64_t left, uint64_t right) const;

  ValueType type_;
  NumberDisplay display_;
  uint64_t minimum_;
  uint64_t maximum_;
  uint64_t step_;
};

}  // namespace foyer
