// What each boot-flow condition makes the POST flow do. The condition in force is that of the variable
// TPMBootFlow when it names one, else that of BootFlow.
#pragma once

#include "platform/uefi/types.h"
#include "platform/uefi/variable.h"
#include "post_boot/post/post_state.h"

namespace foyer {

// A boot flow that, when present and not 0, wins over BootFlow.
inline constexpr VariableName kTpmBootFlowVariable{u"TPMBootFlow",
                                                   "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid};

// A setup page, by its form set's class and its form.
struct BootFlowPage {
  uint16_t form_class = 0;  // 0 for no page.
  uint16_t subclass = 0;
  efi::FormId form = 0;
};

struct BootFlowEntry {
  BootFlowCondition condition;
  BootFlowPage page = {};  // Setup is asked for, and opens here.
  StringId message = 0;    // Shown in a box, for `message_seconds` unless that is 0.
  uint16_t message_seconds = 0;
  bool setup_only = false;      // Nothing is booted.
  bool retry = false;           // An exhausted boot order is tried again.
  bool boot_removable = false;  // An exhausted boot order is followed by removable media and the shell.
  bool stop = false;            // Any request for setup is dropped, and there is no wait for hot keys.
  Status (*callback)() = nullptr;
};

// Acts on the condition in force. Unsupported means setup only; NotStarted means that there is to be no wait.
Status ProcessBootFlow();
Status ProcessBootFlowEntry(const BootFlowEntry& entry);

// For when the boot order is exhausted. NotStarted means that it is to be tried again.
Status ProcessBootFlowFallback();

}  // namespace foyer
