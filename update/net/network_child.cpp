#include "update/net/network_child.h"

namespace foyer {

Status LocateServiceHandles(const Guid& binding, size_t* count, efi::Handle** adapters,
                            std::string_view failure) {
  if (!count || !adapters) return Status::InvalidParameter;
  const Status status =
      gBS->LocateHandleBuffer(efi::LocateSearchType::ByProtocol, &binding, nullptr, count, adapters);
  if (IsError(status)) Log(failure, status);
  return status;
}

}  // namespace foyer
