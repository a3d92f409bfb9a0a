// Reading and writing the variables that other drivers keep.
#pragma once

#include <string>

#include "engine/model/records.h"
#include "platform/uefi/result.h"
#include "platform/uefi/variable.h"

namespace foyer {

// This network driver's store is never routed.
inline constexpr Guid kUndiStoreGuid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid;

// The header that addresses a variable: its GUID, its name and the device path of its driver.
Result<std::u16string> GetVariableConfigHeader(const VariableRecord& variable);

// `width` bytes of a buffer store from `offset` on, or the element of a name/value store. NotFound when the
// driver's answer holds no such value. A driver that knows a buffer store only by another name than its
// form set declares, and answers under that name alone, is addressed by it from then on.
Result<Bytes> ExtractVariableConfig(VariableRecord& variable, size_t offset, size_t width);

// Hands the whole variable to its driver.
Status RouteVariableConfig(const VariableRecord& variable, ByteSpan data);

// Routes the configuration string of an ACTION, if it has one.
Status SendActionConfigString(const ControlRecord& control);

// Tells a driver that a question now has this value. The result is that of ApplyPendingPackageChanges, not
// the driver's.
Status NotifyDriverQuestionChanged(HiiHandle handle, uint16_t question_id, uint64_t value);

}  // namespace foyer
