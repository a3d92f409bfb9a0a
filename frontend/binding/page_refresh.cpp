#include "frontend/binding/page_refresh.h"

#include <algorithm>

#include "engine/config/config_routing.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/control_editing.h"
#include "engine/forms/control_values.h"
#include "engine/forms/driver_health.h"
#include "engine/forms/form_sets.h"
#include "engine/ifr/accessors.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "engine/values/setup_variables.h"
#include "frontend/binding/item_rows.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/language_popup.h"
#include "frontend/setup_state.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/protocols/board_variables.h"
#include "post_boot/access/drive_page.h"
#include "post_boot/boot/editing/order_choices.h"
#include "post_boot/boot/menu_items.h"
#include "strings/replicated_rows.h"
#include "toolkit/app/application.h"
#include "toolkit/input/pointer_device.h"

namespace foyer {
namespace {

// A replica's number goes where its prompt has this.
constexpr std::u16string_view kNumberPlace = u"%d";
constexpr std::u16string_view kEscapedPercent = u"%%";

// A refresh interval counts five per second.
constexpr uint8_t kClockRefreshDivisor = 5;
constexpr uint8_t kQuestionRefreshDivisor = 10;

// The first row of a sub-page may be its title.
// A page's list of links to its subpages, whose entry for the opened page takes the focus. No page of this
// setup builds one, so a page opens with its own focus.
enum class PageLinkElement : uint32_t { PageList };
[[maybe_unused]] void ElementBlock(PageLinkElement) {}

bool SameValue(const BoundValue& a, const BoundValue& b) {
  if (a.number() || b.number()) return a.number() == b.number();
  if (a.text() || b.text()) return a.text() && b.text() && *a.text() == *b.text();
  if (a.ids() || b.ids()) return a.ids() && b.ids() && *a.ids() == *b.ids();
  if (a.time() || b.time()) return a.time() && b.time() && SameBytes(BytesOf(*a.time()), BytesOf(*b.time()));
  return a.empty() && b.empty();
}

bool IsEngineKind(const GuiNode& node, ElementKind kind) {
  return node.descriptor && node.descriptor->IsEngineItem() && node.descriptor->kind == kind;
}

template <typename Visitor>
void ForEachNode(GuiNode& node, const Visitor& visit) {
  visit(node);
  for (const auto& child : node.children) ForEachNode(*child, visit);
}

// The prompt of a replica: the template's text with its number in place of "%d". The text is the driver's
// and only ever read as text; "%%" stands for "%".
std::u16string NumberedPrompt(std::u16string_view prompt, size_t number) {
  std::u16string result;
  bool numbered = false;
  for (size_t at = 0; at < prompt.size();) {
    if (prompt.substr(at).starts_with(kEscapedPercent)) {
      result += u'%';
      at += kEscapedPercent.size();
    } else if (!numbered && prompt.substr(at).starts_with(kNumberPlace)) {
      result += Format(u"%u", number);
      numbered = true;
      at += kNumberPlace.size();
    } else {
      result += prompt[at++];
    }
  }
  return result;
}

uint8_t ReloadCountdown(const GuiNodeDescriptor& descriptor) {
  const ControlRecord& control = *descriptor.control;
  // A question read every second has a refresh of 5; it must not round down to never.
  const auto at_least_once = [](uint8_t ticks) { return std::max<uint8_t>(ticks, 1); };
  switch (control.type) {
    case ControlType::Date:
    case ControlType::Time:
      return at_least_once(control.refresh / kClockRefreshDivisor);
    case ControlType::Action:
      return control.refresh;
    default:
      if (descriptor.refresh_interval != 0) return descriptor.refresh_interval;
      return at_least_once(control.refresh / kQuestionRefreshDivisor);
  }
}

// One engine element's step of the timed refresh: whether it changed, and whether its driver was called.
struct RefreshStep {
  bool changed = false;
  bool driver_called = false;
};

// While the pointer is in use, slow periodic work waits for a later tick.
bool PointerIsBusy() {
  const CPointerDevice* device = GetGuiApplication().GetPointerDevice();
  PointerInputProtocol* input = device ? device->GetInput() : nullptr;
  return input && input->IsBusy && input->IsBusy(input);
}

// The page whose drivers' questions are read again only while the pointer rests.
constexpr uint16_t kPointerSensitiveForm = 0x271D;

bool ShownFormIs(uint16_t form_id) {
  SetupRun& run = CurrentRun();
  return run.gCurrentTab && run.gCurrentTab->descriptor && run.gCurrentTab->descriptor->form_id == form_id;
}

// The row before `node`'s row group, if there is one.
GuiNode* PreviousRow(const GuiNode& node) {
  const GuiNode* group = node.parent;
  if (!group || !group->parent) return nullptr;
  const auto& rows = group->parent->children;
  const auto at = std::ranges::find_if(rows, [&](const auto& row) { return row.get() == group; });
  return at == rows.end() || at == rows.begin() ? nullptr : (at - 1)->get();
}

// An action that stands for a live reading asks its driver at each refresh; what it tells is shown by the
// row above it.
void RefreshReadingAction(GuiNode& node, const ControlRecord& control) {
  if (GetSuppressIfCompareValue(control.condition, control.opcode) != kRefreshingActionValue) return;
  if (control.flags.Has(ControlFlag::Callback)) CallActionRefreshCallBack(control);
  if (GuiNode* previous = PreviousRow(node)) {
    ForEachNode(*previous, [](GuiNode& at) { at.Dirty(DirtyLevel::Texts); });
  }
}

RefreshStep RefreshTimedElement(GuiNode& node) {
  GuiNodeDescriptor& descriptor = *node.descriptor;
  if (descriptor.refresh_countdown == 0 || --descriptor.refresh_countdown != 0) return {};
  if (!descriptor.control) return {};
  ControlRecord& control = *descriptor.control;
  descriptor.refresh_countdown = ReloadCountdown(descriptor);
  if (control.type == ControlType::Action) {
    RefreshReadingAction(node, control);
    node.Dirty(DirtyLevel::Texts);
  }

  const bool own_interval = descriptor.refresh_interval != 0;
  if (descriptor.kind == ElementKind::ReadOut) {
    if (!own_interval || !gLiveRefreshAllowed || CurrentRun().gInValueRefresh || PointerIsBusy()) return {};
    if (!node.view.get() || !node.view->IntersectsScreen()) return {};
    node.Dirty(DirtyLevel::Texts);
    return {.changed = true};
  }
  switch (control.type) {
    case ControlType::OneOf:
    case ControlType::Checkbox:
    case ControlType::String:
      if (own_interval) {
        if (ShownFormIs(kPointerSensitiveForm) && PointerIsBusy()) return {};
        if (!gLiveRefreshAllowed || control.type == ControlType::String ||
            !control.flags.Has(ControlFlag::Callback))
          return {};
        if (IsError(CallFormCallBack(control, FormAction::Change))) return {};
        return {.changed = true, .driver_called = true};
      }
      break;
    default:
      break;
  }
  if (IsError(RefreshControlValue(control))) return {};
  return {.changed = true};
}

// The rows of the replicas of one template, as they follow each other in the sub-page.
bool IsReplicaOf(const GuiNode& group, const ControlRecord& control) {
  const GuiNodeDescriptor* descriptor = group.descriptor.get();
  // By the page, not the package: the language's copies take their texts from setup's own package.
  return descriptor && descriptor->kind == ElementKind::RowGroup && descriptor->replica &&
         descriptor->replica->opcode_offset == control.opcode_offset &&
         descriptor->replica->page == control.page;
}

// One entry of the driver list (engine variable 4), which drivers that want a row of their own fill in: a u16
// count, then per entry the package list of the row's texts and its prompt and help there.
struct DriverListEntry {
  HiiHandle strings = nullptr;
  StringId prompt = 0;
  StringId help = 0;
};
constexpr size_t kDriverListEntrySize = sizeof(uint64_t) + 2 * sizeof(uint16_t);

// Only a package list that a published form set has is taken; any other handle names nothing of ours.
std::optional<DriverListEntry> ReadDriverListEntry(size_t index) {
  const Bytes list = GetCachedVariableCopy(var::kDriverList);
  ByteReader in(list);
  const uint16_t count = in.U16();
  if (index >= count) return std::nullopt;
  in.Skip(index * kDriverListEntrySize);
  DriverListEntry entry;
  entry.strings = reinterpret_cast<HiiHandle>(static_cast<uintptr_t>(in.U64()));
  entry.prompt = in.U16();
  entry.help = in.U16();
  if (!in.ok() || !entry.strings || !FindDynamicPageRecord(entry.strings)) return std::nullopt;
  return entry;
}

// The device-group title of the `position`-th legacy option, counted as the device order page selects it.
StringId LegacyGroupTitle(size_t position) {
  for (const LoadOptionRecord& option : gBootOptions) {
    const std::optional<efi::BbsDeviceType> type = option.BbsType();
    if (!type || position-- != 0) continue;
    switch (*type) {
      case efi::BbsDeviceType::Floppy:
        return str::kFloppyBbsPriorities;
      case efi::BbsDeviceType::HardDisk:
        return option.name == u"USB" ? str::kUsbBbsPriorities : str::kHardDriveBbsPriorities;
      case efi::BbsDeviceType::CdRom:
        return str::kCdRomBbsPriorities;
      case efi::BbsDeviceType::Pcmcia:
        return str::kPcmciaBbsPriorities;
      case efi::BbsDeviceType::Usb:
        return str::kUsbBbsPriorities;
      case efi::BbsDeviceType::Network:
        return str::kNetworkBbsPriorities;
      case efi::BbsDeviceType::Bev:
        return str::kBevBbsPriorities;
      default:
        return str::kUnknownBbsPriorities;
    }
  }
  return 0;
}

// A replica's own texts are read only by setup, except the prompt of an action, which its driver is handed.
StringId ReplicaText(const ControlRecord& replica, std::u16string_view text) {
  return replica.opcode.Is(efi::IfrOp::Action) ? HiiReuseStringAllLanguages(replica.hii_handle, text)
                                               : HiiKeepStringAllLanguages(replica.hii_handle, text);
}

void SetReplicaPrompt(ControlRecord& replica, std::u16string_view text) {
  if (!text.empty()) SetControlPrompt(replica, ReplicaText(replica, text));
}

// The dynamic pages hang under the page of their list, which a rebinding no longer has at hand.
PageNumber gDynamicPagesParent = kRootPage;

// What the replica of one item says, by the special record's action. A numbered one-of of the boot order
// keeps its number: its value, not its prompt, names the option in that place.
void FillReplicaTexts(ControlRecord& replica, const SpecialControlRecord& record, size_t index,
                      ReplicaMode mode) {
  switch (record.action) {
    case SpecialAction::BootItem:
      if (!replica.opcode.Is(efi::IfrOp::OneOf))
        SetReplicaPrompt(replica, GetBootMenuItemName(index, ItemOrder::BootOrder));
      break;
    case SpecialAction::NotifyDriver:
      if (const std::optional<DriverListEntry> entry = ReadDriverListEntry(index)) {
        replica.hii_handle = entry->strings;
        SetControlPrompt(replica, entry->prompt);
        SetControlHelp(replica, entry->help);
      }
      break;
    case SpecialAction::LegacyDevices:
      if (const StringId title = LegacyGroupTitle(index); title != 0)
        SetReplicaPrompt(replica, OwnText(title));
      break;
    case SpecialAction::DriveSecurity: {
      const StringId label = UpdateHddSecurityVariable(index);
      RefreshCachedVariable(var::kDriveSecurity);
      if (label != 0) SetReplicaPrompt(replica, OwnText(label));
      break;
    }
    case SpecialAction::DynamicPages: {
      const std::vector<DynamicFormSet> sets = ListDynamicFormSets();
      if (index >= sets.size()) break;
      const DynamicFormSet& set = sets[index];
      SetReplicaPrompt(replica, HiiText(set.hii_handle, set.title));
      SetControlHelp(replica, ReplicaText(replica, HiiText(set.hii_handle, set.help)));
      replica.target_page = set.top_page;
      // A form set that its driver publishes again while setup runs must come back under the same page.
      if (mode == ReplicaMode::Append) gDefaultParentPage = gDynamicPagesParent = replica.page;
      if (PageRecord* page = GetPageRecord(set.top_page)) page->parent = gDynamicPagesParent;
      break;
    }
    case SpecialAction::DriverHealth:
      SetReplicaPrompt(replica, GetDriverHealthItemText(index).value_or(u""));
      break;
    case SpecialAction::ControllerHealth:
      SetReplicaPrompt(replica, GetControllerHealthItemText(index).value_or(u""));
      break;
    default:
      break;
  }
}

void SetReplicaOn(GuiNode& group, const std::shared_ptr<ControlRecord>& replica) {
  group.descriptor->replica = replica;
  group.descriptor->control = replica.get();
  for (const auto& child : group.children) {
    if (child->descriptor && child->descriptor->IsEngineItem()) child->descriptor->control = replica.get();
  }
}

}  // namespace

void RaiseOneOfRowLevels(GuiNode& node) {
  ForEachNode(node, [](GuiNode& at) {
    if (at.value_kind != ValueKind::None && at.element_id == RowElement::OneOfValue)
      at.Dirty(DirtyLevel::Contents);
  });
}

void RaiseEditedRowLevels(GuiNode& node) {
  ForEachNode(node, [](GuiNode& at) {
    if (at.value_kind == ValueKind::None || at.element_id != RowElement::EditValue) return;
    at.Dirty(DirtyLevel::Contents);
    if (at.parent) at.parent->Dirty(DirtyLevel::Texts);
  });
}

void RefreshRowGroup(GuiNode& group, bool with_values) {
  if (!IsEngineKind(group, ElementKind::RowGroup)) return;
  GuiNodeDescriptor& descriptor = *group.descriptor;
  if (const WidgetState state = ComputeElementState(descriptor); state != descriptor.state) {
    descriptor.state = state;
    group.Dirty(DirtyLevel::State);
  }
  for (const auto& child : group.children) {
    if (!child->descriptor) continue;
    GuiNodeDescriptor& element = *child->descriptor;
    if (element.state != descriptor.state) {
      element.state = descriptor.state;
      child->Dirty(DirtyLevel::State);
    }
    const bool is_value = element.IsEngineItem() && element.kind == ElementKind::RowValue;
    const bool is_title = element.IsEngineItem() && element.kind == ElementKind::RowTitle;
    if (!is_value && !(is_title && with_values)) continue;
    BoundValue data = GetItemDisplayText(element);
    if (data.empty()) continue;
    if (!SameValue(data, element.display)) {
      element.display = std::move(data);
      child->Dirty(DirtyLevel::Texts);
    } else if (child->element_id == RowElement::OneOfValue) {
      child->Dirty(DirtyLevel::Contents);
    }
  }
}

GuiNode* FindShownSubpage(GuiNode& node) {
  const auto is_subpage = [](const GuiNode& at) {
    return at.descriptor && at.descriptor->kind == ElementKind::PageRowList;
  };
  if (is_subpage(node)) return &node;
  GuiNode* found = nullptr;
  const auto search = [&](const auto& self, GuiNode& at) -> void {
    for (const auto& child : at.children) {
      if (found) return;
      if (is_subpage(*child) && (!child->view.get() || child->view->GetVisible())) {
        found = child.get();
        return;
      }
      self(self, *child);
    }
  };
  search(search, node);
  return found;
}

void RefreshPageRows(GuiNode& node) {
  GuiNode* page = &node;
  if (node.descriptor && node.descriptor->kind == ElementKind::PageArea) page = FindShownSubpage(node);
  if (!page) return;
  for (const auto& child : page->children) RefreshRowGroup(*child, true);
}

void RefreshCurrentPage() {
  if (gLanguageChanged) {
    ShowLanguageName();
    RefreshFrontWindowTexts();
    gLanguageChanged = false;
  } else if (CurrentRun().gAdvancedFrameRoot && gShownTree == CurrentRun().gAdvancedFrameRoot.get() &&
             CurrentRun().gCurrentTab) {
    RefreshPageRows(*CurrentRun().gCurrentTab);
  } else if (CurrentRun().gCurrentPageRoot) {
    if (CurrentRun().gCurrentPageRoot->children.empty())
      RefreshPageRows(*CurrentRun().gCurrentPageRoot);
    else
      RefreshPageRows(*CurrentRun().gCurrentPageRoot->children.front());
  }
  if (CurrentRun().gCurrentPageRoot) RefreshNodeTree(*CurrentRun().gCurrentPageRoot);
}

void ArmTimedRefresh(GuiNodeDescriptor& descriptor) {
  if (!descriptor.control || descriptor.control->refresh == 0) return;
  descriptor.refresh_countdown = ReloadCountdown(descriptor);
}

namespace {

// A question of a refresh group is read again by the engine when its driver signals the group; its row shows
// the new value at the next tick.
bool FollowRefreshGroup(GuiNode& node) {
  GuiNodeDescriptor& descriptor = *node.descriptor;
  if (descriptor.kind != ElementKind::RowValue || !descriptor.control ||
      !descriptor.control->flags.Has(ControlFlag::RefreshGroup))
    return false;
  BoundValue data = GetItemDisplayText(descriptor);
  if (data.empty() || SameValue(data, descriptor.display)) return false;
  descriptor.display = std::move(data);
  node.Dirty(DirtyLevel::Texts);
  return true;
}

}  // namespace

bool RefreshTimedQuestions(GuiNode& tab) {
  bool changed = false;
  const auto visit = [&](const auto& self, GuiNode& node) -> void {
    if (node.descriptor && node.descriptor->IsEngineItem() && FollowRefreshGroup(node)) changed = true;
    if (node.descriptor && node.descriptor->IsEngineItem() &&
        node.descriptor->kind != ElementKind::RowGroup) {
      if (const RefreshStep step = RefreshTimedElement(node); step.changed) {
        changed = true;
        GuiNode* group = node.parent;
        if (step.driver_called && group) {
          RefreshRowGroup(*group, true);
          if (node.element_id == RowElement::OneOfValue) node.Dirty(DirtyLevel::Contents);
          RaiseOneOfRowLevels(*group);
        } else if (group) {
          RefreshRowGroup(*group, false);
        }
      }
    }
    for (size_t at = 0; at < node.children.size(); ++at) self(self, *node.children[at]);
  };
  visit(visit, tab);
  return changed;
}

void ReplicateTemplateControl(GuiNode*& cursor, ControlRecord& control, ReplicaMode mode) {
  const std::optional<SpecialCondition> special = FindConditionQuestionOpcode(control);
  if (!control.opcode || !special || special->value != kTemplateCompareValue || !cursor) return;
  const SpecialControlRecord& record = *special->record;
  if (record.flags.Has(SpecialFlag::NotifyOnReplication))
    NotifyDriverQuestionChanged(control.hii_handle, control.question_id, static_cast<uint64_t>(-2));
  const VariableIndex tested = special->variable;
  if (tested == var::kDriverList) RefreshCachedVariable(tested);
  const VariableRecord* variable = GetVariableRecord(tested);
  size_t count = 1;
  if (!variable || variable->name != kPlatformLangCodesVariable.name) {
    const Bytes value = GetCachedVariableCopy(tested, sizeof(uint16_t));
    count = value.size() >= sizeof(uint16_t) ? static_cast<size_t>(value[0] | (value[1] << 8)) : 0;
  }
  const std::u16string prompt = HiiText(control.hii_handle, control.prompt);
  const bool lists_boot_items = tested == var::kBootManager || tested == var::kBootNowCount;
  for (size_t index = 0; index < count; ++index) {
    if (lists_boot_items && !control.opcode.Is(efi::IfrOp::OneOf) &&
        IsBootMenuItemDisabled(index, ItemOrder::BootOrder, DisabledBy::Attribute))
      continue;
    auto replica = std::make_shared<ControlRecord>(control);
    SetConditionCompareValue(*replica, static_cast<uint16_t>(index));
    if (replica->opcode.Is(efi::IfrOp::OneOf)) {
      // A prompt without a number stays the template's own, which the package holds in each language, so
      // that it follows a change of language as the other texts do.
      if (const std::u16string numbered = NumberedPrompt(prompt.empty() ? u" " : prompt, index + 1);
          numbered != prompt)
        SetControlPrompt(*replica, ReplicaText(*replica, numbered));
      switch (record.action) {
        case SpecialAction::BootItem:
          if (tested == var::kBootOrder || replica->variable == var::kBootOrder)
            BuildBootOrderOptions(*replica, index);
          break;
        case SpecialAction::Languages:
          BuildLanguageOptions(*replica);
          break;
        case SpecialAction::LegacyDevices:
          BuildLegacyDevOrderOptions(*replica, index);
          break;
        case SpecialAction::DriverOrder:
          if (replica->variable == var::kDriverOrder) BuildDriverOrderOptions(*replica, index);
          break;
        default:
          break;
      }
    }
    FillReplicaTexts(*replica, record, index, mode);
    if (mode == ReplicaMode::Append) {
      GuiNode& group =
          gPageRowBuilder ? gPageRowBuilder(*cursor, *replica) : BuildEngineItemRow(*cursor, *replica);
      SetReplicaOn(group, replica);
    } else {
      SetReplicaOn(*cursor, replica);
      GuiNode* parent = cursor->parent;
      if (!parent) return;
      const auto at =
          std::ranges::find_if(parent->children, [&](const auto& child) { return child.get() == cursor; });
      cursor = at + 1 < parent->children.end() ? (at + 1)->get() : nullptr;
      if (!cursor) return;
    }
  }
}

bool RebuildReplicatedRows(GuiNode& page_node, PageRecord& page) {
  gRowsRebuilt = false;
  GuiNode* subpage = FindShownSubpage(page_node);
  if (!subpage) return false;
  for (ControlRecord* control : page.controls) {
    if (!control) continue;
    gDeletePickerShown =
        control->variable == var::kDeleteBootOption || control->variable == var::kDeleteDriverOption;
    if (GetConditionCompareValue(*control) != kTemplateCompareValue) continue;
    auto& rows = subpage->children;
    const auto first =
        std::ranges::find_if(rows, [&](const auto& row) { return IsReplicaOf(*row, *control); });
    const auto last =
        std::find_if(first, rows.end(), [&](const auto& row) { return !IsReplicaOf(*row, *control); });
    const size_t position = first - rows.begin();
    rows.erase(first, last);
    // The new rows are built at the end, and then moved to where the old ones were.
    const size_t before = rows.size();
    GuiNode* cursor = subpage;
    ReplicateTemplateControl(cursor, *control, ReplicaMode::Append);
    std::rotate(rows.begin() + static_cast<ptrdiff_t>(position),
                rows.begin() + static_cast<ptrdiff_t>(before), rows.end());
    gRowsRebuilt = true;
  }
  if (gRowsRebuilt) {
    ApplyStyleSheet(*subpage, gPageRowsSheet);
    page_node.Dirty(DirtyLevel::Rebuild);
  }
  return gRowsRebuilt;
}

void OpenPageNode(GuiNode& page_node, PageRecord& page) {
  // A page of the Advanced frame is shown within the frame, which stays the page that the hot keys act on and
  // that dialogs return to.
  SetupRun& run = CurrentRun();
  if (page_node.element_id == FrameElement::TabPage && run.gAdvancedFrameRoot) {
    run.gCurrentPageRoot = run.gAdvancedFrameRoot.get();
    ActivatePage(run.gAdvancedFrameRoot.get(), run.gCurrentFocus);
    OpenAdvancedPage(page.number);
    return;
  }
  run.gCurrentPageRoot = &page_node;
  gCurrentPageNumber = page.number;
  RefreshPageRows(page_node);
  RebuildReplicatedRows(page_node, page);
  const GuiNodeDescriptor* focus = page_node.descriptor.get();
  if (GuiNode* list = FindNodeById(page_node, PageLinkElement::PageList)) {
    for (const auto& child : list->children) {
      if (child->descriptor && child->descriptor->form_id == page.form_id) {
        focus = child->descriptor.get();
        break;
      }
    }
  }
  ActivatePage(&page_node, focus);
}

void OpenPageByNumber(PageNumber number) {
  GuiNode* node = FindPageTabNode(number);
  PageRecord* page = GetPageRecord(number);
  if (node && page && page->hii_handle) OpenPageNode(*node, *page);
}

void RebindRefreshedPages(HiiHandle handle) {
  for (PageRecord& page : gPageList) {
    if (page.hii_handle != handle) continue;
    GuiNode* tab = FindPageTabNode(page.number);
    if (!tab || !tab->descriptor || tab->descriptor->form_id != page.form_id) continue;
    GuiNode* subpage = FindShownSubpage(*tab);
    if (!subpage) continue;
    // The back row follows the page's parent, which the new forms may have moved.
    if (GuiNode* back = FindNodeById(*subpage, FrameElement::BackButton); back && back->descriptor) {
      back->descriptor->page = page.parent;
      back->Dirty(DirtyLevel::Contents);
    }
    GuiNode* cursor = subpage->children.empty() ? nullptr : subpage->children.front().get();
    if (cursor && cursor->element_id == RowElement::NestedHeaderRow) {
      const size_t next = 1;
      cursor = subpage->children.size() > next ? subpage->children[next].get() : nullptr;
    }
    for (ControlRecord* control : page.controls) {
      while (cursor && !IsEngineKind(*cursor, ElementKind::RowGroup)) {
        const auto at =
            std::ranges::find_if(subpage->children, [&](const auto& row) { return row.get() == cursor; });
        cursor = at + 1 < subpage->children.end() ? (at + 1)->get() : nullptr;
      }
      if (!cursor) break;
      if (!control) continue;
      if (GetConditionCompareValue(*control) == kTemplateCompareValue) {
        ReplicateTemplateControl(cursor, *control, ReplicaMode::Rebind);
        continue;
      }
      cursor->descriptor->control = control;
      cursor->descriptor->replica.reset();
      for (const auto& child : cursor->children) {
        if (child->descriptor && child->descriptor->IsEngineItem()) child->descriptor->control = control;
      }
      const auto at =
          std::ranges::find_if(subpage->children, [&](const auto& row) { return row.get() == cursor; });
      cursor = at + 1 < subpage->children.end() ? (at + 1)->get() : nullptr;
    }
    tab->Dirty(DirtyLevel::Contents);
  }
  // A page on screen may list what was added.
  FollowPackageChanges();
}

namespace {

// Whether the page lists the form sets, whose rows say what each one's own texts call it.
bool ListsFormSets(const PageRecord& page) {
  return std::ranges::any_of(page.controls, [](const ControlRecord* control) {
    const std::optional<SpecialCondition> special =
        control ? FindConditionQuestionOpcode(*control) : std::nullopt;
    return special && special->value == kTemplateCompareValue &&
           special->record->action == SpecialAction::DynamicPages;
  });
}

}  // namespace

void RefreshRepublishedPages(HiiHandle handle) {
  // Between runs there is no frame; the next run builds its rows anew. A page that is not shown is brought up
  // to date when it is.
  if (!SetupRun::Active()) return;
  GuiNode* tab = CurrentRun().gCurrentTab;
  const PageRecord* page = tab && tab->descriptor ? GetPageRecord(tab->descriptor->page) : nullptr;
  if (!page) return;
  if (page->hii_handle != handle) {
    // The driver may have renamed its form set before publishing it again.
    if (ListsFormSets(*page)) FollowPackageChanges();
    return;
  }
  GuiNode* rows = FindShownSubpage(*tab);
  if (!rows) return;
  const TextReadScope texts;
  RefreshPageRows(*rows);
  RefreshNodeTree(*tab);
}

}  // namespace foyer
