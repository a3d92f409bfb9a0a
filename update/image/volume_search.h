#pragma once

#include <functional>
#include <vector>

#include "platform/uefi/pool.h"
#include "platform/uefi/protocols/firmware_volume.h"

namespace foyer {

// Looks through the firmware volumes of an image in memory, however nested and compressed. What it finds may
// lie in a buffer that it unpacked, and is valid for as long as the search lives.
class VolumeSearch {
 public:
  struct File {
    efi::FileType type;
    ByteSpan body;
  };

  // The first file of that name in the volumes that start at multiples of 4096 bytes, or behind one another.
  Result<File> FindFfsFile(ByteSpan image, const Guid& name);

  // The first section of a type in that file, without its header.
  Result<ByteSpan> FindFfsSection(ByteSpan image, const Guid& name, efi::SectionType type);
  // The same in a run of sections.
  Result<ByteSpan> FindFfsSection(ByteSpan sections, efi::SectionType type);

 private:
  // True as soon as `visit` is; it hears each section of the type in turn, also those inside the sections
  // that hold others.
  using SectionVisitor = std::function<bool(ByteSpan body)>;
  bool VisitSections(ByteSpan sections, efi::SectionType type, const SectionVisitor& visit);
  Result<File> SearchVolume(ByteSpan volume, const Guid& name);
  bool VisitContents(PoolBuffer contents, efi::SectionType type, const SectionVisitor& visit);
  bool may_descend() const;

  std::vector<PoolBuffer> unpacked_;
  size_t unpacked_size_ = 0;
  int depth_ = 0;
};

}  // namespace foyer
