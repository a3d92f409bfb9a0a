/*
 * Fills the summary page's boot list from the cached BootOrder, lets the user reorder it by
 * dragging and writes the result to the variable's working bytes. LoadKzBootPriority makes the
 * items and hands their option numbers to the list. A drag comes back through KzBootListHandler,
 * which keeps the merged order in gDraggedBootOrder and leaves the working bytes alone until
 * StoreKzBootOrder consumes it. KzSwitchAllButton changes only the layout of the column, not the
 * order.
 */
#include "frontend/pages/summary_page.h"

#include <cstring>
#include <vector>

#include "engine/upcalls.h"
#include "engine/values/setup_variables.h"
#include "frontend/board_specific/working_variable.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/pages/boot_priority_bar.h"
#include "frontend/pages/summary_parts.h"
#include "frontend/pages/summary_style.h"
#include "frontend/setup_state.h"
#include "platform/uefi/boot_names.h"
#include "post_boot/boot/option_tables.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/containers/flow/reorderable_list.h"

namespace foyer {
namespace {

using enum WidgetType;
using namespace kz;

// A BootOrder slot that names no option.
constexpr uint16_t kNoBootOption = 0xFFFF;

std::unique_ptr<GuiNode> MakeBootItem(const LoadOptionRecord& option) {
  auto item = std::make_unique<GuiNode>();
  item->descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::BootOptionName);
  item->descriptor->vendor.number = option.number;
  // An event on the row only moves the focus; the order changes through KzBootListHandler.
  item->descriptor->vendor.event_handler = [](GuiNodeDescriptor& element, const BoundValue&) {
    CurrentRun().gCurrentFocus = &element;
  };
  item->value_type = ValueType::Text;
  item->widget_type = OptionRowButton;
  item->element_id =
      IdAfter(SummaryElement::BootItem, static_cast<uint32_t>(GetBootDeviceClass(option.number)));
  item->wants_events = true;
  item->dirty = DirtyLevel::Contents;
  return item;
}

void FreeKzBootItems(GuiNode& list) {
  // Widgets are released while their nodes still exist; clear() then destroys the nodes, which the
  // list owns.
  for (const std::unique_ptr<GuiNode>& item : list.children) ReleaseNodeWidgets(*item);
  list.children.clear();
}

std::vector<uint16_t> WorkingBootOrderIds() {
  const std::span<uint8_t> bytes = FindWorkingBytes(kBootOrderVariable);
  // The division drops an odd last byte: 7 bytes give 3 ids. An empty span gives an empty vector.
  std::vector<uint16_t> ids(bytes.size() / sizeof(uint16_t));
  if (!ids.empty()) std::memcpy(ids.data(), bytes.data(), ids.size() * sizeof(uint16_t));
  return ids;
}

}  // namespace

namespace kz {

// The boot list over the whole column, or beneath the mode selector again.
constexpr int kModeAreaHeight = 228, kBootAreaY = 230, kBootAreaHeight = 311, kBootListHeight = 245,
              kExpandedAreaHeight = 541, kExpandedListHeight = 473;

void KzSwitchAllButton(GuiNodeDescriptor& element, const BoundValue& argument) {
  if (!Activated(argument)) return;
  CurrentRun().gCurrentFocus = &element;
  GuiNode* modes = Find(SummaryElement::ModeArea);
  GuiNode* area = Find(SummaryElement::BootArea);
  GuiNode* list = Find(SummaryElement::BootList);
  // All views are checked before the flag flips, so that gBootListExpanded cannot disagree with
  // the layout.
  if (!modes || !area || !list || !modes->view || !area->view || !list->view) return;
  KzPage().gBootListExpanded = !KzPage().gBootListExpanded;
  CView& mode_view = *modes->view;
  mode_view.SetPointerTarget(!KzPage().gBootListExpanded);
  mode_view.SetVisible(!KzPage().gBootListExpanded);
  mode_view.SetHeight(KzPage().gBootListExpanded ? 0 : ScaleY(kModeAreaHeight));
  // The boot area takes over the mode area's place: 230 + 311 = 541, so its lower edge stays where
  // it was while its top moves from 230 to 0.
  area->view->SetPosition(0, KzPage().gBootListExpanded ? 0 : ScaleY(kBootAreaY));
  area->view->SetHeight(ScaleY(KzPage().gBootListExpanded ? kExpandedAreaHeight : kBootAreaHeight));
  list->view->SetHeight(ScaleY(KzPage().gBootListExpanded ? kExpandedListHeight : kBootListHeight));
  if (auto* widget = static_cast<CReorderableList*>(list->widget())) widget->Reset();
}

// A drag reports the order of the items shown. Only their places change: hidden options and those beyond
// the list keep theirs.
void KzBootListHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  CurrentRun().gCurrentFocus = &element;
  const BoundValue::IdList* shown = argument.ids();
  if (!shown) return;
  // A second drag builds on the first, because the working bytes do not yet hold the earlier one.
  const std::vector<uint16_t> whole = gDraggedBootOrder ? *gDraggedBootOrder : WorkingBootOrderIds();
  // With 1, 2, 3, 4 and option 2 hidden, a drag that reports 4, 1, 3 gives 4, 2, 1, 3.
  gDraggedBootOrder = MergeShownOrder(whole, *shown);
}

void ResetKzBootList() {
  KzPage().gBootListLoaded = false;
  KzPage().gBootListExpanded = false;
}

void NoteKzBootListShown() { KzPage().gBootListLoaded = true; }

}  // namespace kz

void LoadKzBootPriority() {
  GuiNode* list = Find(SummaryElement::BootList);
  if (!list) return;
  if (KzPage().gBootListLoaded) FreeKzBootItems(*list);
  const Bytes order = GetCachedVariableCopy(var::kBootOrder);
  BoundValue::IdList shown;
  for (size_t at = 0; at + sizeof(uint16_t) <= order.size(); at += sizeof(uint16_t)) {
    uint16_t number = 0;
    std::memcpy(&number, order.data() + at, sizeof(number));
    const LoadOptionRecord* option = number == kNoBootOption ? nullptr : FindBootOption(number);
    // A skipped option gets neither an item nor an id, so `shown` and the items appended here stay
    // in step, one id for each item.
    if (!option || option->hidden()) continue;
    AppendChildNode(*list, MakeBootItem(*option));
    shown.push_back(number);
  }
  // The list hands these ids to its items in turn.
  if (list->descriptor) list->descriptor->display = BoundValue::Ids(std::move(shown));
  ApplyStyleSheet(*list, kKzSheet);
  list->Dirty(DirtyLevel::Rebuild);
}

void StoreKzBootOrder() {
  if (!gDraggedBootOrder) return;
  // The exchange empties the stored drag, so it is applied at most once; a later call without a
  // new drag returns above.
  const std::vector<uint16_t> dragged = *std::exchange(gDraggedBootOrder, std::nullopt);
  const std::span<uint8_t> working = FindWorkingBytes(kBootOrderVariable);
  if (working.size() < sizeof(uint16_t)) return;
  // Options added or removed since the drag keep what they are now; the dragged ones take their places.
  const std::vector<uint16_t> merged = MergeShownOrder(WorkingBootOrderIds(), dragged);
  // This relies on the merge returning no more ids than the working variable holds, since the
  // length copied is that of `merged`.
  std::memcpy(working.data(), merged.data(), merged.size() * sizeof(uint16_t));
}

}  // namespace foyer
