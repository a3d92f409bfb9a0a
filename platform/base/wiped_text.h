#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"

namespace foyer {

// A text that may be a secret: it wipes every buffer that it gives up, and what it drops from its end. A
// plain string that grows hands its old buffer back to the pool as it was, and the operating system inherits
// the pool.
class WipedText {
 public:
  WipedText() = default;
  WipedText(const WipedText&) = delete;
  WipedText& operator=(const WipedText&) = delete;
  ~WipedText() { Clear(); }

  const std::u16string& str() const { return text_; }
  size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }

  // `text` must not lie in this text's own buffer.
  void Assign(std::u16string_view text) {
    Clear();
    Reserve(text.size());
    text_.assign(text);
  }
  void Append(char16_t character) {
    Reserve(text_.size() + 1);
    text_.push_back(character);
  }
  void PopBack() { Shorten(text_.size() - std::min<size_t>(text_.size(), 1)); }
  void Shorten(size_t length) {
    if (length >= text_.size()) return;
    Wipe(text_.data() + length, (text_.size() - length) * sizeof(char16_t));
    text_.resize(length);
  }
  void Clear() { Shorten(0); }

 private:
  // Moves the text into a buffer with room for `length` characters, when it has less.
  void Reserve(size_t length) {
    if (length <= text_.capacity()) return;
    std::u16string larger;
    larger.reserve(std::max(length, 2 * text_.capacity()));
    larger.assign(text_);
    Clear();
    text_.swap(larger);
  }

  std::u16string text_;
};

}  // namespace foyer
