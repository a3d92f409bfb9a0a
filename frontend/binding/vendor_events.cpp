#include "frontend/binding/vendor_events.h"

#include "frontend/binding/boot_from_setup.h"
#include "frontend/binding/bounded_settings.h"
#include "frontend/binding/edited_date.h"
#include "frontend/binding/event_targets.h"
#include "frontend/setup_state.h"
#include "post_boot/boot/menu_items.h"

namespace foyer {
namespace {

// Lists report the item chosen, choices their index and switches their position; false for any other kind.
bool EnterSelection(GuiNodeDescriptor& descriptor, const BoundValue& value) {
  VendorElement& element = descriptor.vendor;
  const ElementKind kind = descriptor.kind;
  using enum ElementKind;
  switch (kind) {
    case ListElement:
    case FilledList:
    case LeavableList:
    case IndexList:
      if (element.list_callback)
        element.list_callback(descriptor, static_cast<int32_t>(value.number().value_or(0)));
      return true;
    case ChoiceList:
      element.list_index = static_cast<uint16_t>(value.number().value_or(0));
      RefreshShownTree();
      CallHandler(element.index_changed, descriptor);
      return true;
    case SwitchElement:
    case HoverSwitchElement:
      element.switch_value = static_cast<uint8_t>(value.number().value_or(0));
      RefreshShownTree();
      CallHandler(element.handler, descriptor,
                  kind == HoverSwitchElement ? BoundValue::Number(0) : BoundValue());
      return true;
    default:
      return false;
  }
}

}  // namespace

void EnterVendorElement(GuiNodeDescriptor& descriptor, const BoundValue& value) {
  VendorElement& element = descriptor.vendor;
  const ElementKind kind = descriptor.kind;
  using enum ElementKind;
  if (IsTextEntryKind(kind)) {
    if (const std::u16string* text = value.text()) element.text = text->substr(0, element.text_capacity);
    CallHandler(element.handler, descriptor);
    return;
  }
  if (BoundedSettingLimit(kind)) {
    SetBoundedSetting(kind, value.number().value_or(0));
    return;
  }
  if (IsButtonKind(kind)) {
    CallHandler(element.event_handler, descriptor);
    return;
  }
  if (EnterSelection(descriptor, value)) return;
  switch (kind) {
    case EditedYear:
    case EditedMonth:
    case EditedDay:
    case EditedHour:
    case EditedMinute:
    case EditedSecond:
      SetEditedDateField(kind, static_cast<uint16_t>(value.number().value_or(0)));
      CorrectEditedDate(kind);
      CallHandler(element.event_handler, descriptor, BoundValue::Number(0));
      return;
    case FanCurveElement:
    case HoverButton:
      CallHandler(element.event_handler, descriptor, value);
      return;
    case NotifyingElement:
    case EditedBootOrder:
    case TileOrder:
    case StaticText:  // The buttons of the popups.
      CallHandler(element.handler, descriptor, value);
      return;
    case BootItem:
      BootKeepingScreen(std::nullopt, [&] { return BootMenuItem(element.number, ItemOrder::BootOrder); });
      if (CurrentRun().gCurrentPageRoot)
        ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
      CallHandler(element.handler, descriptor);
      return;
    default:
      return;
  }
}

bool IsTextEntryKind(ElementKind kind) {
  using enum ElementKind;
  return kind == TextEntry;
}

}  // namespace foyer
