#include "engine/text_ui/popups/text_box.h"

#include <algorithm>

#include "engine/hooks.h"
#include "engine/text_ui/console_output.h"
#include "engine/text_ui/text_metrics.h"

namespace foyer {
namespace {

// Left of the prompts, between them and the fields, and right of the fields.
constexpr size_t kGap = 4;
constexpr size_t kTitleMargin = 8;

}  // namespace

// An input without a window of its own: just its text, on one row.
class TextBox::Field final : public PopupInput {
 public:
  using PopupInput::PopupInput;

  void Draw() override {
    const TextAttribute look = focused() ? attribute::kWhiteOnBlack : attribute::kBlueOnGrey;
    FillArea({bounds().column, bounds().row, max_length(), 1}, look);
    DrawStringAt(bounds().column, bounds().row, CutToWidth(ShownText(), max_length()), look);
  }

  // Behind the text, or on its last character when the field is full.
  CellPosition cursor() const {
    return {bounds().column + std::min(TextCellWidth(ShownText()), max_length() - 1), bounds().row};
  }
};

TextBox::TextBox(std::u16string_view title, Filter filter) : PopupWindow(title), filter_(std::move(filter)) {}

TextBox::~TextBox() {
  HideConsoleCursor();
  RestoreScreen(std::move(saved_screen_));
}

void TextBox::AddField(std::u16string_view prompt, std::u16string_view text, size_t max_length,
                       InputMode mode) {
  fields_.push_back(std::make_unique<Field>(prompt, text, max_length, mode));
  prompt_width_ = std::max(prompt_width_, TextCellWidth(fields_.back()->title()));
  field_width_ = std::max(field_width_, max_length);
  SetDimensions(std::max(prompt_width_ + field_width_ + 3 * kGap, TextCellWidth(title()) + kTitleMargin),
                fields_.size() + kFrame);
}

const std::u16string& TextBox::text(size_t field) const { return fields_[field]->text(); }

bool TextBox::FitsScreen() const {
  return bounds().width <= gScreenColumns - kFrame && bounds().height <= gScreenRows - kFrame;
}

void TextBox::Draw() {
  if (!saved_screen_) saved_screen_ = SaveScreen();
  PopupWindow::Draw();
  const size_t prompt_column = bounds().column + (bounds().width - prompt_width_ - kGap - field_width_) / 2;
  for (size_t i = 0; i < fields_.size(); ++i) {
    Field& field = *fields_[i];
    const size_t row = bounds().row + 1 + i;
    DrawStringAt(prompt_column, row, field.title(), colors());
    field.SetPosition(prompt_column + prompt_width_ + kGap, row);
    field.SetFocus(i == focus_);
    field.Draw();
  }
  FlushScreenLines();
  ShowConsoleCursor(fields_[focus_]->cursor());
}

void TextBox::HandleKey(const KeyRecord& key) {
  const size_t last = fields_.size() - 1;
  Field& field = *fields_[focus_];
  switch (MapKeyToAction(key)) {
    case UiAction::Up:
      if (focus_ > 0) --focus_;
      break;
    case UiAction::Select:
      if (focus_ == last) state_ = State::Confirmed;
      [[fallthrough]];
    case UiAction::Down:
    case UiAction::Tab:
      if (focus_ < last) ++focus_;
      break;
    case UiAction::Home:
      focus_ = 0;
      break;
    case UiAction::End:
      focus_ = last;
      break;
    case UiAction::Escape:
      state_ = State::Cancelled;
      break;
    case UiAction::Backspace:
      field.HandleKey(key);
      break;
    default:
      if (key.character != 0 && filter_(focus_, key.character, field.text())) field.HandleKey(key);
  }
}

}  // namespace foyer
