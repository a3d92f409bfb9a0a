// Where pictures come from besides their files: the label that a drive's file system reports, by which a name
// such as "fs1:\logo.png" finds its volume, and the colour table that a caller hands over as a picture. The
// input is the size that the file system says it wrote (16 bits), a 16-bit length and the record it writes,
// then the picture's width and height (a byte each) and its colours.
#include "platform/base/byte_reader.h"
#include "platform/base/panic.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/simple_file_system.h"
#include "tests/support/firmware/firmware.h"
#include "toolkit/images/file_stream.h"
#include "toolkit/images/image_cache.h"

namespace {

using namespace foyer;

constexpr Guid kPictureKey = "6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8"_guid;
constexpr size_t kVolumes = 2;

struct Volume {
  ByteSpan record;
  uint16_t reported_size = 0;
};
Volume gVolume;

// The root of each volume: it reports the record, and holds no file.
efi::FileProtocol gRoot{
    .Open = [](efi::FileProtocol*, efi::FileProtocol**, const char16_t*, efi::FileMode,
               uint64_t) { return Status::NotFound; },
    .Close = [](efi::FileProtocol*) { return Status::Success; },
    .GetInfo =
        [](efi::FileProtocol*, const Guid* type, size_t* size, void* buffer) {
          if (*type != efi::FileSystemInfo::kGuid) return Status::Unsupported;
          if (*size < gVolume.record.size()) {
            *size = gVolume.record.size();
            return Status::BufferTooSmall;
          }
          std::ranges::copy(gVolume.record, static_cast<uint8_t*>(buffer));
          // A driver may say that it wrote more or less than it did.
          *size = gVolume.reported_size;
          return Status::Success;
        },
};

efi::SimpleFileSystemProtocol gFileSystem{
    .OpenVolume =
        [](efi::SimpleFileSystemProtocol*, efi::FileProtocol** root) {
          *root = &gRoot;
          return Status::Success;
        },
};

void InstallVolumes() {
  static const bool installed = [] {
    for (size_t i = 0; i < kVolumes; ++i) {
      efi::Handle volume = nullptr;
      InstallProtocol(volume, gFileSystem);
    }
    return true;
  }();
  (void)installed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fake::PowerOn();
  InstallVolumes();
  ByteReader in(ByteSpan(data, size));
  gVolume.reported_size = in.U16();
  gVolume.record = in.Bytes(in.U16());
  const int width = in.U8(), height = in.U8();
  const ByteSpan colors = in.Rest();
  if (!in.ok()) return 0;

  Require(!FileOpen("file://fs1:\\logo.png") && !FileOpen("file://logo.png"), "a file is found on no file");

  const gfx::Bitmap* picture = GetImageCache().GetFromBuffer(colors, width, height, kPictureKey);
  if (!colors.empty() && width > 0 && height > 0)
    Require(picture && picture->width() == width && picture->height() == height,
            "a colour table does not make a picture of its size");
  fake::gLog.clear();
  return 0;
}
