// The variables that hold the load options' orders and counts.
#pragma once

#include <vector>

#include "platform/uefi/boot_names.h"
#include "platform/uefi/variable.h"

namespace foyer {

inline constexpr VariableName kDriverOrderVariable{u"DriverOrder", efi::kGlobalVariableGuid};
inline constexpr VariableName kBootCurrentVariable{u"BootCurrent", efi::kGlobalVariableGuid};
inline constexpr VariableName kLegacyDevOrderVariable{u"LegacyDevOrder",
                                                      "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid};

// The forms make one row per counted item.
inline constexpr VariableName kBootManagerVariable{u"BootManager",
                                                   "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid};
inline constexpr VariableName kDriverManagerVariable{u"DriverManager",
                                                     "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid};
inline constexpr VariableName kBootNowCountVariable{u"BootNowCount",
                                                    "052E6EB0-F240-42C5-8309-45874545C6B4"_guid};

// The device paths of the legacy devices that the user disabled, back to back.
inline constexpr VariableName kDisabledDevsVariable{u"DisabledDevs", kBootManagerVariable.guid};

// Option numbers, or the BBS indexes of a legacy group, in boot order.
using OptionOrder = std::vector<uint16_t>;

// An odd last byte is dropped.
OptionOrder ParseOrder(ByteSpan bytes);
// Empty when the variable is missing.
OptionOrder ReadStoredOrder(const VariableName& variable);
// An empty order deletes the variable.
Status WriteStoredOrder(const VariableName& variable, const OptionOrder& order);

bool Lists(std::span<const uint16_t> order, uint16_t number);

// Writes one of the counts.
void PublishCount(const VariableName& variable, size_t count);

}  // namespace foyer
