#include "frontend/tools/date_time_popup.h"

#include <algorithm>

#include "frontend/binding/item_rows.h"
#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"
#include "frontend/setup_state.h"
#include "frontend/tools/tool_popup.h"
#include "platform/uefi/log.h"
#include "platform/uefi/services.h"
#include "strings/tools.h"
#include "toolkit/widgets/edit_box.h"

namespace foyer {
namespace {

// The popup's elements: the title and the legend, a line of month, day and year fields, a line of hour,
// minute and second fields, each under its label, and the buttons.
enum class DateTimeElement : uint32_t {
  Root,
  Backdrop,
  Panel,
  Title,
  Legend,
  DateRow,
  YearLabel,
  Year,
  MonthLabel,
  Month,
  DateSeparator1,
  DayLabel,
  Day,
  DateSeparator2,
  TimeRow,
  HourLabel,
  Hour,
  TimeSeparator1,
  MinuteLabel,
  Minute,
  TimeSeparator2,
  SecondLabel,
  Second,
  ButtonRow,
  Save,
  Cancel
};
[[maybe_unused]] void ElementBlock(DateTimeElement) {}
// The lines that the fields and the buttons hang in.
enum class Role : uint32_t { DateRow, TimeRow, ButtonRow };
[[maybe_unused]] void RoleBlock(Role) {}

void ShowEditedDate() {
  SetupRun& run = CurrentRun();
  if (!run.gDateTimePopupRoot || gShownTree != run.gDateTimePopupRoot.get()) return;
  UpdateNodeDisplayTexts(*run.gDateTimePopupRoot);
  RefreshNodeTree(*run.gDateTimePopupRoot);
}

void ReadClock() {
  if (const Status status = gRT->GetTime(&gEditedDate, nullptr); IsError(status))
    Log("Foyer: cannot read the clock: %r", status);
}

// The root's once a second.
void OnDateTimeTick(GuiNodeDescriptor&, const BoundValue&) {
  if (!gDateTimeLive) return;
  ReadClock();
  ShowEditedDate();
}

// Called without a value when an entry starts being edited, and with one after its value was applied to
// gEditedDate and brought within range.
void OnDateTimeField(GuiNodeDescriptor&, const BoundValue& argument) {
  if (argument.empty()) {
    gDateTimeLive = false;
    return;
  }
  ShowEditedDate();
}

void BackToPage() { ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus); }

void SaveDateTime(GuiNodeDescriptor&, const BoundValue&) {
  if (const Status status = gRT->SetTime(&gEditedDate); IsError(status))
    Log("Foyer: the clock refused %d-%d-%d %d:%d:%d: %r", gEditedDate.year, gEditedDate.month,
        gEditedDate.day, gEditedDate.hour, gEditedDate.minute, gEditedDate.second, status);
  BackToPage();
}

void CancelDateTime(GuiNodeDescriptor&, const BoundValue&) { BackToPage(); }

using enum WidgetType;

constexpr GuiNodeTemplate Field(Role parent, DateTimeElement field_id, ElementKind kind) {
  return {.parent = parent,
          .widget = EditBox,
          .element = field_id,
          .kind = kind,
          .handler = OnDateTimeField,
          .value_type = ValueType::Signed16};
}

constexpr GuiNodeTemplate Button(DateTimeElement button_id, StringId token, RowHandler handler) {
  return {.parent = Role::ButtonRow,
          .widget = OptionRowButton,
          .element = button_id,
          .kind = ElementKind::ActionButton,
          .token = token,
          .handler = handler,
          .value_type = ValueType::Text};
}

constexpr GuiNodeTemplate kDateTimeTable[] = {
    {.widget = FocusPageContainer,
     .element = DateTimeElement::Root,
     .kind = ElementKind::PopupRoot,
     .handler = OnDateTimeTick},
    popup::PartRow(TwoLayerButton, {}, {}, DateTimeElement::Backdrop),
    popup::PartRow(TwoLayerButton, {}, {}, DateTimeElement::Panel),
    popup::TextRow({}, {}, DateTimeElement::Title, str::kDateTimeTitle),
    popup::TextRow({}, {}, DateTimeElement::Legend, str::kDateTimeLegend),
    popup::PartRow(PageContainer, {}, Role::DateRow, DateTimeElement::DateRow),
    popup::TextRow(Role::DateRow, {}, DateTimeElement::MonthLabel, str::kMonthLabel),
    Field(Role::DateRow, DateTimeElement::Month, ElementKind::EditedMonth),
    popup::TextRow(Role::DateRow, {}, DateTimeElement::DateSeparator1, str::kDateSeparator),
    popup::TextRow(Role::DateRow, {}, DateTimeElement::DayLabel, str::kDayLabel),
    Field(Role::DateRow, DateTimeElement::Day, ElementKind::EditedDay),
    popup::TextRow(Role::DateRow, {}, DateTimeElement::DateSeparator2, str::kDateSeparator),
    popup::TextRow(Role::DateRow, {}, DateTimeElement::YearLabel, str::kYearLabel),
    Field(Role::DateRow, DateTimeElement::Year, ElementKind::EditedYear),
    popup::PartRow(PageContainer, {}, Role::TimeRow, DateTimeElement::TimeRow),
    popup::TextRow(Role::TimeRow, {}, DateTimeElement::HourLabel, str::kHourLabel),
    Field(Role::TimeRow, DateTimeElement::Hour, ElementKind::EditedHour),
    popup::TextRow(Role::TimeRow, {}, DateTimeElement::TimeSeparator1, str::kTimeSeparator),
    popup::TextRow(Role::TimeRow, {}, DateTimeElement::MinuteLabel, str::kMinuteLabel),
    Field(Role::TimeRow, DateTimeElement::Minute, ElementKind::EditedMinute),
    popup::TextRow(Role::TimeRow, {}, DateTimeElement::TimeSeparator2, str::kTimeSeparator),
    popup::TextRow(Role::TimeRow, {}, DateTimeElement::SecondLabel, str::kSecondLabel),
    Field(Role::TimeRow, DateTimeElement::Second, ElementKind::EditedSecond),
    popup::PartRow(PageContainer, {}, Role::ButtonRow, DateTimeElement::ButtonRow),
    Button(DateTimeElement::Save, str::kSaveDateTime, SaveDateTime),
    Button(DateTimeElement::Cancel, str::kCancelDateTime, CancelDateTime),
};

// Three fields a line, month, day and year, then hour, minute and second, each under its label, with the
// separators between them; the buttons under the lines.
constexpr int kBandTop = 216;
constexpr int kBandHeight = 351;
constexpr int kTextLeft = 254;
constexpr int kTextWidth = 516;
constexpr int kLineHeight = 80;
constexpr int kDateLineTop = 306;
constexpr int kTimeLineTop = 386;
constexpr int kButtonLineTop = 500;
constexpr int kFieldWidth = 70;
constexpr int kFieldHeight = 46;
constexpr int kFieldTop = 24;
constexpr int kLabelHeight = 20;
constexpr int kFieldFont = 18;
constexpr int kLabelFont = 14;
constexpr int kSeparatorFont = 24;
constexpr int kColumn1 = 370;
constexpr int kColumn2 = 462;
constexpr int kColumn3 = 554;
constexpr int kSaveX = 377;
constexpr int kCancelX = 517;

constexpr std::array<StyleRecord, 9> Label(DateTimeElement label, int x) {
  return popup::Text(label, x, 0, kFieldWidth, kLabelHeight, kLabelFont);
}

constexpr std::array<StyleRecord, 9> Separator(DateTimeElement separator, int x) {
  using namespace style;
  return JoinSheets(
      Place(separator, x, kFieldTop, kColumn2 - kColumn1 - kFieldWidth, kFieldHeight),
      std::array{Style(separator, FontSize(kSeparatorFont)), Style(separator, Font(kTextFontGuid)),
                 Style(separator, TextColor(theme::kQuietText)),
                 Style(separator, TextAlignX(Alignment::Center)),
                 Style(separator, TextAlignY(Alignment::Center))});
}

// White on the panel's grey, dark on the accent while it has the focus. An edit box reads TextAlignX as the
// vertical alignment of its text; the horizontal one is set on its label once the box exists.
constexpr std::array<StyleRecord, 15> Entry(DateTimeElement entry, int x) {
  using namespace style;
  return JoinSheets(Place(entry, x, kFieldTop, kFieldWidth, kFieldHeight),
                    std::array{
                        Style(entry, FontSize(kFieldFont)),
                        Style(entry, Font(kTextFontGuid)),
                        Style(entry, TextAlignX(Alignment::Center)),
                        Style(entry, TextColor(theme::kText)),
                        Style(entry, TextColor(Look::Focused, theme::kButtonFocusedText)),
                        Style(entry, BackgroundColor(theme::kButton)),
                        Style(entry, BackgroundColor(Look::Focused, theme::kAccent)),
                        Style(entry, BackgroundColor(Look::Hover, theme::kButtonHover)),
                        Style(entry, BackgroundColor(Look::HoverFocused, theme::kButtonHoverFocused)),
                        Style(entry, DrawFrame(false)),
                        Style(entry, Focusable(true)),
                    });
}

constexpr auto kDateTimeSheet = JoinSheets(
    Place(DateTimeElement::Root, 0, 0, kDesignWidth, kDesignHeight),  //
    popup::Backdrop(DateTimeElement::Backdrop),                       //
    popup::Panel(DateTimeElement::Panel, kBandTop, kBandHeight),      //
    popup::Text(DateTimeElement::Title, kTextLeft, kBandTop + 8, kTextWidth, 28, theme::kTitleFont),
    popup::Text(DateTimeElement::Legend, kTextLeft, kBandTop + 38, kTextWidth, 22, theme::kMessageFont),
    Place(DateTimeElement::DateRow, 0, kDateLineTop, kDesignWidth, kLineHeight),
    Label(DateTimeElement::MonthLabel, kColumn1), Entry(DateTimeElement::Month, kColumn1),
    Separator(DateTimeElement::DateSeparator1, kColumn1 + kFieldWidth),
    Label(DateTimeElement::DayLabel, kColumn2), Entry(DateTimeElement::Day, kColumn2),
    Separator(DateTimeElement::DateSeparator2, kColumn2 + kFieldWidth),
    Label(DateTimeElement::YearLabel, kColumn3), Entry(DateTimeElement::Year, kColumn3),
    Place(DateTimeElement::TimeRow, 0, kTimeLineTop, kDesignWidth, kLineHeight),
    Label(DateTimeElement::HourLabel, kColumn1), Entry(DateTimeElement::Hour, kColumn1),
    Separator(DateTimeElement::TimeSeparator1, kColumn1 + kFieldWidth),
    Label(DateTimeElement::MinuteLabel, kColumn2), Entry(DateTimeElement::Minute, kColumn2),
    Separator(DateTimeElement::TimeSeparator2, kColumn2 + kFieldWidth),
    Label(DateTimeElement::SecondLabel, kColumn3), Entry(DateTimeElement::Second, kColumn3),
    Place(DateTimeElement::ButtonRow, 0, kButtonLineTop, kDesignWidth, popup::kButtonHeight),
    popup::Button(DateTimeElement::Save, kSaveX, 0), popup::Button(DateTimeElement::Cancel, kCancelX, 0));

constexpr ElementKind kFieldKinds[] = {ElementKind::EditedYear,   ElementKind::EditedMonth,
                                       ElementKind::EditedDay,    ElementKind::EditedHour,
                                       ElementKind::EditedMinute, ElementKind::EditedSecond};

bool IsField(const GuiNode& node) {
  return node.descriptor && std::ranges::count(kFieldKinds, node.descriptor->kind) != 0;
}

void GiveFieldsTheirRanges(GuiNode& node) {
  if (IsField(node)) node.value_kind = ValueKind::DateTimeField;
  for (const auto& child : node.children) GiveFieldsTheirRanges(*child);
}

// A number stands in the middle of its field, as the labels above it suggest.
void CentreFieldNumbers(GuiNode& node) {
  if (IsField(node)) {
    if (auto* field = static_cast<CEditBox*>(node.widget())) field->GetLabel()->SetHAlign(Alignment::Center);
  }
  for (const auto& child : node.children) CentreFieldNumbers(*child);
}

}  // namespace

void BuildDateTimePopup() {
  RebuildToolPopup(CurrentRun().gDateTimePopupRoot, kDateTimeTable, kDateTimeSheet);
  GiveFieldsTheirRanges(*CurrentRun().gDateTimePopupRoot);
}

void OpenDateTimePopup() {
  gDateTimeLive = true;
  ReadClock();
  BuildDateTimePopup();
  ActivatePage(CurrentRun().gDateTimePopupRoot.get(), nullptr);
  CentreFieldNumbers(*CurrentRun().gDateTimePopupRoot);
}

}  // namespace foyer
