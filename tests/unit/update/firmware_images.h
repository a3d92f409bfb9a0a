// Firmware volumes, files and sections, as small as a test needs them.
#pragma once

#include <algorithm>

#include "platform/base/byte_writer.h"
#include "platform/protocols/bios_flash.h"
#include "platform/uefi/protocols/firmware_volume.h"

namespace foyer::images {

using efi::FileType;
using efi::SectionType;

inline constexpr Guid kOther = "11111111-2222-3333-4444-555555555555"_guid;

inline Bytes Join(const Bytes& first, const Bytes& second, size_t alignment = 8) {
  return ByteWriter().Bytes(first).Align(alignment).Bytes(second).Take();
}

inline Bytes Section(SectionType type, ByteSpan body) {
  return ByteWriter().U24(4 + body.size()).Write(type).Bytes(body).Take();
}

inline Bytes File(const Guid& name, FileType type, const Bytes& body, uint8_t state = 0xF8) {
  return ByteWriter().Write(name).U16(0).Write(type).U8(0).U24(24 + body.size()).U8(state).Bytes(body).Take();
}

inline Bytes Volume(const Bytes& files) {
  return ByteWriter()
      .Zeros(32)
      .U64(72 + files.size())
      .Ascii("_FVH")
      .U32(0)
      .U16(72)
      .Zeros(22)
      .Bytes(files)
      .Take();
}

inline Bytes FlashDriverFile(const Bytes& sections) {
  return File(kFlashDriverFile, FileType::Driver, sections);
}

inline Bytes Nested(const Bytes& volume) {
  return Volume(
      File(kOther, FileType::FirmwareVolumeImage, Section(SectionType::FirmwareVolumeImage, volume)));
}

inline Bytes Patched(Bytes bytes, size_t offset, const Bytes& patch) {
  std::copy(patch.begin(), patch.end(), bytes.begin() + offset);
  return bytes;
}

}  // namespace foyer::images
