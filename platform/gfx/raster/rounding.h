#pragma once

// From floating point to integers, without the maths library. Huge values, infinities and NaN come out within
// kMaxRounded, so that the sum or difference of two results cannot overflow.
namespace gfx {

inline constexpr int kMaxRounded = (1 << 30) - 1;

constexpr int Floor(double value) {
  if (!(value > -kMaxRounded)) return -kMaxRounded;
  if (value >= kMaxRounded) return kMaxRounded;
  const int truncated = static_cast<int>(value);
  return truncated > value ? truncated - 1 : truncated;
}

constexpr int Ceil(double value) { return -Floor(-value); }

constexpr int Round(double value) { return Floor(value + 0.5); }

}  // namespace gfx
