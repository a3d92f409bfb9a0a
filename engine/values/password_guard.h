#pragma once

#include <algorithm>
#include <array>

#include "engine/values/value_cache.h"
#include "platform/protocols/board_variables.h"

namespace foyer {

// The password variable begins with the two password fields; ordinary settings follow them.
inline constexpr size_t kPasswordFieldsSize = kLogoModeOffset;

// Whatever a scope does to the password variable of a cache, its password fields come out as they went in.
class [[nodiscard]] PasswordGuard {
 public:
  explicit PasswordGuard(ValueCache& cache) : cache_(cache) { cache_.Read(var::kPasswords, 0, fields_); }
  PasswordGuard(const PasswordGuard&) = delete;
  PasswordGuard& operator=(const PasswordGuard&) = delete;
  ~PasswordGuard() {
    const size_t size = std::min(fields_.size(), cache_.SizeOf(var::kPasswords));
    cache_.Write(var::kPasswords, 0, ByteSpan(fields_).first(size));
    Wipe(fields_.data(), fields_.size());
  }

 private:
  ValueCache& cache_;
  std::array<uint8_t, kPasswordFieldsSize> fields_{};
};

}  // namespace foyer
