#include "frontend/dialogs/save_review.h"

#include <algorithm>

#include "engine/forms/control_values.h"
#include "engine/ifr/accessors.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/escape_sequences.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_actions.h"
#include "engine/values/value_cache.h"
#include "frontend/dialogs/change_text.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/protocols/board_forms.h"
#include "platform/uefi/services.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "toolkit/app/application.h"
#include "toolkit/containers/flow/focus_flow_panel.h"

namespace foyer {
namespace {

// The board's own form sets, some of whose pages are not reviewed.
constexpr Guid kOwnFormSets[] = {kMainFormSetGuid, "B04535E3-3004-4946-9EB7-149428983053"_guid};
// Pages of the board's that show read-outs, lists and tools rather than settings.
constexpr uint16_t kUnreviewedForms[] = {10082, 10005, 10081, 10038, 10025,
                                         10022, 10023, 10024, 10259, 10275};
// A page of the default parent that still counts.
constexpr uint16_t kReviewedDefaultParentForm = 0x7000;

constexpr size_t kMostLineCharacters = 99;
constexpr size_t kMostBytes = sizeof(uint64_t);

// Another driver's settings are saved with the board's, so a change to them is listed too.
bool IsReviewedPage(const PageRecord& page) {
  if (!page.hii_handle || page.form_id == 0) return false;
  const PageIdRecord* identity = GetPageIdRecord(page);
  if (!identity) return false;
  if (std::ranges::count(kOwnFormSets, identity->guid) == 0) return true;
  if (page.flags.Has(PageFlag::DefaultParent) && page.form_id != kReviewedDefaultParentForm) return false;
  return std::ranges::count(kUnreviewedForms, page.form_id) == 0;
}

uint64_t SnapshotNumber(const QuestionSlice& slice) {
  uint64_t value = 0;
  gValueSnapshot.Read(slice.variable, slice.offset,
                      MutableByteSpan(reinterpret_cast<uint8_t*>(&value), std::min(slice.width, kMostBytes)));
  return value;
}

struct ChangeTexts {
  std::u16string before;
  std::u16string after;
};

std::optional<ChangeTexts> OptionTexts(const ControlRecord& control, const QuestionSlice& slice) {
  const ControlOptions choices = GetControlOptions(control);
  if (choices.options.empty()) return std::nullopt;
  std::vector<uint64_t> values;
  for (const ControlOption& option : choices.options) values.push_back(option.value);

  const size_t now = FindCurrentOptionIndex(control, values);
  size_t before = 0;
  if (slice.width != 0) {
    const auto found = std::ranges::find(values, SnapshotNumber(slice));
    if (found != values.end()) before = static_cast<size_t>(found - values.begin());
  }
  const auto text = [&](size_t index) {
    const StringId token = choices.options[index].text;
    return token == kNoString ? std::u16string() : HiiText(choices.hii_handle, token);
  };
  return ChangeTexts{text(before), text(now)};
}

ChangeTexts NumberTexts(const ControlRecord& control, const QuestionSlice& slice) {
  const size_t width = std::min(slice.width, kMostBytes);
  const NumberDisplay display = control.opcode.Is(efi::IfrOp::Numeric)
                                    ? static_cast<NumberDisplay>(IfrGetDisplayFormat(control.opcode))
                                    : NumberDisplay::Hexadecimal;
  const uint64_t now = ReadQuestionNumber(slice.variable, slice.offset, width).value_or(0);
  return {NumberToText(display, width, SnapshotNumber(slice)), NumberToText(display, width, now)};
}

std::u16string StringOf(ByteSpan bytes) {
  return ByteReader(bytes).Utf16Field(bytes.size() / sizeof(char16_t));
}

ChangeTexts StringTexts(const QuestionSlice& slice) {
  Bytes before(slice.width, 0);
  Bytes after(slice.width, 0);
  gValueSnapshot.Read(slice.variable, slice.offset, before);
  if (IsError(ReadQuestionValue(slice.variable, slice.offset, after))) after.assign(slice.width, 0);
  return {StringOf(before), StringOf(after)};
}

std::optional<ChangeTexts> TextsOf(const ControlRecord& control) {
  const auto slice = GetControlStorage(control);
  // The value of a question that names no store is kept only for its driver's callbacks: no save keeps it.
  if (!slice || gVariableList[slice->variable].flags.Has(VariableFlag::QuestionValue)) return std::nullopt;
  switch (control.type) {
    case ControlType::Numeric:
      return NumberTexts(control, *slice);
    case ControlType::String:
      return StringTexts(*slice);
    default:
      return OptionTexts(control, *slice);
  }
}

std::u16string TimeHeader() {
  efi::Time now{};
  if (IsError(gRT->GetTime(&now, nullptr))) now = {};
  return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
}

void AppendToLog(std::u16string_view text) {
  gChangeLog.append(text);
  gChangeLog.push_back(u'\0');
}

void FillList(GuiNodeDescriptor& list, std::vector<std::u16string> lines) {
  if (lines.empty()) lines.push_back(OwnText(str::kNoChanges));
  list.vendor.list_texts = std::move(lines);
  list.vendor.list_index = 0;
}

// The lines that BiosEventLog holds. A last string without its NUL ends with the variable.
std::vector<std::u16string> StoredLogLines() {
  const auto stored = ReadVariable(kBiosEventLogVariable);
  std::vector<std::u16string> lines;
  if (!stored) return lines;
  ByteReader reader(*stored);
  while (reader.remaining() >= sizeof(char16_t)) {
    std::u16string line;
    while (reader.remaining() >= sizeof(char16_t)) {
      const char16_t unit = reader.U16();
      if (unit == u'\0') break;
      line.push_back(unit);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void ReturnToPage(GuiNodeDescriptor&, const BoundValue&) {
  ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
}
void OnCommit(GuiNodeDescriptor&, const BoundValue&) { CommitSaveAndExit(); }

// ---- The two popups: a title, a question, a rule and a list in a column, and buttons at the foot.

// The column that the texts and the list hang in, and the list that the popup's caller fills.
enum class Role : uint32_t { Content, List };
[[maybe_unused]] void RoleBlock(Role) {}

using enum SaveReviewElement;
using enum WidgetType;

std::vector<GuiNodeTemplate> ListPopupTable(StringId title, StringId message) {
  return {
      popup::RootRow(FocusPageContainer, {}, Root, ElementKind::PopupRoot),
      popup::PartRow(TwoLayerButton, {}, {}, Backdrop),
      popup::PartRow(TwoLayerButton, {}, {}, Panel),
      popup::PartRow(FocusFlowPanel, {}, Role::Content, Content),
      popup::TextRow(Role::Content, {}, Title, title),
      popup::TextRow(Role::Content, {}, Message, message),
      popup::PartRow(Shape, Role::Content, {}, Separator),
      popup::ListRow(Role::Content, Role::List, List),
  };
}

constexpr int kBandTop = 104;
constexpr int kBandHeight = 560;
constexpr int kColumnLeft = 162;
constexpr int kColumn = 700;
constexpr int kListHeight = 370;
constexpr int kButtonTop = kBandTop + kBandHeight - 55;
constexpr int kLastButtonLeft = kColumnLeft + kColumn - popup::kButtonWidth;
constexpr int kButtonGap = 10;

constexpr auto ListPopupSheet() {
  using namespace style;
  return JoinSheets(
      Place(Root, 0, 0, kDesignWidth, kDesignHeight),  //
      popup::Backdrop(Backdrop),                       //
      popup::Panel(Panel, kBandTop, kBandHeight),      //
      Place(Content, kColumnLeft, kBandTop + 16, kColumn, kListHeight + 130),
      std::array{Style(Content, LayoutSpacingY(8)), Style(Content, Placement(placement::kPassKeys))},
      popup::Text(Title, 0, 0, kColumn, 32, theme::kTitleFont),      //
      popup::Text(Message, 0, 0, kColumn, 24, theme::kMessageFont),  //
      Place(Separator, 0, 0, kColumn, 10), std::array{Style(Separator, TextColor(theme::kSeparator))},
      popup::List(List, kColumn, kListHeight));
}

constexpr auto kReviewSheet =
    JoinSheets(ListPopupSheet(),
               popup::Button(FirstButton, kLastButtonLeft - popup::kButtonWidth - kButtonGap, kButtonTop),
               popup::Button(SecondButton, kLastButtonLeft, kButtonTop));
constexpr auto kViewerSheet =
    JoinSheets(ListPopupSheet(), popup::Button(FirstButton, kLastButtonLeft, kButtonTop));

std::vector<GuiNodeTemplate> WithButtons(std::vector<GuiNodeTemplate> table,
                                         std::vector<GuiNodeTemplate> buttons) {
  table.insert(table.end(), buttons.begin(), buttons.end());
  return table;
}

const std::vector<GuiNodeTemplate> kReviewTable =
    WithButtons(ListPopupTable(str::kSaveAndResetTitle, str::kSaveAndResetQuestion),
                {popup::ButtonRow({}, {}, FirstButton, str::kOk, OnCommit),
                 popup::ButtonRow({}, {}, SecondButton, str::kCancel, ReturnToPage)});
const std::vector<GuiNodeTemplate> kViewerTable =
    WithButtons(ListPopupTable(str::kLastModifiedTitle, str::kLastModifiedText),
                {popup::ButtonRow({}, {}, FirstButton, str::kCancel, ReturnToPage)});

void BuildListPopup(std::unique_ptr<GuiNode>& root, std::span<const GuiNodeTemplate> table, StyleSheet sheet,
                    ElementListCallback fill) {
  RebuildPopup(root, table, sheet);
  if (GuiNode* list = FindNodeByRole(*root, Role::List); list && list->descriptor)
    list->descriptor->vendor.list_callback = std::move(fill);
}

}  // namespace

std::vector<std::u16string> BuildChangeList() {
  std::vector<std::u16string> lines;
  for (const PageRecord& page : gPageList) {
    if (!IsReviewedPage(page)) continue;
    for (const ControlRecord* control : page.controls) {
      if (!control || !IsListedSetting(*control)) continue;
      const auto texts = TextsOf(*control);
      if (!texts || texts->before == texts->after) continue;
      std::u16string line = Format(u"%s [%s]->[%s]", SettingPrompt(*control),
                                   StripEscapeSequences(texts->before), StripEscapeSequences(texts->after));
      if (line.size() > kMostLineCharacters) line.resize(kMostLineCharacters);
      if (std::ranges::count(lines, line) == 0) lines.push_back(std::move(line));
    }
  }
  if (!lines.empty()) {
    AppendToLog(TimeHeader());
    for (const std::u16string& line : lines) AppendToLog(line);
  }
  return lines;
}

void ReviewListCallback(GuiNodeDescriptor& list, int32_t selection) {
  if (selection == kListFill) FillList(list, BuildChangeList());
}

void CommitSaveAndExit() {
  SetupRun& run = CurrentRun();
  if (run.gKzPageRoot && run.gCurrentPageRoot == run.gKzPageRoot.get()) {
    ApplyKzTuningMode();
    StoreKzBootOrder();
  }
  SaveFavourites();
  SaveFpLayoutOrder();
  // A refused save stored nothing, and one that failed in part did not store all that the log would list as
  // kept.
  if (!IsError(SaveSetupChanges()) && !gChangeLog.empty()) {
    const ByteSpan bytes(reinterpret_cast<const uint8_t*>(gChangeLog.data()),
                         gChangeLog.size() * sizeof(char16_t));
    WriteVariable(kBiosEventLogVariable, kStoredRuntime, bytes);
    gChangeLog.clear();
  }
  gResetPending = true;
  LeaveSetup();
}

void BuildSaveReviewPopup() {
  BuildListPopup(CurrentRun().gSaveReviewRoot, kReviewTable, kReviewSheet, ReviewListCallback);
}

void BuildLastModifiedViewer() {
  BuildListPopup(CurrentRun().gLastModifiedRoot, kViewerTable, kViewerSheet, LastModifiedListCallback);
}

void LastModifiedListCallback(GuiNodeDescriptor& list, int32_t selection) {
  if (selection == kListFill) FillList(list, StoredLogLines());
}

}  // namespace foyer
