#pragma once

#include <cstdint>

namespace foyer {

inline constexpr uint64_t kEditKeyPlus = 1;
inline constexpr uint64_t kEditKeyMinus = 2;

// Says which key it was while an edit box commits a text for "+" or "-", and is 0 otherwise. The question's
// driver asks for it from its callback.
inline uint64_t gEditKeyFlags = 0;

}  // namespace foyer
