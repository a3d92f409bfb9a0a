/*
 * Shows the date, the weekday and the time in three labels, with a gear button at their right. A
 * timer calls ShowTime, which reads the firmware's clock and fills all three labels.
 * ApplyProperties passes on the font, places the labels and then shows the time at once. The
 * clock, its gear and the Select key all report the same Activated to the owner.
 */
#include "toolkit/widgets/displays/clock_widget.h"

#include <algorithm>
#include <string_view>

#include "engine/calendar.h"
#include "engine/strings/hii_strings.h"
#include "pictures/widgets.h"
#include "platform/uefi/services.h"
#include "strings/widgets.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/widgets/values/value_text.h"

namespace foyer {
namespace {

// Indexed by the result of GetDayOfWeek, so the order has to stay Sunday first, from 0 to 6.
constexpr StringId kWeekdays[] = {str::kWeekdaySunday,    str::kWeekdayMonday,   str::kWeekdayTuesday,
                                  str::kWeekdayWednesday, str::kWeekdayThursday, str::kWeekdayFriday,
                                  str::kWeekdaySaturday};

constexpr int kDateFont = 12;
constexpr int kDateWidth = 70;
constexpr int kDateHeight = 15;
constexpr int kDateDrop = 4;

constexpr int kTimeFont = 32;
constexpr int kTimeWidth = 82;
constexpr int kTimeHeight = 36;
constexpr int kTimeLift = 2;

constexpr int kButtonSize = 18;

}  // namespace

CClock::CClock(CView* parent)
    : CWidgetBase(parent),
      button_(MakeWidget<COptionRowButton>(GetFrameBody())),
      date_(AddLabel(kDateFont)),
      time_(AddLabel(kTimeFont)),
      weekday_(AddLabel(kDateFont)) {
  SetAwareness({.focus = true, .hover = true});
  GetStyle().text_colors[Look::Normal] = theme::kText;
  GetView()->SetFocusable(true);

  CView& button = *button_->GetView();
  // The smaller of the two scales keeps the gear square and inside its room where width and height
  // scale differently.
  const int side = std::min(ScaleX(kButtonSize), ScaleY(kButtonSize));
  button.SetSize(side, side);
  // The gear starts where the time ends, at 70 + 82 = 152 before scaling.
  button.SetX(ScaleX(kDateWidth + kTimeWidth));
  ImageRef{.id = picture::kClockGear}.ShowIn(&button);
  ListenTo(button_, [this](const WidgetEvent& event) {
    // The pointer passing over the gear is no use of it, so these two events are left out.
    if (event.code != WidgetEventCode::PointerEntered && event.code != WidgetEventCode::PointerLeft)
      Activate();
  });
  timer_.Start(
      1, [this] { ShowTime(); }, GetView());
}

CTextLabel* CClock::AddLabel(int font_size) {
  auto* label = MakeWidget<CTextLabel>(GetFrameBody());
  // The digits fill their room, so on a screen that is narrower than the design the width decides.
  label->SetFontSize(std::min(ScaleX(font_size), ScaleY(font_size)));
  label->SetHAlign(Alignment::Center);
  label->GetView()->SetColor(theme::kText);
  return label;
}

void CClock::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    std::optional<Look> look;
    if (const auto source = style::IconSource.Read(property)) look = source->look;
    if (const auto id = style::IconId.Read(property)) look = id->look;
    // Each matching entry shows its picture on the gear as soon as it is read, so their order in
    // the list matters. Entries for the hover looks change the style alone.
    if (look == Look::Normal || look == Look::Focused || look == Look::Disabled) {
      GetStyle().Icons()[*look].ShowIn(button_->GetView());
    }
  }
  if (GetStyle().font) {
    for (CTextLabel* label : {date_, time_, weekday_}) label->SetFont(GetStyle().font);
  }
  PlaceLabels();
  ShowTime();
  UpdateAppearance();
}

void CClock::PlaceLabels() {
  const int height = GetView()->GetHeight();
  const auto place = [](CTextLabel* label, int x, int middle, int width, int line_height) {
    label->GetView()->SetSize(ScaleX(width), ScaleY(line_height));
    // The y given is the line's middle. At scale 1 and a height of 60, the date's middle is 15 + 4
    // = 19 and its top 19 - 7 = 12; the weekday's top is 45 - 7 = 38, and the time's 28 - 18 = 10.
    label->GetView()->SetPosition(ScaleX(x), middle - ScaleY(line_height) / 2);
  };
  place(date_, 0, height / 4 + ScaleY(kDateDrop), kDateWidth, kDateHeight);
  place(weekday_, 0, height / 4 + height / 2, kDateWidth, kDateHeight);
  place(time_, kDateWidth, height / 2 - ScaleY(kTimeLift), kTimeWidth, kTimeHeight);
}

// A label that is given the text it has already draws nothing.
void CClock::ShowTime() {
  // One reading serves all three labels, so date, weekday and time agree even around midnight. If
  // it fails, they keep what they showed last.
  efi::Time now{};
  if (IsError(gRT->GetTime(&now, nullptr))) return;
  date_->SetText(ValueToText(BoundValue::Time(now), ValueType::Date).value_or(u""));
  time_->SetText(ValueToText(BoundValue::Time(now), ValueType::HourMinute).value_or(u""));
  weekday_->SetText(OwnText(kWeekdays[GetDayOfWeek(now)]));
}

void CClock::Activate() {
  if (IsEnabled()) NotifyOwner({.code = WidgetEventCode::Activated});
}

void CClock::SetState(WidgetState state) {
  CWidgetBase::SetState(state);
  // The gear is a widget with a state of its own, and would otherwise stay usable on a disabled
  // clock.
  button_->SetState(state);
}

void CClock::UpdateAppearance() {
  // Hover wins over focus when both apply. A look without a colour keeps the one shown before.
  const Look look = IsHovered() ? Look::Hover : IsFocused() ? Look::Focused : Look::Normal;
  const gfx::Color color = GetStyle().text_colors[look];
  if (color == kUnsetColor) return;
  for (const CTextLabel* label : {date_, time_, weekday_}) label->GetView()->SetColor(color);
}

void CClock::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled() || IsHovered()) return;
  CWidgetBase::OnPointerOver(event);
  CWidget::OnPointerOver(event);
}

void CClock::OnPointerLeave(const PointerEvent& event) {
  // A clock disabled while hovered still passes, so that its hover ends.
  if (!IsEnabled() && !IsHovered()) return;
  CWidgetBase::OnPointerLeave(event);
  CWidget::OnPointerLeave(event);
}

bool CClock::OnKeyAction(UiAction action) {
  if (action != UiAction::Select) return CWidgetBase::OnKeyAction(action);
  Activate();
  return true;
}

}  // namespace foyer
