/*
 * Unpacks GUID-defined firmware sections through two instances of one protocol, each installed
 * under the GUID of its kind. Both extractors find the data with ReadSection and return it through
 * Hand, as a pool block that the caller must free. A bad LZMA stream is an error, whereas a CRC32
 * mismatch still delivers the contents and shows only in the authentication status.
 */
#include "tests/support/firmware/section_extraction.h"

#include <LzmaDec.h>

#include "platform/base/byte_reader.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/section_extraction.h"
#include "platform/uefi/services.h"

namespace fake {
namespace {

using efi::Guid;
using efi::Status;
using foyer::ByteReader;
using foyer::ByteSpan;
using Extraction = efi::GuidedSectionExtractionProtocol;

constexpr uint32_t kExtendedSize = 0xFFFFFF;
constexpr size_t kLzmaHeaderSize = LZMA_PROPS_SIZE + sizeof(uint64_t);
// Larger contents than any firmware volume holds are refused before they are allocated.
constexpr uint64_t kMaxContents = 64 << 20;
constexpr uint16_t kAuthenticationValid = 0x02;
constexpr uint32_t kTestFailed = 0x02;

// The section's data, by its own header. A section knows its size; there is no other to go by.
struct GuidedSection {
  // A view into the caller's section, valid only as long as that memory.
  ByteSpan data;
  uint16_t attributes = 0;
  uint32_t crc = 0;  // Of a CRC32 section.
};

std::optional<GuidedSection> ReadSection(const void* start) {
  const auto* bytes = static_cast<const uint8_t*>(start);
  ByteReader header(ByteSpan(bytes, sizeof(uint32_t) * 2));
  uint32_t size = header.U24();
  header.Skip(1);
  if (size == kExtendedSize) size = header.U32();
  ByteReader in(ByteSpan(bytes, size));
  in.Skip(size == kExtendedSize ? 2 * sizeof(uint32_t) : sizeof(uint32_t)).Skip(sizeof(Guid));
  const uint16_t data_offset = in.U16();
  GuidedSection section{.attributes = in.U16()};
  // Read for both kinds of section, though only ExtractCrc32 uses it.
  section.crc = in.U32();
  if (!in.ok() || data_offset > size) return std::nullopt;
  // The offset counts from the start of the section, headers included. In a CRC32 section with a
  // short header it is at least 28: 4 bytes of header, 16 of GUID, 2 + 2 of offset and attributes,
  // 4 of checksum.
  section.data = ByteSpan(bytes, size).subspan(data_offset);
  return section;
}

Status Hand(ByteSpan contents, void** out, size_t* size) {
  *out = foyer::PoolCopy(contents).release();
  *size = contents.size();
  // A null block means a lack of memory only if there was something to copy.
  return *out || contents.empty() ? Status::Success : Status::OutOfResources;
}

Status ExtractLzma(const Extraction*, const void* start, void** out, size_t* size, uint32_t* authentication) {
  const auto section = ReadSection(start);
  // The size is checked here, so the reads of the properties and the unpacked size below cannot
  // run out of data.
  if (!section || section->data.size() < kLzmaHeaderSize) return Status::VolumeCorrupted;
  ByteReader in(section->data);
  const ByteSpan properties = in.Bytes(LZMA_PROPS_SIZE);
  const uint64_t unpacked = in.U64();
  const ByteSpan stream = in.Rest();
  if (unpacked > kMaxContents) return Status::OutOfResources;
  foyer::Bytes contents(unpacked);
  // The decoder takes its working tables from the pool through these callbacks.
  ISzAlloc allocator{[](void*, size_t count) { return foyer::AllocatePool(count); },
                     [](void*, void* block) { foyer::FreePool(block); }};
  // Both go in as capacities and come back as the bytes actually written and read.
  SizeT written = contents.size(), read = stream.size();
  ELzmaStatus end;
  const SRes result = LzmaDecode(contents.data(), &written, stream.data(), &read, properties.data(),
                                 LZMA_PROPS_SIZE, LZMA_FINISH_END, &end, &allocator);
  // A stream with an end mark can finish early and still give SZ_OK, so the length is compared
  // with the promised one as well.
  if (result != SZ_OK || written != contents.size()) return Status::VolumeCorrupted;
  *authentication = 0;
  return Hand(contents, out, size);
}

Status ExtractCrc32(const Extraction*, const void* start, void** out, size_t* size,
                    uint32_t* authentication) {
  const auto section = ReadSection(start);
  if (!section) return Status::VolumeCorrupted;
  *authentication = 0;
  // Unless the attributes declare the checksum valid, it is not compared and the status stays
  // zero.
  if (section->attributes & kAuthenticationValid && foyer::Crc32(section->data) != section->crc)
    *authentication = kTestFailed;
  return Hand(section->data, out, size);
}

}  // namespace

void InstallSectionExtraction() {
  static const Extraction lzma{ExtractLzma}, crc32{ExtractCrc32};
  efi::Handle handle = nullptr;
  foyer::InstallProtocol(handle, Extraction::kLzma, const_cast<Extraction*>(&lzma));
  foyer::InstallProtocol(handle, Extraction::kCrc32, const_cast<Extraction*>(&crc32));
}

}  // namespace fake
