#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct ProcessorRecord {
  void* reserved[2];
  const char* name;
};

struct ProcessorNameProtocol {
  static constexpr Guid kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  Status (*Describe)(ProcessorNameProtocol*, size_t processor, const ProcessorRecord** record);
};

}  // namespace foyer
