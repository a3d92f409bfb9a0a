#include "engine/text_ui/popups/message_box.h"

#include <algorithm>

#include "engine/graphics_screen.h"
#include "engine/hooks.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/console_output.h"
#include "engine/text_ui/modal_loop.h"
#include "engine/text_ui/text_metrics.h"
#include "platform/base/format.h"
#include "strings/common.h"

namespace foyer {
namespace {

constexpr size_t kMaxWidth = 45;
constexpr size_t kMaxLabelWidth = 10;
constexpr size_t kLegendMargin = 8;
constexpr size_t kMinProgressWidth = 22;
constexpr size_t kFullPercent = 100;
// The frame, and an empty row above and below the message.
constexpr size_t kMessageMarginRows = 4;
// The separator and the buttons.
constexpr size_t kButtonRows = 2;
// A pair of buttons starts this far left of the thirds of the box.
constexpr size_t kPairIndent = 2;

TextAttribute StyleColors(MessageBoxStyle style) {
  switch (style) {
    case MessageBoxStyle::Light:
      return attribute::kBlueOnGrey;
    case MessageBoxStyle::Success:
      return attribute::kWhiteOnGreen;
    case MessageBoxStyle::Error:
    case MessageBoxStyle::Critical:
      return attribute::kWhiteOnRed;
    case MessageBoxStyle::Muted:
    case MessageBoxStyle::Inactive:
      return attribute::kWhiteOnGrey;
    default:
      return attribute::kWhiteOnBlue;
  }
}

TextAlignment MessageAlignment(MessageBoxType type) {
  if (AlignmentOf(type) == MessageBoxType::AlignLeft) return TextAlignment::Left;
  if (AlignmentOf(type) == MessageBoxType::AlignRight) return TextAlignment::Right;
  return TextAlignment::Center;
}

std::vector<std::u16string> ButtonLabels(const MessageBoxContent& content) {
  switch (ButtonsOf(content.type)) {
    case MessageBoxType::None:
    case MessageBoxType::Progress:
      return {};
    case MessageBoxType::OkCancel:
      return {OwnText(str::kOk), OwnText(str::kCancel)};
    case MessageBoxType::YesNo:
      return {OwnText(str::kYes), OwnText(str::kNo)};
    case MessageBoxType::Custom:
      return content.labels;
    default:
      return {OwnText(str::kOk)};
  }
}

// The cells of a bar `room` cells long that are filled at `percent`. The bar advances in equal steps, as many
// as fit and (nearly) divide 100; the cells that this leaves over are filled at the end.
size_t FilledCells(size_t percent, size_t room) {
  if (percent == kFullPercent) return room;
  size_t steps = std::clamp<size_t>(room, 1, kFullPercent);
  while (kFullPercent % steps != 0 && (kFullPercent - 1) % steps != 0 && (kFullPercent - 2) % steps != 0)
    --steps;
  const size_t percent_per_cell = kFullPercent / steps;
  return std::min(room, (percent + percent_per_cell - 1) / percent_per_cell);
}

}  // namespace

MessageBox::MessageBox(const MessageBoxContent& content)
    : PopupWindow(content.title),
      legend_(content.legend),
      type_(content.type),
      buttons_(ButtonsOf(content.type)),
      labels_(ButtonLabels(content)) {
  for (std::u16string& label : labels_) label.resize(GetCharsFittingWidth(label, kMaxLabelWidth));
  SetAttributes(StyleColors(content.style));
  body_.SetAttributes(colors());
  body_.SetAlignment(MessageAlignment(type_));
  SetMessage(content.message);

  if (gPostStatus == PostStatus::InSetup) saved_screen_ = SaveScreen();
  if (gPostStatus == PostStatus::Booting) {
    ClearGraphicsScreen();
    ClearScreen();
  }
}

MessageBox::~MessageBox() {
  if (gPostStatus == PostStatus::InSetup) RestoreScreen(std::move(saved_screen_));
}

size_t MessageBox::NeededWidth() const {
  size_t width = std::max(WidestLineWidth(body_.text()), TextCellWidth(title())) + kPaddedFrame;
  if (const size_t legend = TextCellWidth(legend_); legend + kPaddedFrame > width)
    width = legend + kLegendMargin;
  if (buttons_ == MessageBoxType::Progress) width = std::max(width, kMinProgressWidth);

  // Each button needs its share of the row; the standard ones leave one more share empty.
  const size_t shares = labels_.size() + (buttons_ == MessageBoxType::Custom ? 0 : 1);
  for (const std::u16string& label : labels_)
    width = std::max(width, shares * (TextCellWidth(label) + kFrame));
  return std::min(width, kMaxWidth);
}

size_t MessageBox::RowsAroundBody() const { return kMessageMarginRows + (has_buttons() ? kButtonRows : 0); }

void MessageBox::SetMessage(std::u16string_view message) {
  body_.SetText(message);
  // Never smaller than before: nothing would erase the rim of the old box.
  const size_t width = std::max(bounds().width, NeededWidth());
  SetDimensions(width, std::max(bounds().height, body_.GetControlHeight(width - kFrame) + RowsAroundBody()));
}

void MessageBox::SetPercent(uint64_t percent) { percent_ = std::min<uint64_t>(percent, kFullPercent); }

void MessageBox::Draw() {
  PopupWindow::Draw();
  const CellRect& box = bounds();
  body_.SetPosition(box.column + 1, box.row + kMessageMarginRows / 2);
  body_.SetDimensions(box.width - kFrame, box.height - RowsAroundBody());
  body_.Draw();

  if (has_buttons()) DrawSeparator(box.bottom() - 1 - kButtonRows);
  if (buttons_ == MessageBoxType::Progress) DrawProgress();
  DrawButtons();
  if (buttons_ == MessageBoxType::None || buttons_ == MessageBoxType::Progress) {
    DrawPopupTitle(legend_, box.bottom() - 1);
  }
  FlushScreenLines();
}

size_t MessageBox::ButtonColumn(size_t index, size_t label_width) const {
  const CellRect& box = bounds();
  if (buttons_ == MessageBoxType::Custom) {
    const size_t slot = box.width / labels_.size();
    return box.column + index * slot + (slot - label_width) / 2;
  }
  if (labels_.size() == 1) return box.column + box.width / 2;
  return box.column + (index + 1) * (box.width / 3) - kPairIndent;
}

void MessageBox::DrawButtons() const {
  for (size_t i = 0; i < labels_.size(); ++i) {
    const std::u16string_view label = CutToWidth(labels_[i], bounds().width / labels_.size());
    const size_t column = std::max(ButtonColumn(i, TextCellWidth(label)), bounds().column + 1);
    DrawAlignedStringAt(column, bounds().right() - 1, bounds().bottom() - kButtonRows, TextAlignment::Left,
                        label, i == selection_ ? attribute::kWhiteOnBlack : colors());
  }
}

void MessageBox::DrawProgress() const {
  const CellRect& box = bounds();
  const size_t bar_row = box.bottom() - kButtonRows;
  DrawRepeatedAt(box.column + 1, bar_row, glyph::kFullBlock, FilledCells(percent_, box.width - kFrame),
                 attribute::WithForeground(colors(), attribute::kCyan));
  DrawPopupTitle(Format(u"%d%%", percent_), bar_row - 1);
}

void MessageBox::HandleKey(const KeyRecord& key) {
  switch (MapKeyToAction(key)) {
    case UiAction::Left:
      if (selection_ > 0) --selection_;
      break;
    case UiAction::Right:
      if (selection_ + 1u < labels_.size()) ++selection_;
      break;
    case UiAction::Select:
      if (type_ != MessageBoxType::None) chosen_button_ = selection_;
      break;
    case UiAction::Escape:
      chosen_button_ = kEscapeButton;
      break;
    default:
      break;
  }
}

uint8_t ConfirmMessageBox(const MessageBoxContent& content) {
  ModalLoop loop;
  MessageBox box(content);
  while (!box.chosen_button()) box.HandleKey(loop.NextKey(box));
  return *box.chosen_button();
}

}  // namespace foyer
