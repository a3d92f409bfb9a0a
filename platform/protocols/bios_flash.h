// The flash driver that every firmware image carries, and the capsule that an image travels in.
#pragma once

#include "platform/uefi/types.h"
#include "platform/uefi/variable.h"

namespace foyer {

inline constexpr Guid kFlashDriverFile = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

// Names the platform's capsule, when it is not the default one.
inline constexpr VariableName kUpdateCapsuleGuidVariable{u"FwUpdCapGuid",
                                                         "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid};
inline constexpr Guid kDefaultUpdateCapsuleGuid = "A691221B-760A-534C-BC26-9FEC7D54B16E"_guid;

struct [[gnu::packed]] FirmwareCapsuleHeader {
  static constexpr Guid kGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

  Guid guid;
  uint32_t header_size;
  uint32_t flags;
  uint32_t capsule_size;  // With the header and the image.
  uint16_t image_offset;
};
static_assert(sizeof(FirmwareCapsuleHeader) == 30);

// The texts are ASCII, and describe the firmware that the driver came from.
struct [[gnu::packed]] BiosFlashInfo {
  uint8_t reserved1[25];
  const char* major_version;
  const char* minor_version;
  uint8_t reserved2[8];
  const char* build_date;
  uint8_t reserved3[4];
  uint32_t* options;
  uint32_t* remaining;  // Counts down to 0 while Flash writes.
  const char* model;
  const char* error;  // Why the last Flash failed.
};
static_assert(offsetof(BiosFlashInfo, build_date) == 49);
static_assert(offsetof(BiosFlashInfo, error) == 85);

// Both operations take the whole buffer, capsule header included, and give 0 on success. They learn its size
// from the header, so the caller makes sure that the buffer holds a header, and is as long as that declares.
struct BiosFlashProtocol {
  static constexpr Guid kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;
  using Progress = void (*)();

  // What Foyer writes into the option word, and passes as the mode.
  static constexpr uint32_t kOptions = 0x00040101;
  static constexpr uint32_t kMode = 16;

  uint64_t revision;
  BiosFlashInfo* info;
  uint32_t (*Flash)(const void* buffer, Progress progress, uint32_t mode);
  uint32_t (*Verify)(const void* buffer, Progress progress, uint32_t mode, BiosFlashProtocol* self);
};
static_assert(offsetof(BiosFlashProtocol, Verify) == 24);

}  // namespace foyer
