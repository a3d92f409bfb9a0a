#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/text_ui/popups/popup_input.h"

namespace foyer {

// A window of labelled input fields, one to a row. The screen comes back when it is destroyed.
class TextBox final : public PopupWindow {
 public:
  // Whether a field that holds `text` takes `character`.
  using Filter = std::function<bool(size_t field, char16_t character, const std::u16string& text)>;
  using State = PopupInput::State;

  TextBox(std::u16string_view title, Filter filter);
  ~TextBox() override;

  void AddField(std::u16string_view prompt, std::u16string_view text, size_t max_length, InputMode mode);
  const std::u16string& text(size_t field) const;

  bool FitsScreen() const;
  // Confirmed by Enter in the last field.
  State state() const { return state_; }

  // Draws, flushes, and puts the console's cursor into the focused field.
  void Draw() override;
  void HandleKey(const KeyRecord& key) override;

 private:
  class Field;

  Filter filter_;
  std::vector<std::unique_ptr<Field>> fields_;
  size_t focus_ = 0;
  size_t prompt_width_ = 0;
  size_t field_width_ = 0;
  State state_ = State::Editing;
  SavedScreen saved_screen_;
};

}  // namespace foyer
