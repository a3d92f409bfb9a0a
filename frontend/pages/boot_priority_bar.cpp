#include "frontend/pages/boot_priority_bar.h"

#include <algorithm>
#include <cstring>

#include "engine/model/variable_index.h"
#include "engine/values/setup_variables.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/pages/front_window.h"
#include "frontend/pages/front_window_style.h"
#include "frontend/setup_state.h"
#include "platform/uefi/boot_names.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/vendor_var_cache.h"
#include "strings/front_window.h"
#include "toolkit/containers/flow/reorderable_list.h"

namespace foyer {
namespace {

using enum WidgetType;

// The list that the entries hang in, under the side list.
enum class Role : uint32_t { Side, Options };
[[maybe_unused]] void RoleBlock(Role) {}

using Order = std::vector<uint16_t>;

Order ToOrder(ByteSpan bytes) {
  Order order(bytes.size() / sizeof(uint16_t));
  std::memcpy(order.data(), bytes.data(), order.size() * sizeof(uint16_t));
  return order;
}

// The working boot order once the engine holds one, else the stored one.
std::optional<Order> CurrentBootOrder() {
  if (const Bytes working = GetCachedVariableCopy(var::kBootOrder); !working.empty()) return ToOrder(working);
  if (const Result<Bytes> stored = ReadVariable(kBootOrderVariable)) return ToOrder(*stored);
  return std::nullopt;
}

void OnBootBarBack(GuiNodeDescriptor&, const BoundValue&) {
  ShowConfirmPopup(kSaveAndExitText, ConfirmAction::StoreBootOrder);
}

// The list reports the order of the entries that it shows. Only their places in the boot order change: a
// hidden option, or one beyond the bar's entries, stays where it was.
void OnBootOrderDragged(GuiNodeDescriptor& options, const BoundValue& argument) {
  const BoundValue::IdList* reported = argument.ids();
  const BoundValue::IdList* shown = options.display.ids();
  if (!reported || !shown) return;
  const Order entries = MergeShownOrder(*shown, *reported);
  options.display = BoundValue::Ids(entries);
  const std::optional<Order> whole = gDraggedBootOrder ? gDraggedBootOrder : CurrentBootOrder();
  if (!whole) return;
  gDraggedBootOrder = MergeShownOrder(*whole, entries);
  // The working order follows, so that a later save of all values does not put the old order back.
  const MutableByteSpan working = FindCachedVariable(kBootOrderVariable);
  if (working.size() == gDraggedBootOrder->size() * sizeof(uint16_t))
    std::memcpy(working.data(), gDraggedBootOrder->data(), working.size());
}

std::vector<GuiNodeTemplate> BarTable() {
  return {
      {.widget = PageContainer, .element = BootBarElement::Bar, .kind = ElementKind::BootOrderEditor},
      {.widget = TwoLayerButton, .element = BootBarElement::Background},
      {.widget = OptionRowButton,
       .element = BootBarElement::Back,
       .kind = ElementKind::ActionButton,
       .handler = OnBootBarBack},
      {.widget = ValueText,
       .element = BootBarElement::Title,
       .kind = ElementKind::StaticText,
       .token = str::kBootBarTitle,
       .value_type = ValueType::Text},
      {.role = Role::Side, .widget = VerticalList, .element = BootBarElement::Side},
      {.parent = Role::Side,
       .widget = OptionRowButton,
       .element = BootBarElement::SideItem,
       .kind = ElementKind::StaticText,
       .token = str::kBootOrderItem,
       .value_type = ValueType::Text},
      {.role = Role::Options,
       .widget = ReorderableList,
       .element = BootBarElement::Options,
       .kind = ElementKind::EditedBootOrder,
       .handler = OnBootOrderDragged,
       .value_type = ValueType::IdList},
  };
}

BootBarElement EntryElement(BootDeviceClass device) {
  switch (device) {
    case BootDeviceClass::Floppy:
      return BootBarElement::FloppyEntry;
    case BootDeviceClass::Optical:
      return BootBarElement::OpticalEntry;
    case BootDeviceClass::Usb:
      return BootBarElement::UsbEntry;
    case BootDeviceClass::Disk:
      break;
  }
  return BootBarElement::DiskEntry;
}

}  // namespace

BootDeviceClass GetBootDeviceClass(uint16_t number) {
  const LoadOptionRecord* option = FindBootOption(number);
  if (!option) return BootDeviceClass::Disk;
  if (const std::optional<efi::BbsDeviceType> type = option->BbsType()) {
    switch (*type) {
      case efi::BbsDeviceType::Floppy:
        return BootDeviceClass::Floppy;
      case efi::BbsDeviceType::CdRom:
        return BootDeviceClass::Optical;
      case efi::BbsDeviceType::Usb:
        return BootDeviceClass::Usb;
      default:
        return BootDeviceClass::Disk;
    }
  }
  const std::vector<DevicePathNode> nodes = option->device_path.nodes();
  return !nodes.empty() && nodes.front().kind == efi::DevicePathKind::CdRom ? BootDeviceClass::Optical
                                                                            : BootDeviceClass::Disk;
}

void BuildBootPriorityBar() {
  DestroyNodeTree(CurrentRun().gBootPriorityBarRoot);
  CurrentRun().gBootPriorityBarRoot = BuildNodeTree(BarTable(), front_window::kBarSheet);
  FillBootPriorityBar();
}

Status FillBootPriorityBar() {
  SetupRun& run = CurrentRun();
  if (!run.gBootPriorityBarRoot) return Status::NotReady;
  GuiNode* list = FindNodeByRole(*run.gBootPriorityBarRoot, Role::Options);
  if (!list) return Status::NotFound;
  for (const auto& child : list->children) ReleaseNodeWidgets(*child);
  list->children.clear();
  list->descriptor->display = BoundValue::Ids({});

  const std::optional<Order> order = CurrentBootOrder();
  if (!order) return Status::NotFound;
  Order shown;
  for (const uint16_t number : *order) {
    if (shown.size() == kMaxBarEntries) break;
    const LoadOptionRecord* option = FindBootOption(number);
    if (!option || option->hidden() || std::ranges::count(shown, number) != 0) continue;
    auto entry = std::make_unique<GuiNode>();
    entry->descriptor =
        std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::BootOptionName);
    entry->descriptor->vendor.number = number;
    entry->value_type = ValueType::Text;
    entry->widget_type = OptionRowButton;
    entry->element_id = EntryElement(GetBootDeviceClass(number));
    entry->wants_events = true;
    AppendChildNode(*list, std::move(entry));
    shown.push_back(number);
  }
  list->descriptor->display = BoundValue::Ids(shown);
  ApplyStyleSheet(*run.gBootPriorityBarRoot, front_window::kBarSheet);
  GiveMissingWidgets(*list);
  return Status::Success;
}

void ShowBootPriorityBar() {
  gDraggedBootOrder.reset();
  FillBootPriorityBar();
  SetupRun& run = CurrentRun();
  if (!run.gBootPriorityBarRoot) return;
  ActivatePage(run.gBootPriorityBarRoot.get(), nullptr);
  GuiNode* list = FindNodeByRole(*run.gBootPriorityBarRoot, Role::Options);
  if (list && list->widget()) static_cast<CReorderableList*>(list->widget())->Reset();
}

}  // namespace foyer
