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

namespace role {
constexpr uint32_t kRoot = 40960;
constexpr uint32_t kBackdrop = 40961;
constexpr uint32_t kPanel = 40962;
constexpr uint32_t kTitle = 40963;
constexpr uint32_t kLegend = 40964;
constexpr uint32_t kDateRow = 40965;
constexpr uint32_t kYearLabel = 40966;
constexpr uint32_t kYear = 40967;
constexpr uint32_t kMonthLabel = 40969;
constexpr uint32_t kMonth = 40970;
constexpr uint32_t kDateSeparator1 = 40971;
constexpr uint32_t kDayLabel = 40972;
constexpr uint32_t kDay = 40973;
constexpr uint32_t kDateSeparator2 = 40974;
constexpr uint32_t kTimeRow = 40975;
constexpr uint32_t kHourLabel = 40976;
constexpr uint32_t kHour = 40977;
constexpr uint32_t kTimeSeparator1 = 40978;
constexpr uint32_t kMinuteLabel = 40979;
constexpr uint32_t kMinute = 40980;
constexpr uint32_t kTimeSeparator2 = 40981;
constexpr uint32_t kSecondLabel = 40982;
constexpr uint32_t kSecond = 40983;
constexpr uint32_t kButtonRow = 40984;
constexpr uint32_t kSave = 40985;
constexpr uint32_t kCancel = 40986;
}  // namespace role

namespace id {
constexpr uint32_t kRoot = 40987;
constexpr uint32_t kBackdrop = 40988;
constexpr uint32_t kPanel = 40989;
constexpr uint32_t kTitle = 40990;
constexpr uint32_t kLegend = 40991;
constexpr uint32_t kDateRow = 40992;
constexpr uint32_t kYearLabel = 40993;
constexpr uint32_t kYear = 40994;
constexpr uint32_t kMonthLabel = 40996;
constexpr uint32_t kMonth = 40997;
constexpr uint32_t kDateSeparator1 = 40998;
constexpr uint32_t kDayLabel = 40999;
constexpr uint32_t kDay = 41000;
constexpr uint32_t kDateSeparator2 = 41001;
constexpr uint32_t kTimeRow = 41002;
constexpr uint32_t kHourLabel = 41003;
constexpr uint32_t kHour = 41004;
constexpr uint32_t kTimeSeparator1 = 41005;
constexpr uint32_t kMinuteLabel = 41006;
constexpr uint32_t kMinute = 41007;
constexpr uint32_t kTimeSeparator2 = 41008;
constexpr uint32_t kSecondLabel = 41009;
constexpr uint32_t kSecond = 41010;
constexpr uint32_t kButtonRow = 41011;
constexpr uint32_t kSave = 41012;
constexpr uint32_t kCancel = 41013;
}  // namespace id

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

GuiNodeTemplate Field(uint32_t parent, uint32_t field_role, uint32_t field_id, ElementKind kind) {
  return {.handler = OnDateTimeField,
          .value_type = ValueType::Signed16,
          .widget_type = EditBox,
          .parent_role = parent,
          .role = field_role,
          .element_id = field_id,
          .kind = kind};
}

GuiNodeTemplate Button(uint32_t button_role, uint32_t button_id, StringId token, ElementHandler handler) {
  return {.handler = std::move(handler),
          .token = token,
          .value_type = ValueType::Text,
          .widget_type = OptionRowButton,
          .parent_role = role::kButtonRow,
          .role = button_role,
          .element_id = button_id,
          .kind = ElementKind::LabelButton};
}

const GuiNodeTemplate kDateTimeTable[] = {
    {.handler = OnDateTimeTick,
     .widget_type = FocusPageContainer,
     .role = role::kRoot,
     .element_id = id::kRoot,
     .kind = ElementKind::PopupRoot},
    popup::PartRow(TwoLayerButton, role::kRoot, role::kBackdrop, id::kBackdrop),
    popup::PartRow(TwoLayerButton, role::kRoot, role::kPanel, id::kPanel),
    popup::TextRow(role::kRoot, role::kTitle, id::kTitle, str::kDateTimeTitle),
    popup::TextRow(role::kRoot, role::kLegend, id::kLegend, str::kDateTimeLegend),
    popup::PartRow(PageContainer, role::kRoot, role::kDateRow, id::kDateRow),
    popup::TextRow(role::kDateRow, role::kMonthLabel, id::kMonthLabel, str::kMonthLabel),
    Field(role::kDateRow, role::kMonth, id::kMonth, ElementKind::EditedMonth),
    popup::TextRow(role::kDateRow, role::kDateSeparator1, id::kDateSeparator1, str::kDateSeparator),
    popup::TextRow(role::kDateRow, role::kDayLabel, id::kDayLabel, str::kDayLabel),
    Field(role::kDateRow, role::kDay, id::kDay, ElementKind::EditedDay),
    popup::TextRow(role::kDateRow, role::kDateSeparator2, id::kDateSeparator2, str::kDateSeparator),
    popup::TextRow(role::kDateRow, role::kYearLabel, id::kYearLabel, str::kYearLabel),
    Field(role::kDateRow, role::kYear, id::kYear, ElementKind::EditedYear),
    popup::PartRow(PageContainer, role::kRoot, role::kTimeRow, id::kTimeRow),
    popup::TextRow(role::kTimeRow, role::kHourLabel, id::kHourLabel, str::kHourLabel),
    Field(role::kTimeRow, role::kHour, id::kHour, ElementKind::EditedHour),
    popup::TextRow(role::kTimeRow, role::kTimeSeparator1, id::kTimeSeparator1, str::kTimeSeparator),
    popup::TextRow(role::kTimeRow, role::kMinuteLabel, id::kMinuteLabel, str::kMinuteLabel),
    Field(role::kTimeRow, role::kMinute, id::kMinute, ElementKind::EditedMinute),
    popup::TextRow(role::kTimeRow, role::kTimeSeparator2, id::kTimeSeparator2, str::kTimeSeparator),
    popup::TextRow(role::kTimeRow, role::kSecondLabel, id::kSecondLabel, str::kSecondLabel),
    Field(role::kTimeRow, role::kSecond, id::kSecond, ElementKind::EditedSecond),
    popup::PartRow(PageContainer, role::kRoot, role::kButtonRow, id::kButtonRow),
    Button(role::kSave, id::kSave, str::kSaveDateTime, SaveDateTime),
    Button(role::kCancel, id::kCancel, str::kCancelDateTime, CancelDateTime),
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

constexpr std::array<StyleRecord, 9> Label(uint32_t label, int x) {
  return popup::Text(label, x, 0, kFieldWidth, kLabelHeight, kLabelFont);
}

constexpr std::array<StyleRecord, 9> Separator(uint32_t separator, int x) {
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
constexpr std::array<StyleRecord, 15> Entry(uint32_t entry, int x) {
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
    Place(id::kRoot, 0, 0, kDesignWidth, kDesignHeight),  //
    popup::Backdrop(id::kBackdrop),                       //
    popup::Panel(id::kPanel, kBandTop, kBandHeight),      //
    popup::Text(id::kTitle, kTextLeft, kBandTop + 8, kTextWidth, 28, theme::kTitleFont),
    popup::Text(id::kLegend, kTextLeft, kBandTop + 38, kTextWidth, 22, theme::kMessageFont),
    Place(id::kDateRow, 0, kDateLineTop, kDesignWidth, kLineHeight), Label(id::kMonthLabel, kColumn1),
    Entry(id::kMonth, kColumn1), Separator(id::kDateSeparator1, kColumn1 + kFieldWidth),
    Label(id::kDayLabel, kColumn2), Entry(id::kDay, kColumn2),
    Separator(id::kDateSeparator2, kColumn2 + kFieldWidth), Label(id::kYearLabel, kColumn3),
    Entry(id::kYear, kColumn3), Place(id::kTimeRow, 0, kTimeLineTop, kDesignWidth, kLineHeight),
    Label(id::kHourLabel, kColumn1), Entry(id::kHour, kColumn1),
    Separator(id::kTimeSeparator1, kColumn1 + kFieldWidth), Label(id::kMinuteLabel, kColumn2),
    Entry(id::kMinute, kColumn2), Separator(id::kTimeSeparator2, kColumn2 + kFieldWidth),
    Label(id::kSecondLabel, kColumn3), Entry(id::kSecond, kColumn3),
    Place(id::kButtonRow, 0, kButtonLineTop, kDesignWidth, popup::kButtonHeight),
    popup::Button(id::kSave, kSaveX, 0), popup::Button(id::kCancel, kCancelX, 0));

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
