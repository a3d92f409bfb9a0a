#pragma once

#include <initializer_list>
#include <type_traits>

namespace foyer {

// A set of the bits that an enumeration names. It has the size of the enumeration and keeps bits without a
// name, so it can stand in a stored record: `Flags<Access> access = {Access::Read, Access::Write};`
template <typename Enum>
class Flags {
 public:
  using Bits = std::underlying_type_t<Enum>;

  constexpr Flags() = default;
  constexpr Flags(Enum flag) : bits_(static_cast<Bits>(flag)) {}
  constexpr Flags(std::initializer_list<Enum> flags) {
    for (const Enum flag : flags) Set(flag);
  }
  static constexpr Flags FromBits(Bits bits) { return static_cast<Enum>(bits); }

  constexpr Bits bits() const { return bits_; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool Has(Flags all) const { return (bits_ & all.bits_) == all.bits_; }
  constexpr bool HasAny(Flags any) const { return (bits_ & any.bits_) != 0; }

  constexpr void Set(Flags flags, bool on = true) {
    bits_ = static_cast<Bits>(on ? bits_ | flags.bits_ : bits_ & ~flags.bits_);
  }
  constexpr void Clear(Flags flags) { Set(flags, false); }

  constexpr Flags operator|(Flags other) const { return FromBits(bits_ | other.bits_); }
  constexpr Flags operator&(Flags other) const { return FromBits(bits_ & other.bits_); }
  constexpr bool operator==(const Flags&) const = default;

 private:
  Bits bits_ = 0;
};

// The number behind an enumerator.
template <typename Enum>
constexpr std::underlying_type_t<Enum> ToUnderlying(Enum value) {
  return static_cast<std::underlying_type_t<Enum>>(value);
}

}  // namespace foyer
