#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_ui/popups/popup_window.h"
#include "engine/text_ui/popups/text_block.h"
#include "engine/text_ui/saved_screen.h"
#include "platform/protocols/post_services.h"

namespace foyer {

struct MessageBoxContent {
  std::u16string_view title = {};
  std::u16string_view message = {};
  // Shown on the bottom border of a box without buttons or with a progress bar.
  std::u16string_view legend = {};
  MessageBoxType type = MessageBoxType::None;
  MessageBoxStyle style = MessageBoxStyle::Normal;
  // The buttons of a Custom box.
  std::vector<std::u16string> labels = {};
};

// A message over a row of buttons or a progress bar. It keeps copies of its texts. Inside setup the screen
// comes back when the box is destroyed; during POST the box stays until something draws over it.
class MessageBox final : public PopupWindow {
 public:
  // Esc answers like the second button, whether or not there is one.
  static constexpr uint8_t kEscapeButton = 1;

  explicit MessageBox(const MessageBoxContent& content);
  ~MessageBox() override;

  // The box grows when the new message needs more room.
  void SetMessage(std::u16string_view message);
  void SetPercent(uint64_t percent);

  bool has_buttons() const { return buttons_ != MessageBoxType::None; }
  // The button that the user answered with, counted from 0.
  std::optional<uint8_t> chosen_button() const { return chosen_button_; }

  // Draws and flushes.
  void Draw() override;
  void HandleKey(const KeyRecord& key) override;

 private:
  size_t NeededWidth() const;
  size_t RowsAroundBody() const;
  size_t ButtonColumn(size_t index, size_t label_width) const;
  void DrawButtons() const;
  void DrawProgress() const;

  TextBlock body_;
  std::u16string legend_;
  MessageBoxType type_;
  MessageBoxType buttons_;  // The type without its alignment.
  std::vector<std::u16string> labels_;
  uint8_t selection_ = 0;
  size_t percent_ = 0;
  std::optional<uint8_t> chosen_button_;
  SavedScreen saved_screen_;
};

// Shows a box until the user answers, and returns the button.
uint8_t ConfirmMessageBox(const MessageBoxContent& content);

}  // namespace foyer
