#pragma once

#include <array>
#include <string_view>

#include "platform/base/bytes.h"

namespace foyer {

// A zero-padded text of at most `kLength` characters that leaves no copy behind: the operating system
// inherits whatever the firmware's stack and heap still hold.
template <typename Char, size_t kLength>
class Secret {
 public:
  Secret() = default;
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret() { Wipe(text_.data(), sizeof(text_)); }

  // With the place of the terminator.
  std::span<Char, kLength + 1> buffer() { return text_; }
  std::basic_string_view<Char> view() const {
    const std::basic_string_view<Char> whole(text_.data(), kLength);
    return whole.substr(0, whole.find(Char{}));
  }

 private:
  std::array<Char, kLength + 1> text_{};
};

}  // namespace foyer
