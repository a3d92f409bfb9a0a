// What the engine needs from the layers above it, which define these.
#pragma once

#include <optional>

#include "engine/model/records.h"

namespace foyer {

// From driver/.

struct HookTable;
// The handlers of each hook, and what runs for a hook that this table does not list.
extern const HookTable gHookTable;
extern const HookTable gHookDefaults;

// From post_boot/.

// The whole working order after `value` was picked for the slot at `offset`; none when there is no such slot.
std::optional<Bytes> ApplyBootOrderEdit(uint16_t value, size_t offset);
std::optional<Bytes> ApplyDriverOrderEdit(uint16_t value, size_t offset);
std::optional<Bytes> ApplyLegacyDevOrderEdit(uint16_t value, size_t offset);

// The groups of a LegacyDevOrder image in the order of BootOrder; none when the image is damaged.
std::optional<Bytes> SortLegacyDevOrderByBootOrder(ByteSpan source);

// The groups of the default LegacyDevOrder in the order of the stored one; empty when the two do not
// correspond.
Bytes ReadLegacyDevOrder(ByteSpan default_image);

// Turns the stored form of an order, in the working values, into the form that is edited: whatever is
// disabled becomes the disabled marker.
void MarkDisabledOrderSlots(VariableIndex order);

// The reverse: stores a working order, and with it which options and devices are disabled.
Status SaveOrder(VariableIndex order);

// The boot option that a sub-page is about, if it still exists.
std::optional<uint16_t> GetSelectedBootOptionNumber();

// The `size` bytes to store for a setup password; zeros for an empty text.
Bytes EncodePasswordCopy(std::u16string_view text, size_t size);

// From frontend/.

// Another driver has drawn on the text console, over the graphical setup if it runs: it is to be drawn again
// in full.
void RepaintAfterConsoleOutput();

// Each opens a confirmation.
void PromptSaveAndExit();
void PromptExitWithoutSaving();
void PromptResetWithoutSaving();

// Opens the parent of the page that is shown; on a top page, asks whether to leave setup.
void LeaveCurrentForm();

// Builds the tabs and rows of the pages from `first` up to, not including, `end`.
void BuildAdvancedPageRows(size_t first, size_t end);
void OpenAdvancedPage(size_t page);

// The page is about to lose its package list, so its node must no longer be offered. It may come back under
// the same number and with the same records.
void RemovePageNode(size_t page);
// The package list's form set was parsed anew. Its rows point at records whose contents have been replaced.
void RebindRefreshedPages(HiiHandle handle);
// The package list's driver published its forms again byte for byte, so its records and rows stand; what its
// texts and the values make of them may have changed meanwhile.
void RefreshRepublishedPages(HiiHandle handle);

}  // namespace foyer
