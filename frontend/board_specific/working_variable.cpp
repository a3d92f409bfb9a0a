#include "frontend/board_specific/working_variable.h"

#include "platform/protocols/vendor_var_cache.h"
#include "platform/uefi/protocol.h"

namespace foyer {

std::span<uint8_t> FindWorkingBytes(const VariableName& variable) {
  auto* const cache = LocateProtocol<VendorVarCacheProtocol>();
  void* data = nullptr;
  size_t size = 0;
  if (!cache || IsError(cache->FindCachedVariable(variable.name, &variable.guid, &data, &size)) || !data)
    return {};
  return {static_cast<uint8_t*>(data), size};
}

uint8_t* FindWorkingByte(const VariableName& variable, size_t offset) {
  const std::span<uint8_t> bytes = FindWorkingBytes(variable);
  return offset < bytes.size() ? &bytes[offset] : nullptr;
}

}  // namespace foyer
