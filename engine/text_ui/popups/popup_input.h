#pragma once

#include <string>
#include <string_view>

#include "engine/text_ui/popups/popup_window.h"
#include "engine/text_ui/saved_screen.h"

namespace foyer {

enum class InputMode {
  Plain,
  Password,  // Takes printable ASCII only, and shows it masked.
};

// A window in which the user types a text. Characters are added and removed at the end; Esc undoes the edit.
// No copy of the text outlives the popup.
class PopupInput : public PopupWindow {
 public:
  enum class State { Editing, Confirmed, Cancelled };

  static constexpr char16_t kMask = u'*';

  // A longer `text` is cut to `max_length`.
  PopupInput(std::u16string_view prompt, std::u16string_view text, size_t max_length, InputMode mode);
  // Puts back what Draw() has covered.
  ~PopupInput() override;

  const std::u16string& text() const { return text_; }
  size_t max_length() const { return max_length_; }
  // What the last key made of the edit.
  State state() const { return state_; }

  void Draw() override;
  void HandleKey(const KeyRecord& key) override;

 protected:
  // The text as the user may see it.
  std::u16string ShownText() const;

 private:
  void Type(const KeyRecord& key);

  std::u16string text_;
  std::u16string backup_;  // The text before the current edit.
  size_t max_length_;
  InputMode mode_;
  State state_ = State::Editing;
  size_t prompt_rows_ = 1;
  SavedScreen saved_screen_;
};

constexpr bool IsPrintableAscii(char16_t character) { return character >= u' ' && character <= u'~'; }

}  // namespace foyer
