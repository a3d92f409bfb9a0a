// The platform's boot and driver options, as POST found them.
#pragma once

#include <vector>

#include "post_boot/boot/load_option.h"
#include "post_boot/boot/option_variables.h"

namespace foyer {

// No two records of a table share a number. Enumerating or deleting options moves the records.
using OptionTable = std::vector<LoadOptionRecord>;
inline OptionTable gBootOptions;
inline OptionTable gDriverOptions;

// The tables hold every option. Until then an order must not be saved from them: it would lose entries.
inline bool gLoadOptionsEnumerated = false;

// Reads the options and the Key#### hot keys, and repairs both orders. Malformed options are left out. Under
// the fast-boot condition only the first option of `BootOrder` is read, and nothing is written.
Status EnumerateLoadOptions();

// Null when no option has that number.
LoadOptionRecord* FindBootOption(uint16_t number);

// For a legacy option, the name of the device that boots first.
std::u16string GetBootOptionName(const LoadOptionRecord& option);

// What says that an option or device is disabled: its stored state, or the order that setup is editing.
enum class DisabledBy : uint8_t { Attribute, WorkingOrder };
bool IsBootOptionDisabled(const LoadOptionRecord& option, DisabledBy test);

// The working `BootOrder`, cut to one slot per option.
OptionOrder GetWorkingBootOrder();

// These store an order that lists each option once: the active ones first, in the order stored before.
void RebuildBootOrder();
void RebuildDriverOrder();

}  // namespace foyer
