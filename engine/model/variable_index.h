#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace foyer {

// A variable's position in the variable list and in every value cache.
using VariableIndex = uint32_t;

// The variable of a control that has no storage.
inline constexpr VariableIndex kNoVariable = 0xFFFFFFFF;

// The setup data always has the engine's own variables at these positions.
namespace var {

inline constexpr VariableIndex kSetup = 0;
inline constexpr VariableIndex kLanguage = 1;  // Stored as a code; questions see an index into gLanguages.
inline constexpr VariableIndex kBootTimeout = 2;
inline constexpr VariableIndex kUserDefaults = 3;
inline constexpr VariableIndex kDriverList = 4;
inline constexpr VariableIndex kPasswords = 5;
inline constexpr VariableIndex kDriveSecurity = 6;
inline constexpr VariableIndex kBootOrder = 7;
inline constexpr VariableIndex kLegacyDevOrder = 8;
inline constexpr VariableIndex kDeleteBootOption = 9;
inline constexpr VariableIndex kAddBootOption = 10;
inline constexpr VariableIndex kBootManager = 11;
inline constexpr VariableIndex kBootNowCount = 12;
inline constexpr VariableIndex kLegacyDevCount = 13;
inline constexpr VariableIndex kSelectedBootOption = 15;
inline constexpr VariableIndex kDynamicPageCount = 18;
inline constexpr VariableIndex kDriverManager = 22;
inline constexpr VariableIndex kDriverOrder = 23;
inline constexpr VariableIndex kAddDriverOption = 24;
inline constexpr VariableIndex kDeleteDriverOption = 25;

// The setup data lists at least this many, so that no driver's store lands on a reserved position.
inline constexpr VariableIndex kReservedCount = 55;

}  // namespace var

// These are edited one slot at a time, and saved together with the load options that they list.
inline constexpr VariableIndex kOrderVariables[] = {var::kBootOrder, var::kLegacyDevOrder, var::kDriverOrder};

constexpr bool IsOrderVariable(VariableIndex index) {
  return std::ranges::count(kOrderVariables, index) != 0;
}

// Both ends are included.
struct VariableRange {
  VariableIndex first;
  VariableIndex last;
};

constexpr bool IsInRanges(VariableIndex index, std::span<const VariableRange> ranges) {
  return std::ranges::any_of(
      ranges, [=](VariableRange range) { return range.first <= index && index <= range.last; });
}

}  // namespace foyer
