#include "frontend/binding/item_rows.h"

#include <algorithm>
#include <cstring>

#include "engine/calendar.h"
#include "engine/forms/conditions.h"
#include "engine/forms/control_values.h"
#include "engine/forms/form_tables.h"
#include "engine/forms/page_lookup.h"
#include "engine/ifr/accessors.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/escape_sequences.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "frontend/binding/bounded_settings.h"
#include "frontend/binding/edited_date.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/binding/vendor_events.h"
#include "frontend/board_specific/chipset/read_outs.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/dialogs/message_box.h"
#include "platform/base/bytes.h"
#include "platform/uefi/services.h"
#include "post_boot/boot/editing/order_choices.h"
#include "post_boot/boot/option_tables.h"
#include "strings/boot.h"
#include "strings/front_window.h"

namespace foyer {
namespace {

// The element ids by which the style sheets know engine item rows.
struct ValueMapping {
  ValueType value_type;
  ValueKind value_kind;
  WidgetType widget_type;
  RowElement element_id;
  bool wants_events;
};

constexpr ValueType kSignedTypes[] = {ValueType::Signed8, ValueType::Signed16, ValueType::Signed32,
                                      ValueType::Signed64};
constexpr ValueType kUnsignedTypes[] = {ValueType::Unsigned8, ValueType::Unsigned16, ValueType::Unsigned32,
                                        ValueType::Unsigned64};
constexpr ValueKind kSignedKinds[] = {ValueKind::SignedRange8, ValueKind::SignedRange16,
                                      ValueKind::SignedRange32, ValueKind::SignedRange64};
constexpr ValueKind kUnsignedKinds[] = {ValueKind::UnsignedRange8, ValueKind::UnsignedRange16,
                                        ValueKind::UnsignedRange32, ValueKind::UnsignedRange64};

// The variables whose one-ofs pick an option to delete; they always open on the first.
constexpr VariableIndex kDeletePickers[] = {var::kDeleteBootOption, var::kDeleteDriverOption};

// The date and time fields of a DATE's and a TIME's variable storage.
struct StoredDate {
  uint16_t year;
  uint8_t month;
  uint8_t day;
};
static_assert(sizeof(StoredDate) == 4);
struct StoredTime {
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
};
static_assert(sizeof(StoredTime) == 3);

// The texts of the fixed title elements.
constexpr std::pair<ElementKind, StringId> kFixedTexts[] = {
    {ElementKind::SetupTitle, str::kSetupTile},
    {ElementKind::BootTitle, str::kBootBarTitle},
    {ElementKind::BootOrderTitle, str::kBootOrderItem},
    {ElementKind::BbsPrioritiesTitle, str::kBbsPrioritiesTitle},
};

// How a control is shown, when a widget shows it at all: links and submenus as links, tagged check boxes as
// check boxes.
ControlType ShownType(const ControlRecord& control) {
  if (control.IsLink()) return ControlType::Ref;
  if (control.type == ControlType::TaggedCheckbox) return ControlType::Checkbox;
  return control.type;
}

bool HasRow(const ControlRecord& control) {
  switch (ShownType(control)) {
    case ControlType::Ref:
    case ControlType::Text:
    case ControlType::Date:
    case ControlType::Time:
    case ControlType::OneOf:
    case ControlType::Subtitle:
    case ControlType::Checkbox:
    case ControlType::Numeric:
    case ControlType::Password:
    case ControlType::String:
    case ControlType::Action:
      return true;
    default:
      return false;
  }
}

size_t WidthIndex(size_t width) {
  switch (width) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    default:
      return 3;
  }
}

NumberDisplay NumericDisplay(const ifr::Opcode& opcode) {
  if (!opcode.Is(efi::IfrOp::Numeric)) return NumberDisplay::Hexadecimal;
  switch (IfrGetDisplayFormat(opcode)) {
    case efi::kIfrDisplaySigned:
      return NumberDisplay::Signed;
    case efi::kIfrDisplayUnsigned:
      return NumberDisplay::Unsigned;
    default:
      return NumberDisplay::Hexadecimal;
  }
}

// The value type in which a question's stored bytes are shown.
ValueType StoredValueType(const ControlRecord& control) {
  switch (ShownType(control)) {
    case ControlType::Checkbox:
      return ValueType::Boolean;
    case ControlType::Numeric: {
      const size_t index = WidthIndex(IfrGetStorageWidth(control.opcode));
      return NumericDisplay(control.opcode) == NumberDisplay::Signed ? kSignedTypes[index]
                                                                     : kUnsignedTypes[index];
    }
    case ControlType::String:
      return ValueType::Text;
    default:
      return ValueType::None;
  }
}

std::optional<ValueMapping> MappingOf(const ControlRecord& control) {
  using enum ControlType;
  switch (ShownType(control)) {
    case Ref:
    case Action:
      return ValueMapping{ValueType::Text, ValueKind::LengthRange, WidgetType::ValueText, RowElement::LinkRow,
                          true};
    case Text:
      return ValueMapping{ValueType::Text, ValueKind::None, WidgetType::ValueText, RowElement::TextValue,
                          false};
    case Date:
      return ValueMapping{ValueType::Date, ValueKind::LengthRange, WidgetType::DatePicker,
                          RowElement::DateValue, false};
    case Time:
      return ValueMapping{ValueType::Time, ValueKind::LengthRange, WidgetType::TimePicker,
                          RowElement::TimeValue, false};
    case OneOf:
      return ValueMapping{ValueType::Choice, ValueKind::OptionList, WidgetType::DropDown,
                          RowElement::OneOfValue, true};
    case Checkbox:
      return ValueMapping{ValueType::Boolean, ValueKind::None, WidgetType::Switch, RowElement::CheckboxValue,
                          true};
    case Numeric: {
      const size_t index = WidthIndex(IfrGetStorageWidth(control.opcode));
      const bool is_signed = NumericDisplay(control.opcode) == NumberDisplay::Signed;
      return ValueMapping{is_signed ? kSignedTypes[index] : kUnsignedTypes[index],
                          is_signed ? kSignedKinds[index] : kUnsignedKinds[index], WidgetType::EditBox,
                          RowElement::EditValue, true};
    }
    case Password:
      return ValueMapping{ValueType::Password, ValueKind::LengthRange, WidgetType::EditBox,
                          RowElement::PasswordValue, true};
    case String:
      return ValueMapping{ValueType::Text, ValueKind::LengthRange, WidgetType::EditBox, RowElement::EditValue,
                          true};
    default:
      return std::nullopt;
  }
}

RowElement TitleElementId(const ControlRecord& control) {
  if (control.opcode.Is(efi::IfrOp::Subtitle)) return RowElement::SubtitleRow;
  switch (ShownType(control)) {
    case ControlType::Ref:
      return RowElement::LinkRow;
    case ControlType::Text:
      return RowElement::TextRow;
    case ControlType::Checkbox:
      return RowElement::CheckboxTitle;
    case ControlType::OneOf:
      return RowElement::OneOfTitle;
    default:
      return RowElement::RowTitle;
  }
}

std::unique_ptr<GuiNode> EngineNode(ElementKind kind, ControlRecord& control) {
  auto node = std::make_unique<GuiNode>();
  node->descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::EngineItem, kind);
  node->descriptor->control = &control;
  node->dirty = DirtyLevel::Contents;
  return node;
}

BoundValue TextOf(std::optional<std::u16string> text) {
  return text ? BoundValue::Text(*text) : BoundValue();
}

LengthRange LengthLimits(const ControlRecord& control) {
  return {static_cast<uint16_t>(IfrGetMinimum(control.opcode)),
          static_cast<uint16_t>(IfrGetMaximum(control.opcode))};
}

std::optional<ValueDetails> EngineValueDetails(GuiNodeDescriptor& descriptor) {
  ControlRecord& control = *descriptor.control;
  switch (ShownType(control)) {
    case ControlType::OneOf: {
      BuildOptionVector(descriptor);
      OptionData data;
      for (const OptionVector::Item& item : descriptor.options->items)
        data.entries.push_back(
            item.token == kNoOptionText ? u"" : HiiText(descriptor.options->strings, item.token));
      return data;
    }
    case ControlType::Numeric:
      return NumberRange{IfrGetMinimum(control.opcode), IfrGetMaximum(control.opcode),
                         IfrGetStep(control.opcode), NumericDisplay(control.opcode)};
    case ControlType::Password:
    case ControlType::String:
      return LengthLimits(control);
    default:
      return std::nullopt;
  }
}

std::optional<ValueDetails> DateFieldRange(ElementKind kind) {
  const auto range = [](uint64_t minimum, uint64_t maximum) {
    return NumberRange{minimum, maximum, 1, NumberDisplay::Unsigned};
  };
  using enum ElementKind;
  switch (kind) {
    case EditedYear:
      return range(kEditedYearMinimum, kEditedYearMaximum);
    case EditedMonth:
      return range(1, 12);
    case EditedDay:
      return range(1, GetDaysInMonth(gEditedDate.year, gEditedDate.month));
    case EditedHour:
      return range(0, 23);
    case EditedMinute:
    case EditedSecond:
      return range(0, 59);
    default:
      if (const std::optional<uint16_t> bound = BoundedSettingLimit(kind)) return range(0, *bound);
      return std::nullopt;
  }
}

std::optional<ValueDetails> VendorValueDetails(GuiNode& node) {
  GuiNodeDescriptor& descriptor = *node.descriptor;
  VendorElement& element = descriptor.vendor;
  if (node.value_kind == ValueKind::OptionList) {
    switch (descriptor.kind) {
      case ElementKind::ChoiceList: {
        OptionData data;
        if (!element.list_tokens.empty()) {
          for (const StringId token : element.list_tokens) data.entries.push_back(OwnText(token));
        } else {
          data.entries = element.list_texts;
        }
        if (element.list_title_token != 0)
          data.replacement = OwnText(element.list_title_token);
        else if (element.list_tokens.empty() && !element.list_title.empty())
          data.replacement = element.list_title;
        return data;
      }
      case ElementKind::FilledList:
      case ElementKind::LeavableList:
      case ElementKind::IndexList:
        if (element.list_callback) element.list_callback(descriptor, kListFill);
        return OptionData{.entries = element.list_texts};
      default:
        return std::nullopt;
    }
  }
  if (IsTextEntryKind(descriptor.kind))
    return LengthRange{0, static_cast<uint16_t>(std::min<size_t>(element.text_capacity, UINT16_MAX))};
  if (node.value_kind == ValueKind::DateTimeField) return DateFieldRange(descriptor.kind);
  return std::nullopt;
}

// The option index of the one-of's working value, repairing a value that is none of its options.
BoundValue OneOfDisplay(GuiNodeDescriptor& descriptor) {
  const ControlRecord& control = *descriptor.control;
  switch (CheckControlCondition(control)) {
    case ConditionState::Visible:
    case ConditionState::GrayedOut:
      break;
    default:
      return {};
  }
  BuildOptionVector(descriptor);
  const auto& items = descriptor.options->items;
  const auto index_of = [&](uint64_t value) -> std::optional<size_t> {
    const auto at = std::ranges::find(items, value, &OptionVector::Item::value);
    return at == items.end() ? std::nullopt : std::optional<size_t>(at - items.begin());
  };
  const bool delete_picker = std::ranges::count(kDeletePickers, control.variable) != 0;
  const size_t width = std::min<size_t>(IfrGetStorageWidth(control.opcode), sizeof(uint64_t));
  const size_t offset = GetControlVarOffset(control);
  const Result<uint64_t> working = ReadQuestionNumber(control.variable, offset, width);
  if (working) {
    if (const auto index = index_of(*working)) return BoundValue::Number(delete_picker ? 0 : *index);
  }
  if (control.variable == var::kBootOrder || control.variable == var::kDriverOrder || items.empty())
    return BoundValue::Number(0);

  // The whole width is written, so no byte of a wider value is left over from the bad one.
  std::optional<size_t> repaired;
  if (control.width != 0) {
    const Result<uint64_t> standard =
        ReadQuestionNumber(control.variable, offset, width, ValueSource::StandardDefaults);
    if (standard) {
      if (const auto index = index_of(*standard);
          index && !IsError(WriteQuestionNumber(control.variable, offset, width, *standard)))
        repaired = index;
    }
  }
  if (!repaired) {
    const auto smallest = std::ranges::min_element(items, {}, &OptionVector::Item::value);
    if (!IsError(WriteQuestionNumber(control.variable, offset, width, smallest->value)))
      repaired = smallest - items.begin();
  }
  return BoundValue::Number(delete_picker ? 0 : repaired.value_or(0));
}

BoundValue EngineValueDisplay(GuiNodeDescriptor& descriptor) {
  const ControlRecord& control = *descriptor.control;
  switch (ShownType(control)) {
    case ControlType::Text:
      return TextOf(HiiGetString(control.hii_handle, IfrGetSecondTextToken(control.opcode)));
    case ControlType::Date:
    case ControlType::Time: {
      const std::optional<efi::Time> time = ReadDateTimeQuestion(control);
      return time ? BoundValue::Time(*time) : BoundValue();
    }
    case ControlType::OneOf:
      return OneOfDisplay(descriptor);
    case ControlType::Checkbox:
    case ControlType::Numeric:
    case ControlType::String: {
      const std::optional<QuestionSlice> slice = GetControlStorage(control);
      if (!slice) return {};
      Bytes bytes(slice->width);
      if (IsError(ReadQuestionValue(slice->variable, slice->offset, bytes))) return {};
      return BoundValue::FromBytes(StoredValueType(control), bytes);
    }
    case ControlType::Password:
      return BoundValue::Text(u"");
    default:
      return {};
  }
}

BoundValue EngineDisplay(GuiNodeDescriptor& descriptor) {
  if (!descriptor.control) return {};
  const ControlRecord& control = *descriptor.control;
  switch (descriptor.kind) {
    case ElementKind::RowTitle:
      return TextOf(HiiGetString(control.hii_handle, control.prompt));
    case ElementKind::RowHelp:
      return TextOf(HiiGetString(control.hii_handle, control.help));
    case ElementKind::RowValue:
      return EngineValueDisplay(descriptor);
    case ElementKind::ReadOut:
      // Only the page that is being shown reads the board.
      if (descriptor.page != gCurrentPageNumber) return {};
      return BoundValue::Text(GetReadOutItemText(control.prompt, descriptor.read_out_index));
    default:
      return {};
  }
}

BoundValue VendorDisplay(GuiNodeDescriptor& descriptor) {
  VendorElement& element = descriptor.vendor;
  using enum ElementKind;
  const ElementKind kind = descriptor.kind;
  if (IsTextEntryKind(kind)) return BoundValue::Text(element.text);
  if (BoundedSettingLimit(kind)) return BoundValue::Number(BoundedSetting(kind));
  for (const auto& [fixed, text] : kFixedTexts) {
    if (kind == fixed) return BoundValue::Text(OwnText(text));
  }
  switch (kind) {
    case TabButton: {
      const PageRecord* page = descriptor.control ? FindRefTargetPage(*descriptor.control) : nullptr;
      return page ? TextOf(HiiGetString(page->hii_handle, page->title)) : BoundValue();
    }
    case TokenText:
    case ActionButton:
    case FanCurveElement:
    case HoverButton:
    case StaticText:
    case BootItem:
      return TextOf(HiiGetString(gOwnHiiHandle, element.token));
    case BackButton:
      return BoundValue::Text(BuildPageTitlePath(descriptor.page));
    case FilledList:
    case LeavableList:
      return BoundValue::Text(u"");
    case ProgressValue:
      return BoundValue::Number(gProgressValue);
    case EditedYear:
      return BoundValue::Number(gEditedDate.year);
    case EditedMonth:
      return BoundValue::Number(gEditedDate.month);
    case EditedDay:
      return BoundValue::Number(gEditedDate.day);
    case EditedHour:
      return BoundValue::Number(gEditedDate.hour);
    case EditedMinute:
      return BoundValue::Number(gEditedDate.minute);
    case EditedSecond:
      return BoundValue::Number(gEditedDate.second);
    case IndexList:
      if (element.list_callback) element.list_callback(descriptor, kListFill);
      return BoundValue::Number(element.list_index);
    case BootOptionName: {
      const LoadOptionRecord* option = FindBootOption(element.number);
      return option ? BoundValue::Text(GetBootOptionName(*option)) : BoundValue();
    }
    case ListElement: {
      const HiiHandle strings =
          descriptor.second_control ? descriptor.second_control->hii_handle : gOwnHiiHandle;
      const std::optional<std::u16string> text = HiiGetString(strings, element.token);
      return text ? BoundValue::Text(StripEscapeSequences(*text)) : BoundValue();
    }
    case ChoiceList:
      return BoundValue::Number(element.list_index);
    case SwitchElement:
    case HoverSwitchElement:
      return BoundValue::Number(element.switch_value);
    // The page keeps the ids of the items that its list shows in the element's display.
    case EditedBootOrder:
    case TileOrder:
    case Ornament:
    case NoText:
      return {};
    default:
      return TextOf(HiiGetString(gOwnHiiHandle, static_cast<StringId>(static_cast<uint32_t>(kind) & 0xFFFF)));
  }
}

// The path of the page's parent, then the page's own title; `level` counts the pages named so far.
std::u16string TitlePath(PageNumber number, int& level) {
  const PageRecord* page = GetPageRecord(number);
  if (!page || number == kRootPage) return {};
  std::u16string path;
  constexpr PageNumber kFirstNestedParent = 2;
  if (page->parent >= kFirstNestedParent) {
    ++level;
    path = TitlePath(page->parent, level);
    if (gShortTitlePath && level > gTitlePathLevelLimit) {
      --level;
      return path;
    }
    path += u"\\";
  } else if (gShortTitlePath) {
    if (const PageRecord* main = FindSetupPageById(kMainPageFormId))
      return HiiText(main->hii_handle, main->title);
  }
  return path + HiiText(page->hii_handle, page->title);
}

}  // namespace

void MapControlToWidget(GuiNode& node, const ControlRecord& control) {
  const std::optional<ValueMapping> mapping = MappingOf(control);
  if (!mapping) return;
  node.value_type = mapping->value_type;
  node.value_kind = mapping->value_kind;
  node.widget_type = mapping->widget_type;
  node.element_id = mapping->element_id;
  node.wants_events = mapping->wants_events;
  node.dirty = DirtyLevel::Contents;
}

GuiNode& BuildEngineItemRow(GuiNode& parent, ControlRecord& control) {
  std::unique_ptr<GuiNode> group = EngineNode(ElementKind::RowGroup, control);
  if (!HasRow(control)) return AppendChildNode(parent, std::move(group));
  group->widget_type = WidgetType::FocusFlowPanel;
  group->element_id = RowElement::ItemRow;
  group->wants_events = true;

  std::unique_ptr<GuiNode> title = EngineNode(ElementKind::RowTitle, control);
  title->value_type = ValueType::Text;
  title->value_kind = ValueKind::LengthRange;
  title->widget_type = WidgetType::ValueText;
  title->element_id = TitleElementId(control);
  // The prompt of a link, a password or an action is the button that the user activates.
  const ControlType shown = ShownType(control);
  const bool is_button =
      shown == ControlType::Ref || shown == ControlType::Password || shown == ControlType::Action;
  if (is_button && !control.opcode.Is(efi::IfrOp::Subtitle)) {
    title->widget_type = WidgetType::OptionRowButton;
    title->wants_events = true;
  }
  AppendChildNode(*group, std::move(title));

  if (ShownType(control) != ControlType::Ref && !control.opcode.Is(efi::IfrOp::Subtitle)) {
    std::unique_ptr<GuiNode> value = EngineNode(ElementKind::RowValue, control);
    MapControlToWidget(*value, control);
    ArmTimedRefresh(*value->descriptor);
    AppendChildNode(*group, std::move(value));
  }
  return AppendChildNode(parent, std::move(group));
}

namespace {

int gOptionScopes = 0;
// Counts the builds that OptionReadScope spans; 0 is none.
uint32_t gOptionBuild = 0;

}  // namespace

OptionReadScope::OptionReadScope() {
  if (gOptionScopes++ == 0) ++gOptionBuild;
}

OptionReadScope::~OptionReadScope() {
  if (--gOptionScopes == 0) ++gOptionBuild;
}

void BuildOptionVector(GuiNodeDescriptor& descriptor) {
  if (const OptionVector* kept = descriptor.options.get();
      kept && gOptionScopes != 0 && kept->shared_in_build == gOptionBuild &&
      kept->made_for == descriptor.control && kept->made_after_calls == gDriverCallEdges &&
      !InDriverCallback())
    return;
  auto options = std::make_unique<OptionVector>();
  // A picker that deletes an option offers the options that there are now.
  const bool delete_picker =
      descriptor.control && std::ranges::count(kDeletePickers, descriptor.control->variable) != 0;
  if (delete_picker) BuildDeletionOptions(*descriptor.control);
  if (descriptor.control) {
    ControlOptions found = GetControlOptions(*descriptor.control);
    options->strings = found.hii_handle;
    options->items.reserve(found.options.size());
    for (const ControlOption& option : found.options) options->items.push_back({option.text, option.value});
    if (gOptionScopes != 0 && !found.conditional && !delete_picker && !InDriverCallback()) {
      options->shared_in_build = gOptionBuild;
      options->made_for = descriptor.control;
      options->made_after_calls = gDriverCallEdges;
    }
  }
  descriptor.options = std::move(options);
}

std::optional<ValueDetails> BuildNodeValueData(GuiNode& node) {
  if (!node.descriptor) return std::nullopt;
  GuiNodeDescriptor& descriptor = *node.descriptor;
  if (descriptor.IsEngineItem() && descriptor.control) {
    if (descriptor.kind == ElementKind::RowValue) return EngineValueDetails(descriptor);
    if (descriptor.kind == ElementKind::RowTitle && descriptor.control->type == ControlType::Password)
      return LengthLimits(*descriptor.control);
    return std::nullopt;
  }
  if (descriptor.IsVendor()) return VendorValueDetails(node);
  return std::nullopt;
}

BoundValue GetItemDisplayText(GuiNodeDescriptor& descriptor) {
  if (descriptor.IsEngineItem()) return EngineDisplay(descriptor);
  if (descriptor.IsVendor()) return VendorDisplay(descriptor);
  return {};
}

std::u16string BuildPageTitlePath(PageNumber page) {
  int level = 0;
  return TitlePath(page, level);
}

PageRecord* FindSetupPageById(uint16_t form_id) {
  return FindPage([&](const PageRecord& page) {
    return page.form_id == form_id && GetFormSetGuid(page) == kMainFormSetGuid;
  });
}

PageRecord* FindRefTargetPage(const ControlRecord& reference) {
  if (!reference.IsLink() || reference.target_page == kNoPage) return nullptr;
  PageRecord* page = GetPageRecord(reference.target_page);
  return page && page->hii_handle ? page : nullptr;
}

std::optional<efi::Time> ReadDateTimeQuestion(const ControlRecord& control) {
  efi::Time time{};
  switch (IfrGetClockStorage(control.opcode)) {
    case ClockStorage::RealTimeClock:
      if (IsError(gRT->GetTime(&time, nullptr))) return std::nullopt;
      return time;
    case ClockStorage::WakeUpTime: {
      bool enabled = false;
      bool pending = false;
      if (IsError(gRT->GetWakeupTime(&enabled, &pending, &time))) return std::nullopt;
      return time;
    }
    case ClockStorage::Variable:
      break;
  }
  const size_t offset = GetControlVarOffset(control);
  if (control.type == ControlType::Date) {
    StoredDate date{};
    if (IsError(ReadQuestionValue(control.variable, offset, MutableBytesOf(date)))) return std::nullopt;
    time.year = date.year;
    time.month = date.month;
    time.day = date.day;
  } else {
    StoredTime stored{};
    if (IsError(ReadQuestionValue(control.variable, offset, MutableBytesOf(stored)))) return std::nullopt;
    time.hour = stored.hour;
    time.minute = stored.minute;
    time.second = stored.second;
  }
  return time;
}

Status WriteDateTimeQuestion(const ControlRecord& control, const efi::Time& fields) {
  const auto merge = [&](efi::Time& time) {
    if (control.type == ControlType::Date) {
      time.year = fields.year;
      time.month = fields.month;
      time.day = fields.day;
    } else {
      time.hour = fields.hour;
      time.minute = fields.minute;
      time.second = fields.second;
    }
  };
  efi::Time time{};
  switch (IfrGetClockStorage(control.opcode)) {
    case ClockStorage::RealTimeClock:
      if (const Status status = gRT->GetTime(&time, nullptr); IsError(status)) return status;
      merge(time);
      return gRT->SetTime(&time);
    case ClockStorage::WakeUpTime: {
      bool enabled = false;
      bool pending = false;
      if (const Status status = gRT->GetWakeupTime(&enabled, &pending, &time); IsError(status)) return status;
      merge(time);
      return gRT->SetWakeupTime(enabled, &time);
    }
    case ClockStorage::Variable:
      break;
  }
  const size_t offset = GetControlVarOffset(control);
  if (control.type == ControlType::Date) {
    const StoredDate date{fields.year, fields.month, fields.day};
    return WriteQuestionValue(control.variable, offset, BytesOf(date));
  }
  const StoredTime stored{fields.hour, fields.minute, fields.second};
  return WriteQuestionValue(control.variable, offset, BytesOf(stored));
}

}  // namespace foyer
