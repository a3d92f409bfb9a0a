// Why a picture is refused. Callers see Unsupported whatever the reason; the log tells a damaged file from a
// sound one that uses what these decoders leave out.
#pragma once

#include "platform/uefi/log.h"
#include "platform/uefi/status.h"

namespace foyer {

// Logs "<what> is not supported", as in NotSupported("progressive JPEG").
template <typename... Args>
Status NotSupported(std::string_view what, const Args&... arguments) {
  const std::string line = Format(what, arguments...);
  Log("%a is not supported", line);
  return Status::Unsupported;
}

// Logs "A damaged <format> file is refused: <fault>".
template <typename... Args>
Status Damaged(std::string_view format, std::string_view fault, const Args&... arguments) {
  const std::string line = Format(fault, arguments...);
  Log("A damaged %a file is refused: %a", format, line);
  return Status::Unsupported;
}

}  // namespace foyer
