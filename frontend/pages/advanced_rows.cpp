#include "frontend/pages/advanced_rows.h"

#include <algorithm>

#include "engine/forms/conditions.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/board_specific/board_info.h"
#include "frontend/board_specific/chipset/read_outs.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/row_style.h"
#include "frontend/setup_state.h"
#include "frontend/tools/favorites_page.h"
#include "platform/protocols/pointer_input.h"
#include "platform/uefi/log.h"
#include "platform/uefi/variable.h"
#include "post_boot/post/post_state.h"
#include "strings/advanced_frame.h"
#include "toolkit/app/application.h"
#include "toolkit/input/pointer_device.h"

namespace foyer {
namespace {

using enum WidgetType;

// The form set whose first form is only for a jump that the boot flow asks for.
constexpr Guid kJumpFormSet = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr uint16_t kJumpFormId = 1;

// Forms whose rows have something special.
constexpr uint16_t kReadOutForms[] = {10009, 10401};
constexpr uint16_t kLiveMonitorForm = 10013;
constexpr uint16_t kCompactForm = 10082;
constexpr uint8_t kLiveRefreshSeconds = 3;
constexpr uint8_t kReadOutRefreshSeconds = 3;

// A TEXT statement with this prompt draws a line.
constexpr std::u16string_view kSeparatorPrompt = u":--:";

// Five counts of the refresh value are one second.
constexpr uint8_t kRefreshCountsPerSecond = 5;

bool IsHiddenForm(const PageRecord& page) {
  if (page.form_id != kJumpFormId || gBootFlowJumpIndex != 0) return false;
  const PageIdRecord* identity = GetPageIdRecord(page);
  return identity && identity->guid == kJumpFormSet;
}

bool HasRows(const PageRecord& page) {
  return page.hii_handle && !IsHiddenForm(page) && page.form_id != kHiddenSetupFormId &&
         page.form_id != kRootFormId;
}

bool IsSubtitle(const ControlRecord& control) {
  return control.type == ControlType::Subtitle || control.opcode.Is(efi::IfrOp::Subtitle);
}

bool IsOneOf(const uint16_t form, std::span<const uint16_t> forms) {
  return std::ranges::find(forms, form) != forms.end();
}

std::unique_ptr<GuiNode> MakeNode(WidgetType widget, ElementId element,
                                  std::shared_ptr<GuiNodeDescriptor> descriptor) {
  auto node = std::make_unique<GuiNode>();
  node->widget_type = widget;
  node->element_id = element;
  node->descriptor = std::move(descriptor);
  node->dirty = DirtyLevel::Contents;
  return node;
}

std::shared_ptr<GuiNodeDescriptor> PageDescriptor(ElementKind kind, const PageRecord& page) {
  auto descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::EngineItem, kind);
  descriptor->page = page.number;
  descriptor->form_id = page.form_id;
  return descriptor;
}

std::shared_ptr<GuiNodeDescriptor> ItemDescriptor(ElementKind kind, ControlRecord& control,
                                                  WidgetState state) {
  auto descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::EngineItem, kind);
  descriptor->control = &control;
  descriptor->state = state;
  descriptor->page = control.page;
  return descriptor;
}

WidgetState ConditionStateOf(const ControlRecord& control) {
  switch (CheckControlCondition(control)) {
    case ConditionState::Suppressed:
      return WidgetState::Hidden;
    case ConditionState::GrayedOut:
      return WidgetState::Disabled;
    default:
      return WidgetState::Normal;
  }
}

void AddNestedHeader(GuiNode& rows, const PageRecord& page) {
  GuiNode& header = AppendChildNode(
      rows, MakeNode(FocusFlowPanel, RowElement::NestedHeaderRow,
                     std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::RowGroup)));
  AppendChildNode(header,
                  MakeNode(TwoLayerButton, FrameElement::BackArrow,
                           std::make_shared<GuiNodeDescriptor>(ElementClass::EngineItem, ElementKind::None)));
  auto back = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::BackButton);
  back->page = page.parent;
  back->form_id = page.form_id;
  back->vendor.token = page.title;
  back->vendor.handler = BackButtonHandler;
  back->vendor.event_handler = BackButtonHandler;
  GuiNode& button =
      AppendChildNode(header, MakeNode(OptionRowButton, FrameElement::BackButton, std::move(back)));
  button.value_type = ValueType::Text;
  button.wants_events = true;
}

RowElement PromptElement(const ControlRecord& control) {
  switch (control.type) {
    case ControlType::Subtitle:
      return RowElement::SubtitleControlPrompt;
    case ControlType::Text:
      return IsSubtitle(control) ? RowElement::SubtitleRow : RowElement::TextRow;
    case ControlType::Checkbox:
      return RowElement::CheckboxTitle;
    case ControlType::OneOf:
      return RowElement::OneOfTitle;
    default:
      return IsSubtitle(control) ? RowElement::SubtitleRow : RowElement::RowTitle;
  }
}

bool IsSeparator(const ControlRecord& control) {
  if (control.type != ControlType::Text) return false;
  const std::optional<std::u16string> prompt = HiiGetString(control.hii_handle, control.prompt);
  return prompt && *prompt == kSeparatorPrompt;
}

uint8_t RefreshCountdown(const ControlRecord& control) {
  if (control.refresh == 0) return 0;
  // A question read every second must not round down to one that is never read.
  const auto at_least_once = [](int ticks) { return static_cast<uint8_t>(std::max(ticks, 1)); };
  switch (control.type) {
    case ControlType::Date:
    case ControlType::Time:
      return at_least_once(control.refresh / kRefreshCountsPerSecond);
    case ControlType::Action:
      return control.refresh;
    default:
      return at_least_once(control.refresh / (2 * kRefreshCountsPerSecond));
  }
}

// Checks, rules, ordered lists and reset buttons have no widget of their own.
bool ShowsRow(const ControlRecord& control) {
  switch (control.type) {
    case ControlType::None:
    case ControlType::InconsistentIf:
    case ControlType::NoSubmitIf:
    case ControlType::OrderedList:
    case ControlType::ResetButton:
    case ControlType::Rule:
      return false;
    default:
      return true;
  }
}

// Read-outs 0 to `readouts` when that is below four, else the one read-out of that index.
void AddReadOuts(GuiNode& row, ControlRecord& control, const PageRecord& page, uint8_t readouts) {
  const auto add = [&](uint8_t index, FrameElement element) {
    auto descriptor = ItemDescriptor(ElementKind::ReadOut, control, row.descriptor->state);
    descriptor->second_control = &control;
    descriptor->form_id = page.form_id;
    descriptor->read_out_index = index;
    descriptor->refresh_countdown = descriptor->refresh_interval = kReadOutRefreshSeconds;
    GuiNode& node = AppendChildNode(row, MakeNode(TitleButton, element, std::move(descriptor)));
    node.value_type = ValueType::ReadOut;
  };
  if (readouts < row::kReadOutsInLine) {
    for (uint8_t index = 0; index <= readouts; ++index)
      add(index, IdAfter(FrameElement::ReadOutValue, index));
  } else {
    add(readouts,
        readouts == kVoltageReadOut ? FrameElement::VoltageReadOutValue : FrameElement::SingleReadOut);
  }
}

}  // namespace

// One row: the item row with its prompt, any read-outs, and the value. A control that shows no row keeps an
// empty group, so that the page's groups still pair off with its controls.
GuiNode& AddControlRow(GuiNode& rows, ControlRecord& control, const PageRecord& page) {
  const WidgetState state = ConditionStateOf(control);
  auto group = ItemDescriptor(ElementKind::RowGroup, control, state);
  if (!ShowsRow(control)) return AppendChildNode(rows, MakeNode(None, {}, std::move(group)));
  group->group_handler = RowHelpCallback;
  RowElement row_element = RowElement::ItemRow;
  if (IsSubtitle(control) || control.type == ControlType::Text) row_element = RowElement::StatementRow;
  if (control.type == ControlType::Date || control.type == ControlType::Time)
    row_element = RowElement::ClockRow;
  if (control.IsLink()) row_element = RowElement::LinkItemRow;
  GuiNode& row = AppendChildNode(rows, MakeNode(FocusFlowPanel, row_element, std::move(group)));
  row.wants_events = true;

  const bool is_button =
      control.IsLink() || control.type == ControlType::Password || control.type == ControlType::Action;
  auto prompt_node = MakeNode(is_button ? OptionRowButton : ValueText,
                              is_button ? RowElement::LinkRow : PromptElement(control),
                              ItemDescriptor(ElementKind::RowTitle, control, state));
  prompt_node->value_type = ValueType::Text;
  prompt_node->value_kind = ValueKind::LengthRange;
  prompt_node->wants_events = is_button;
  const bool separator = IsSeparator(control);
  if (separator) {
    prompt_node->widget_type = Shape;
    prompt_node->element_id = FrameElement::SeparatorLine;
  }
  if (page.form_id == kCompactForm && !separator) {
    if (IsSubtitle(control))
      prompt_node->element_id = RowElement::CompactSubtitlePrompt;
    else if (control.type == ControlType::Text)
      prompt_node->element_id = RowElement::CompactTextPrompt;
  }
  AppendChildNode(row, std::move(prompt_node));

  if (IsOneOf(page.form_id, kReadOutForms) &&
      (control.type == ControlType::OneOf || control.type == ControlType::String)) {
    if (const std::optional<ReadOutKind> kind = IsReadOutItem(control.prompt)) {
      const auto readouts = static_cast<uint8_t>(*kind);
      ShrinkPromptForReadOut(*row.children.back(), readouts);
      AddReadOuts(row, control, page, readouts);
    }
  }

  if (IsSubtitle(control) || separator || control.IsLink() || control.type == ControlType::Password) {
    if (control.IsLink())
      AppendChildNode(
          row, MakeNode(TwoLayerButton, FrameElement::LinkArrow,
                        std::make_shared<GuiNodeDescriptor>(ElementClass::EngineItem, ElementKind::None)));
    return row;
  }
  auto value = MakeNode(None, {}, ItemDescriptor(ElementKind::RowValue, control, state));
  MapControlToWidget(*value, control);
  GuiNodeDescriptor& descriptor = *value->descriptor;
  descriptor.refresh_countdown = RefreshCountdown(control);
  if (!control.refresh && control.flags.Has(ControlFlag::Callback) && control.type == ControlType::OneOf &&
      page.form_id == kLiveMonitorForm) {
    descriptor.refresh_countdown = kLiveRefreshSeconds;
    descriptor.refresh_interval = kLiveRefreshSeconds;
  }
  if (page.form_id == kCompactForm && control.type == ControlType::Text)
    value->element_id = RowElement::CompactTextValue;
  AppendChildNode(row, std::move(value));
  return row;
}

GuiNode& AddReplicaRow(GuiNode& rows, ControlRecord& control) {
  const PageRecord* page = GetPageRecord(control.page);
  return page ? AddControlRow(rows, control, *page) : BuildEngineItemRow(rows, control);
}

namespace {

void BuildPageRows(PageRecord& page, GuiNode& area, PageNumber local_root) {
  GuiNode& page_node = AppendChildNode(
      area, MakeNode(PageContainer, FrameElement::TabPage, PageDescriptor(ElementKind::PageArea, page)));
  AppendChildNode(page_node,
                  MakeNode(TwoLayerButton, FrameElement::TabPageBackground,
                           std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::None)));
  GuiNode& rows = AppendChildNode(page_node, MakeNode(VerticalList, FrameElement::RowList,
                                                      PageDescriptor(ElementKind::PageRowList, page)));

  if (page.parent != kRootPage && page.parent != local_root && page.parent != FrameState().gRootPageNumber)
    AddNestedHeader(rows, page);
  for (ControlRecord* control : page.controls) {
    if (!control || !control->hii_handle) continue;
    if (GetConditionCompareValue(*control) == kTemplateCompareValue) {
      GuiNode* cursor = &rows;
      ReplicateTemplateControl(cursor, *control, ReplicaMode::Append);
      FollowRowsWithHelp(rows);
      continue;
    }
    AddControlRow(rows, *control, page);
  }
  // Rows that are replicated again later, when their count changed, take the same sheet.
  gPageRowsSheet = row::kSheet;
  gPageRowBuilder = AddReplicaRow;
  ApplyStyleSheet(page_node, row::kSheet);
}

}  // namespace

GuiNode* FindRowList(GuiNode& page_node) { return FindNodeById(page_node, FrameElement::RowList); }

void FollowRowsWithHelp(GuiNode& rows) {
  for (const std::unique_ptr<GuiNode>& row : rows.children) {
    GuiNodeDescriptor* group = row->descriptor.get();
    if (group && group->IsEngineItem() && group->kind == ElementKind::RowGroup && !group->group_handler &&
        row->widget_type != None)
      group->group_handler = RowHelpCallback;
  }
}

void BuildAdvancedPageRows(size_t first, size_t end) {
  // Between runs there is no frame; the next run builds its pages.
  const SetupRun* run = SetupRun::Active();
  GuiNode* frame = run ? run->gAdvancedFrameRoot.get() : nullptr;
  GuiNode* area = frame ? FindNodeById(*frame, FrameElement::PageArea) : nullptr;
  if (!area) return;
  PageNumber local_root = kRootPage;
  for (size_t number = std::max<size_t>(first, kRootPage + 1); number < end && number < gPageList.size();
       ++number) {
    PageRecord* page = GetPageRecord(number);
    if (!page || !page->hii_handle) continue;
    if (page->form_id == kRootFormId) local_root = page->number;
    if (!HasRows(*page)) continue;
    BuildPageRows(*page, *area, local_root);
  }
}

void ShrinkPromptForReadOut(GuiNode& prompt, uint8_t readouts) {
  constexpr uint8_t kCounted = 4;
  const uint8_t step = std::min(readouts, kCounted);
  if (prompt.element_id == RowElement::OneOfTitle)
    prompt.element_id = IdAfter(RowElement::OneOfReadOutPrompt, step);
  else if (prompt.element_id == RowElement::RowTitle)
    prompt.element_id = IdAfter(RowElement::ReadOutPrompt, step);
}

// ---- The hardware monitor.

namespace {

struct MonitorEntry {
  StringId label;
  StringId value;
};
struct MonitorGroup {
  StringId title;
  std::span<const MonitorEntry> entries;
};

constexpr MonitorEntry kCpuEntries[] = {{str::kMonitorCpuFrequency, str::kMonitorCpuFrequencyValue},
                                        {str::kMonitorCpuTemperature, str::kMonitorCpuTemperatureValue},
                                        {str::kMonitorApuFrequency, str::kMonitorApuFrequencyValue},
                                        {str::kMonitorRatio, str::kMonitorRatioValue},
                                        {str::kMonitorCoreVoltage, str::kMonitorCoreVoltageValue}};
constexpr MonitorEntry kMemoryEntries[] = {{str::kMonitorMemoryFrequency, str::kMonitorMemoryFrequencyValue},
                                           {str::kMonitorMemoryVoltage, str::kMonitorMemoryVoltageValue},
                                           {str::kMonitorMemoryCapacity, str::kMonitorMemoryCapacityValue}};
constexpr MonitorEntry kVoltageEntries[] = {{str::kMonitor12Volt, str::kMonitor12VoltValue},
                                            {str::kMonitor5Volt, str::kMonitor5VoltValue},
                                            {str::kMonitor3Volt, str::kMonitor3VoltValue}};
constexpr MonitorGroup kMonitorGroups[] = {{str::kMonitorCpuTitle, kCpuEntries},
                                           {str::kMonitorMemoryTitle, kMemoryEntries},
                                           {str::kMonitorVoltageTitle, kVoltageEntries}};

// What each tick reads: an item of the board information, and where its text goes.
struct MonitorReading {
  InfoIndex board_item;
  StringId value;
};
constexpr MonitorReading kMonitorReadings[] = {{InfoIndex::ProcessorSpeed, str::kMonitorCpuFrequencyValue},
                                               {InfoIndex::CpuTemperature, str::kMonitorCpuTemperatureValue},
                                               {InfoIndex::ReferenceClock, str::kMonitorApuFrequencyValue},
                                               {InfoIndex::CoreVoltage, str::kMonitorCoreVoltageValue},
                                               {InfoIndex::CoreRatio, str::kMonitorRatioValue},
                                               {InfoIndex::MemorySpeed, str::kMonitorMemoryFrequencyValue},
                                               {InfoIndex::DramVoltage, str::kMonitorMemoryVoltageValue},
                                               {InfoIndex::MemorySize, str::kMonitorMemoryCapacityValue},
                                               {InfoIndex::Rail12V, str::kMonitor12VoltValue},
                                               {InfoIndex::Rail5V, str::kMonitor5VoltValue},
                                               {InfoIndex::Rail3V3, str::kMonitor3VoltValue}};
size_t gMonitorIndex = 0;

std::unique_ptr<GuiNode> MonitorText(FrameElement element, StringId token) {
  auto descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::TokenText);
  descriptor->vendor.token = token;
  auto node = MakeNode(ValueText, element, std::move(descriptor));
  node->value_type = ValueType::Text;
  node->value_kind = ValueKind::LengthRange;
  return node;
}

// Empty when the board has no text for the item; the panel then keeps what it showed.
BoardText ReadBoardItem(InfoIndex item) {
  BoardText text;
  GetBoardInfoText(item, text);
  if (text && text->empty()) text.reset();
  return text;
}

}  // namespace

void BuildMonitorPanelRows() {
  GuiNode* rows = CurrentRun().gAdvancedFrameRoot
                      ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::MonitorRows)
                      : nullptr;
  if (!rows) return;
  bool earlier_entries = false;
  for (const MonitorGroup& group : kMonitorGroups) {
    if (group.entries.empty()) continue;
    if (earlier_entries)
      AppendChildNode(*rows,
                      MakeNode(TwoLayerButton, FrameElement::MonitorSeparator,
                               std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::None)));
    earlier_entries = true;
    GuiNode& title = AppendChildNode(*rows, MakeNode(FocusFlowPanel, FrameElement::MonitorTitleRow, nullptr));
    AppendChildNode(title, MonitorText(FrameElement::MonitorGroupTitle, group.title));
    const bool odd = group.entries.size() % 2 == 1;
    for (size_t i = 0; i < group.entries.size(); ++i) {
      const bool wide = odd && i + 1 == group.entries.size();
      GuiNode& entry = AppendChildNode(
          *rows, MakeNode(FocusFlowPanel, wide ? FrameElement::MonitorWideEntry : FrameElement::MonitorEntry,
                          nullptr));
      AppendChildNode(entry, MonitorText(wide ? FrameElement::MonitorWideLabel : FrameElement::MonitorLabel,
                                         group.entries[i].label));
      AppendChildNode(entry, MonitorText(wide ? FrameElement::MonitorWideValue : FrameElement::MonitorValue,
                                         group.entries[i].value));
    }
  }
  ApplyStyleSheet(*rows, row::kMonitorSheet);
}

void MonitorPanelTick(GuiNodeDescriptor&) {
  const CPointerDevice* pointer = GetGuiApplication().GetPointerDevice();
  PointerInputProtocol* input = pointer ? pointer->GetInput() : nullptr;
  if (input && input->IsBusy(input)) return;
  if (gMonitorIndex >= std::size(kMonitorReadings)) {
    if (GuiNode* panel = CurrentRun().gAdvancedFrameRoot
                             ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::MonitorPanel)
                             : nullptr) {
      UpdateNodeDisplayTexts(*panel);
      panel->Dirty(DirtyLevel::Contents);
      RefreshNodeTree(*panel);
    }
    gMonitorIndex = 0;
  }
  const MonitorReading& reading = kMonitorReadings[gMonitorIndex++];
  if (const BoardText text = ReadBoardItem(reading.board_item))
    HiiSetStringPrintf(gOwnHiiHandle, reading.value, u"%s", *text);
}

// ---- Default favourites.

namespace {

struct DefaultFavorite {
  StringId prompt;
  uint16_t form_id;
};
constexpr DefaultFavorite kDefaultFavorites[] = {
    {1975, 10009}, {2021, 10009}, {1839, 10009}, {1843, 10009}, {1842, 10009}, {1846, 10009},
    {1849, 10009}, {1938, 10009}, {195, 10037},  {505, 10010},  {2918, 10010}, {38, 10015},
    {2338, 10015}, {36, 10089},   {1773, 10089}, {1218, 10015},
};

enum class SeedState : uint8_t { Unknown, Seeded, Kept };
SeedState gSeedState = SeedState::Unknown;

}  // namespace

void SeedDefaultFavorites(bool restore) {
  if (!restore) {
    // The favourites are seeded only once: the user's later removals must stand.
    if (gSeedState != SeedState::Unknown) return;
    if (ReadVariable(kMyFavVariable)) {
      gSeedState = SeedState::Kept;
      return;
    }
    gSeedState = SeedState::Seeded;
    gFavorites.clear();
  }
  for (size_t number = kRootPage + 1; number < gPageList.size(); ++number) {
    const PageRecord* page = GetPageRecord(number);
    if (!page || !HasRows(*page)) continue;
    for (const ControlRecord* control : page->controls) {
      if (!control || GetConditionCompareValue(*control) == kTemplateCompareValue) continue;
      const auto match = std::ranges::find_if(kDefaultFavorites, [&](const DefaultFavorite& favorite) {
        return favorite.form_id == page->form_id && favorite.prompt == control->prompt;
      });
      if (match == std::end(kDefaultFavorites) || gFavorites.size() >= kMaxFavorites) continue;
      gFavorites.push_back({control->key, control->second_key, page->form_id});
    }
  }
}

}  // namespace foyer
