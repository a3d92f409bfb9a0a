// Diagnostics. They go to the platform's status-code protocol, and nowhere when it has none.
#pragma once

#include "platform/base/format.h"
#include "platform/uefi/protocols/status_code.h"

namespace foyer {

void LogList(std::string_view format, FormatArguments arguments);

// Writes one line, which it ends itself; see format.h for the conversions. Allocates nothing.
template <typename... Args>
void Log(std::string_view format, const Args&... arguments) {
  LogList(format, {FormatArgument(arguments)...});
}

void ReportStatusCode(efi::StatusCodeType type, uint32_t value);

}  // namespace foyer
