// The page callback of every bound widget: values into the engine, handlers of vendor elements, hot keys.
#pragma once

#include <functional>
#include <optional>

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"
#include "post_boot/upcalls.h"
#include "toolkit/widgets/base/widget_event.h"

namespace foyer {

void OnWidgetEvent(CallbackContext* context, WidgetEvent& event);
// Starts a boot from setup and, when it comes back, puts the screen back in the mode and with the picture it
// had. The setup pointer is handed over as `pointer` says for the time of the boot, or left alone without it.
Status BootKeepingScreen(std::optional<PointerHandOver> pointer, const std::function<Status()>& boot);
// Carries out an engine special control; true when it was handled completely and no page is to open.
bool HandleControlActivate(ControlRecord& control, GuiNodeDescriptor& descriptor);

// What the date popup lets a year be, and where a typed year is brought back to.
inline constexpr uint16_t kEditedYearMinimum = 1970;
inline constexpr uint16_t kEditedYearMaximum = 2999;
inline constexpr uint16_t kTypedYearMinimum = 1998;
inline constexpr uint16_t kTypedYearMaximum = 2097;

// The settings that pages keep through the event handler, one for each kind from
// ElementKind::FirstBoundedSetting to LastBoundedSetting. The limit of a kind that is no such setting is
// none.
std::optional<uint16_t> BoundedSettingLimit(ElementKind kind);
uint16_t BoundedSetting(ElementKind kind);
void SetBoundedSetting(ElementKind kind, uint64_t value);

// The elements that edit VendorElement::text.
bool IsTextEntryKind(ElementKind kind);

// Brings a field of the edited date within its range, by the field's kind.
void CorrectEditedDate(ElementKind field);

}  // namespace foyer
