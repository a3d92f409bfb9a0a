#include "update/image/section_contents.h"

#include <LzmaDec.h>

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/decompress.h"
#include "platform/uefi/protocols/section_extraction.h"

namespace foyer {
namespace {

using Extraction = efi::GuidedSectionExtractionProtocol;

constexpr Guid kExtractionGuids[] = {Extraction::kLzma, Extraction::kLzmaX86, Extraction::kTiano,
                                     Extraction::kBrotli, Extraction::kCrc32};

// Any other type is LZMA.
enum class Compression : uint8_t { None, Standard };

Result<PoolBuffer> AllocateContents(size_t size) {
  if (size > kMaxSectionContents) return Status::BadBufferSize;
  return PoolBuffer::Allocate(size);
}

Result<PoolBuffer> Copy(ByteSpan data) {
  auto contents = AllocateContents(data.size());
  if (contents) std::copy(data.begin(), data.end(), contents->data());
  return contents;
}

Result<PoolBuffer> DecodeStandard(efi::DecompressProtocol& decoder, ByteSpan data) {
  const auto size = static_cast<uint32_t>(data.size());
  uint32_t contents_size = 0, scratch_size = 0;
  Status status = decoder.GetInfo(&decoder, data.data(), size, &contents_size, &scratch_size);
  if (IsError(status)) return status;
  auto contents = AllocateContents(contents_size);
  const auto scratch = AllocateContents(scratch_size);
  if (!contents) return contents;
  if (!scratch) return scratch.status();
  status = decoder.Decompress(&decoder, data.data(), size, contents->data(), contents_size, scratch->data(),
                              scratch_size);
  if (IsError(status)) return status;
  return contents;
}

Result<PoolBuffer> DecodeLzma(ByteReader in) {
  const ByteSpan properties = in.Bytes(LZMA_PROPS_SIZE);
  const auto size = static_cast<uint32_t>(in.U64());
  const ByteSpan stream = in.Rest();
  if (stream.empty()) return Status::InvalidParameter;
  auto contents = AllocateContents(size);
  if (!contents) return contents;

  ISzAlloc allocator{[](void*, size_t count) { return AllocatePool(count); },
                     [](void*, void* block) { FreePool(block); }};
  SizeT written = size, read = stream.size();
  ELzmaStatus end;
  const SRes result = LzmaDecode(contents->data(), &written, stream.data(), &read, properties.data(),
                                 LZMA_PROPS_SIZE, LZMA_FINISH_END, &end, &allocator);
  if (result != SZ_OK || written != size) return Status::InvalidParameter;
  return contents;
}

}  // namespace

Result<PoolBuffer> DecompressSection(ByteSpan body) {
  auto* decoder = LocateProtocol<efi::DecompressProtocol>();
  if (!decoder) return Status::NotFound;
  ByteReader in(body);
  const auto type =
      in.Skip(sizeof(uint32_t)).Read<Compression>();  // Each format states its own unpacked size.
  const ByteSpan data = in.Rest();
  if (!in.ok()) return Status::InvalidParameter;
  if (type == Compression::None) return Copy(data);
  return type == Compression::Standard ? DecodeStandard(*decoder, data) : DecodeLzma(data);
}

Result<PoolBuffer> ExtractGuidedSection(ByteSpan section, ByteSpan body) {
  ByteReader in(body);
  const auto guid = in.Read<Guid>();
  const uint16_t data_offset = in.U16();
  in.Skip(sizeof(uint16_t));  // The attributes.
  if (!in.ok() || data_offset >= section.size()) return Status::InvalidParameter;
  if (std::count(std::begin(kExtractionGuids), std::end(kExtractionGuids), guid) == 0)
    return Status::Unsupported;
  const auto* extraction = static_cast<const Extraction*>(LocateProtocol(guid));
  if (!extraction) return Status::NotFound;

  void* contents = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  const Status status =
      extraction->ExtractSection(extraction, section.data(), &contents, &size, &authentication);
  if (IsError(status)) return status;
  return PoolBuffer(contents, size);
}

}  // namespace foyer
