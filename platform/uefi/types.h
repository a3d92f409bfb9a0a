// The basic UEFI types. The firmware compiler's own calling convention is UEFI's, so function pointers need
// no attribute. A table's member that we never call is declared as `void*`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/flags.h"
#include "platform/uefi/guid.h"
#include "platform/uefi/status.h"

namespace efi {

using foyer::Flags;
using foyer::ToUnderlying;

using Handle = void*;
using Event = void*;
using PhysicalAddress = uint64_t;

using HiiHandle = void*;
using StringId = uint16_t;
using ImageId = uint16_t;
using FormId = uint16_t;
using QuestionId = uint16_t;
using VarStoreId = uint16_t;

enum class Tpl : size_t { Application = 4, Callback = 8, Notify = 16, HighLevel = 31 };

struct Time {
  uint16_t year;
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint8_t pad1;
  uint32_t nanosecond;
  int16_t time_zone;
  uint8_t daylight;
  uint8_t pad2;
};
static_assert(sizeof(Time) == 16);

struct TableHeader {
  uint64_t signature;
  uint32_t revision;
  uint32_t header_size;
  uint32_t crc32;
  uint32_t reserved;
};
static_assert(sizeof(TableHeader) == 24);

}  // namespace efi

namespace foyer {
using efi::HiiHandle;
using efi::StringId;
}  // namespace foyer
