#include "update/image/volume_search.h"

#include "platform/base/byte_reader.h"
#include "platform/base/scope.h"
#include "update/image/section_contents.h"

namespace foyer {
namespace {

using efi::FileType;
using efi::SectionType;

// Far beyond any real image; they stop one that nests or unpacks without end.
constexpr int kMaxDepth = 8;
constexpr size_t kMaxUnpackedSize = 2 * kMaxSectionContents;

constexpr size_t kVolumeAlignment = 4096;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;
constexpr uint32_t kVolumeSignature = 0x4856465F;  // "_FVH"
constexpr uint8_t kErasedState = 0xFF;
constexpr uint8_t kLargeFile = 0x01;
constexpr uint32_t kExtendedSectionSize = 0xFFFFFF;

struct VolumeHeader {
  uint8_t zero_vector[16];
  Guid file_system;
  uint64_t length;
  uint32_t signature;
  uint32_t attributes;
  uint16_t header_length;
  uint16_t checksum;
  uint16_t extended_header_offset;
  uint8_t reserved;
  uint8_t revision;
};
static_assert(sizeof(VolumeHeader) == 56);

struct FileHeader {
  Guid name;
  uint16_t checksums;
  FileType type;
  uint8_t attributes;
  uint8_t size[3];
  uint8_t state;
};
static_assert(sizeof(FileHeader) == 24);

struct Section {
  SectionType type;
  ByteSpan whole;
  ByteSpan body;
};

void SkipPadding(ByteReader& in, size_t alignment) { in.Seek(AlignUp(in.position(), alignment)); }

// Reads the rest of a record of `size` bytes that began at `start`.
ByteSpan ReadBody(ByteReader& in, size_t start, uint64_t size) {
  const size_t header_size = in.position() - start;
  if (size < header_size) in.Fail();
  return in.Bytes(size - header_size);
}

// Moves to the first file of the volume that the reader holds.
void SkipVolumeHeader(ByteReader& in) {
  const auto header = in.Read<VolumeHeader>();
  if (const size_t extended = header.extended_header_offset)
    in.Seek(extended + in.Seek(extended + sizeof(Guid)).U32());
  else
    in.Seek(header.header_length);
}

// None at the end of the run, and at a section that does not fit into it.
std::optional<Section> NextSection(ByteSpan run, ByteReader& in) {
  SkipPadding(in, kSectionAlignment);
  const size_t start = in.position();
  uint32_t size = in.U24();
  const auto type = in.Read<SectionType>();
  if (size == kExtendedSectionSize) size = in.U32();
  const ByteSpan body = ReadBody(in, start, size);
  if (!in.ok()) return std::nullopt;
  return Section{type, run.subspan(start, size), body};
}

}  // namespace

Result<VolumeSearch::File> VolumeSearch::FindFfsFile(ByteSpan image, const Guid& name) {
  for (size_t offset = 0; offset < image.size();) {
    const ByteSpan rest = image.subspan(offset);
    const auto header = ByteReader(rest).Read<VolumeHeader>();
    if (header.signature != kVolumeSignature || header.length < sizeof(header) ||
        header.length > rest.size()) {
      offset += kVolumeAlignment;
      continue;
    }
    if (auto file = SearchVolume(rest.first(header.length), name)) return file;
    offset += header.length;
  }
  return Status::NotFound;
}

Result<VolumeSearch::File> VolumeSearch::SearchVolume(ByteSpan volume, const Guid& name) {
  ByteReader in(volume);
  for (SkipVolumeHeader(in);;) {
    SkipPadding(in, kFileAlignment);
    const size_t start = in.position();
    const auto header = in.Read<FileHeader>();
    const uint64_t size = header.attributes & kLargeFile ? static_cast<uint32_t>(in.U64())
                                                         : ByteReader(BytesOf(header.size)).U24();
    const File file{header.type, ReadBody(in, start, size)};
    if (!in.ok() || header.state == kErasedState) return Status::NotFound;
    if (header.name == name) return file;
    if (file.type != FileType::FirmwareVolumeImage || !may_descend()) continue;

    // A file may hold several volumes, as the early phase's and the drivers' in one compressed section.
    const ScopedValue deeper(depth_, depth_ + 1);
    std::optional<File> found;
    VisitSections(file.body, SectionType::FirmwareVolumeImage, [&](ByteSpan nested) {
      if (auto match = FindFfsFile(nested, name)) found = *match;
      return found.has_value();
    });
    if (found) return *found;
  }
}

Result<ByteSpan> VolumeSearch::FindFfsSection(ByteSpan image, const Guid& name, SectionType type) {
  const auto file = FindFfsFile(image, name);
  if (!file) return file.status();
  if (file->type == FileType::Raw || file->type == FileType::Pad) return Status::NotFound;
  return FindFfsSection(file->body, type);
}

Result<ByteSpan> VolumeSearch::FindFfsSection(ByteSpan sections, SectionType type) {
  std::optional<ByteSpan> found;
  VisitSections(sections, type, [&](ByteSpan body) {
    found = body;
    return true;
  });
  if (!found) return Status::NotFound;
  return *found;
}

bool VolumeSearch::VisitSections(ByteSpan sections, SectionType type, const SectionVisitor& visit) {
  ByteReader in(sections);
  while (const auto section = NextSection(sections, in)) {
    if (section->type == type) {
      if (visit(section->body)) return true;
      continue;
    }
    if (!may_descend()) continue;
    if (section->type == SectionType::GuidDefined) {
      // What the extraction gives replaces the section, found or not.
      if (auto contents = ExtractGuidedSection(section->whole, section->body))
        return VisitContents(std::move(*contents), type, visit);
    } else if (section->type == SectionType::Compression) {
      if (auto contents = DecompressSection(section->body))
        if (VisitContents(std::move(*contents), type, visit)) return true;
    }
  }
  return false;
}

bool VolumeSearch::VisitContents(PoolBuffer contents, SectionType type, const SectionVisitor& visit) {
  const ScopedValue deeper(depth_, depth_ + 1);
  unpacked_size_ += contents.size();
  return VisitSections(unpacked_.emplace_back(std::move(contents)).span(), type, visit);
}

bool VolumeSearch::may_descend() const { return depth_ < kMaxDepth && unpacked_size_ < kMaxUnpackedSize; }

}  // namespace foyer
