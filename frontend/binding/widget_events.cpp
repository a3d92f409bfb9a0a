#include "frontend/binding/widget_events.h"

#include "frontend/binding/cancel_events.h"
#include "frontend/binding/engine_item_events.h"
#include "frontend/binding/event_targets.h"
#include "frontend/binding/key_events.h"
#include "frontend/binding/timer_events.h"
#include "frontend/binding/vendor_events.h"
#include "frontend/setup_state.h"
#include "toolkit/app/application.h"

namespace foyer {
namespace {

void FocusValueAfterText(const GuiNodeDescriptor& descriptor) {
  if (!descriptor.IsEngineItem()) return;
  GuiNode* node = NodeOf(descriptor);
  if (!node || !node->parent || !node->parent->descriptor ||
      node->parent->descriptor->kind != ElementKind::RowGroup)
    return;
  if (CView* next = CView::FindNextFocusable(node->view.get())) GetGuiApplication().SetFocusView(next);
}

}  // namespace

void OnWidgetEvent(CallbackContext* context, WidgetEvent& event) {
  GuiNodeDescriptor* descriptor = DescriptorOf(context);
  switch (event.code) {
    case WidgetEventCode::Activated:
      if (!descriptor) return;
      if (descriptor->IsEngineItem())
        EnterEngineItem(*descriptor, event.value);
      else if (descriptor->IsVendor())
        EnterVendorElement(*descriptor, event.detail == EventDetail::OpenItem
                                            ? BoundValue::Number(kListOpenItem)
                                            : event.value);
      return;
    case WidgetEventCode::Cancelled:
      if (descriptor) CancelElement(*descriptor);
      return;
    case WidgetEventCode::Timer:
      if (descriptor) TickElement(*descriptor, event);
      return;
    case WidgetEventCode::FocusWithin:
      if (!descriptor) return;
      if (descriptor->kind == ElementKind::RowGroup && descriptor->group_handler)
        descriptor->group_handler(*descriptor, event.detail == EventDetail::Left);
      else if (descriptor->kind == ElementKind::ListElement && descriptor->vendor.list_callback)
        descriptor->vendor.list_callback(*descriptor,
                                         event.detail == EventDetail::Left ? kListLeft : kListFill);
      return;
    case WidgetEventCode::FocusGained:
    case WidgetEventCode::FocusLost:
      if (descriptor && descriptor->kind == ElementKind::FanCurveElement)
        CallHandler(descriptor->vendor.event_handler, *descriptor, event.value);
      return;
    case WidgetEventCode::PointerEntered:
    case WidgetEventCode::PointerLeft: {
      if (!descriptor) return;
      const BoundValue left =
          BoundValue::Number(event.code == WidgetEventCode::PointerLeft ? kPointerWent : kPointerCame);
      if (descriptor->kind == ElementKind::HoverButton)
        CallHandler(descriptor->vendor.event_handler, *descriptor, left);
      if (descriptor->kind == ElementKind::HoverSwitchElement)
        CallHandler(descriptor->vendor.handler, *descriptor, left);
      return;
    }
    case WidgetEventCode::FocusMoved:
      CurrentRun().gCurrentFocus = DescriptorOf(event.focused);
      return;
    case WidgetEventCode::EditStarted:
      if (descriptor && descriptor->IsVendor() && descriptor->kind >= ElementKind::EditedYear &&
          descriptor->kind <= ElementKind::EditedSecond)
        CallHandler(descriptor->vendor.event_handler, *descriptor);
      return;
    case WidgetEventCode::TextClicked:
      if (descriptor) FocusValueAfterText(*descriptor);
      return;
    case WidgetEventCode::Key:
      UnusedKey(descriptor, event);
      return;
  }
}

void ReactivateCurrentPage(CallbackContext* focus) {
  const SetupRun* run = SetupRun::Active();
  if (run && run->gCurrentPageRoot) ActivatePage(run->gCurrentPageRoot, DescriptorOf(focus));
}

}  // namespace foyer
