// The one road into the graphical setup: graphics up, the fixed windows, the page set or the update tool, the
// main loop, and the reset when one is pending. RunGraphicalSetup and SignalSetupEnter are declared in the
// upcalls of POST.
#pragma once

#include <memory>
#include <optional>

#include "frontend/nodes/gui_node.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/uefi/types.h"

namespace foyer {

// NotFound, before anything is drawn, without a display or a pointer-input protocol; the mode is chosen
// before the pointer is looked for, so a run without one leaves the display in the setup's mode. Returns only
// when no reset is pending.
Status StartGraphicalSetup();
// Sets the first mode 1024 pixels wide, whatever its height, and keeps the current one when there is none.
void SetSetupGraphicsMode();
// The mode that SetSetupGraphicsMode picks; none when no mode is 1024 pixels wide.
std::optional<uint32_t> FindSetupGraphicsMode(efi::GraphicsOutputProtocol& display);
void TeardownSetupGui();

inline efi::GraphicsOutputProtocol* gSetupGraphicsOutput = nullptr;

// The element of the opaque black page, the run's gBlankPage.
enum class BlankPageElement : uint32_t { Page };
void ElementBlock(BlankPageElement);
inline constexpr BlankPageElement kBlankPageElement = BlankPageElement::Page;

}  // namespace foyer
