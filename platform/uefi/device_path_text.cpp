#include "platform/uefi/device_path_text.h"

#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/uefi/hard_drive_node.h"

namespace foyer {
namespace {

using efi::DevicePathKind;

// Older firmware sets the high bit of an end node's type.
constexpr DevicePathKind kOldEndInstance{0x01'FF};

std::u16string PartitionText(const efi::HardDriveNode& node) {
  const uint32_t partition = node.partition;
  ByteReader signature{ByteSpan(node.signature)};
  switch (node.signature_type) {
    case efi::PartitionSignatureType::Mbr:
      return Format(u"HD(Part%d,Sig%08X)", partition, signature.U32());
    case efi::PartitionSignatureType::Guid:
      return Format(u"HD(Part%d,Sig%g)", partition, signature.Read<Guid>());
    default:
      return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", partition, node.table_type, node.signature_type);
  }
}

template <typename Field>
std::u16string TwoFieldText(std::u16string_view format, ByteReader in) {
  const auto first = in.Read<Field>();
  return Format(format, first, in.Read<Field>());
}

std::u16string NodeText(const DevicePathNode& node) {
  if (node.type() == efi::DevicePathType::Acpi) return {};
  if (node.kind == DevicePathKind::EndInstance || node.kind == kOldEndInstance) return u"|";

  ByteReader in(node.data);
  switch (node.kind) {
    case DevicePathKind::Pci: {
      const uint8_t function = in.U8();
      return Format(u"PCI(%X|%X)\\", in.U8(), function);
    }
    case DevicePathKind::PcCard:
      return Format(u"Pccard(Socket %x)\\", in.U8());
    case DevicePathKind::VendorHardware:
      return Format(u"VenHw(%g)\\", in.Read<Guid>());
    case DevicePathKind::Atapi: {
      const char16_t* channel = in.U8() ? u"Sec" : u"Pri";
      return Format(u"ATA(%s,%s)\\", channel, in.U8() ? u"Sl" : u"Ma");
    }
    case DevicePathKind::Scsi:
      return TwoFieldText<uint16_t>(u"SCSI(%x,%x)\\", in);
    case DevicePathKind::Usb:
      return TwoFieldText<uint8_t>(u"USB(%x,%x)\\", in);
    case DevicePathKind::VendorMessaging:
      return Format(u"VenMsg(%g)\\", in.Read<Guid>());
    case DevicePathKind::HardDrive:
      return PartitionText(in.Read<efi::HardDriveNode>());
    case DevicePathKind::CdRom:
      return Format(u"CDROM(Entry%x)\\", in.U32());
    case DevicePathKind::VendorMedia:
      return Format(u"VenMedia(%g)\\", in.Read<Guid>());
    case DevicePathKind::FilePath:
      return in.Utf16Field(node.data.size() / sizeof(char16_t));
    default:
      return Format(u"DevicePath(Type %x, SubType %x)", node.type(), ToUnderlying(node.kind) >> 8);
  }
}

}  // namespace

std::u16string DevicePathToText(const DevicePath& path) {
  std::u16string text;
  for (const DevicePathNode& node : path.nodes()) text += NodeText(node);
  return text;
}

}  // namespace foyer
