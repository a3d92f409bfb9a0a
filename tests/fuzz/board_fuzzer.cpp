// What the reference board and the pages built for it read from outside: a USB pointer's descriptors and
// reports, the boot options that its boot manager finds, the capsules that the early phase hands over, and
// the favourites, event log and fan variables. The first byte picks the reader; the rest is a run of pieces,
// each a 16-bit length and the bytes.
#include <algorithm>
#include <tuple>

#include "board/boot_manager/boot_options.h"
#include "board/pointer/usb_pointers.h"
#include "frontend/board_specific/fan_curves.h"
#include "frontend/board_specific/update_capsule.h"
#include "frontend/dialogs/save_review.h"
#include "frontend/nodes/gui_node.h"
#include "frontend/tools/favorites_page.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/panic.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/fan_tuning.h"
#include "platform/uefi/boot_names.h"
#include "platform/uefi/hob_list.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/driver_binding.h"
#include "platform/uefi/protocols/usb_io.h"
#include "platform/uefi/services.h"
#include "platform/uefi/variable.h"
#include "post_boot/boot/load_option.h"
#include "tests/fuzz/pieces.h"
#include "tests/support/firmware/runtime.h"
#include "update/image/boot_capsule.h"

namespace {

using namespace foyer;
using fuzz::Piece;
using fuzz::Pieces;

// The first byte modulo kCount gives the reader: 8 % 6 = 2 is Capsules. A new reader changes the
// divisor, and with it what saved inputs pick.
enum class Reader : uint8_t { Pointer, BootOptions, Capsules, Favorites, EventLog, FanData, kCount };

// ---- A USB pointer: its interface, configuration, report descriptor and endpoint, then its reports.

struct Device {
  // Views of the current input's pieces, so they hold only for the run that set them.
  ByteSpan interface, configuration, report_descriptor, endpoint;
  // Set only while the driver has its interrupt transfer running; `context` goes with it.
  efi::UsbTransferCallback callback = nullptr;
  void* context = nullptr;
};
Device gDevice;

// Answers any request in full: a piece of 3 bytes for a 9-byte descriptor gives those 3 and six
// zeros, and a piece that is too long is cut to `size`. The driver therefore never sees a failed
// read, only odd contents.
Status Answer(ByteSpan bytes, void* data, size_t size) {
  auto* out = static_cast<uint8_t*>(data);
  std::fill_n(out, size, 0);
  std::copy_n(bytes.begin(), std::min(size, bytes.size()), out);
  return Status::Success;
}

efi::UsbIoProtocol gUsb{
    .ControlTransfer =
        [](efi::UsbIoProtocol*, const efi::UsbDeviceRequest* request, efi::UsbDirection, uint32_t, void* data,
           size_t size, uint32_t* result) {
          // Only a standard request to the device itself has exactly this type. A report
          // descriptor is asked of the interface, with 0x81, and so falls to the other branch, as
          // does every other request.
          constexpr uint8_t kFromDevice = 0x80;
          *result = 0;
          return Answer(
              request->request_type == kFromDevice ? gDevice.configuration : gDevice.report_descriptor, data,
              size);
        },
    .AsyncInterruptTransfer =
        [](efi::UsbIoProtocol*, uint8_t, bool start, size_t, size_t, efi::UsbTransferCallback callback,
           void* context) {
          // Stopping clears both, which is how ReadPointer learns that no more reports are wanted.
          std::tie(gDevice.callback, gDevice.context) =
              start ? std::pair(callback, context) : std::pair(nullptr, nullptr);
          return Status::Success;
        },
    .GetInterfaceDescriptor =
        [](efi::UsbIoProtocol*, efi::UsbInterfaceDescriptor* descriptor) {
          return Answer(gDevice.interface, descriptor, sizeof(*descriptor));
        },
    .GetEndpointDescriptor =
        [](efi::UsbIoProtocol*, uint8_t, efi::UsbEndpointDescriptor* descriptor) {
          // The index is ignored, so each endpoint that the interface claims to have looks the
          // same.
          return Answer(gDevice.endpoint, descriptor, sizeof(*descriptor));
        },
};

// Takes the fake device through a driver's whole life: pieces 0 to 3 describe it, Supported and
// Start judge it, and each piece from 4 on arrives as a report. A device that is refused gets no
// reports and no Stop.
void ReadPointer(std::span<const ByteSpan> pieces) {
  static efi::DriverBindingProtocol* const binding = [] {
    // Installed once for the process. The decoded reports go nowhere, as only the decoding is
    // under test.
    board::InstallUsbPointerDriver([](const board::PointerReport&) {});
    return LocateProtocol<efi::DriverBindingProtocol>();
  }();
  gDevice = {Piece(pieces, 0), Piece(pieces, 1), Piece(pieces, 2), Piece(pieces, 3)};
  efi::Handle controller = nullptr;
  InstallProtocol(controller, gUsb);
  if (!IsError(binding->Supported(binding, controller, nullptr)) &&
      !IsError(binding->Start(binding, controller, nullptr))) {
    // The callback is looked at before each report, because the driver may end the transfer while
    // it handles one.
    for (size_t report = 4; report < pieces.size() && gDevice.callback; ++report) {
      // The callback gets a writable buffer of just the report's size, apart from the constant
      // input.
      Bytes copy = ToBytes(pieces[report]);
      gDevice.callback(copy.data(), copy.size(), gDevice.context, 0);
    }
    // The driver must let go of the controller before its USB protocol is taken away below.
    binding->Stop(binding, controller, 0, nullptr);
  }
  gBS->UninstallProtocolInterface(controller, &efi::UsbIoProtocol::kGuid, &gUsb);
}

// ---- Boot options: Boot0000 to Boot0003, BootOrder and BootNext, against two volumes.

void ReadBootOptions(std::span<const ByteSpan> pieces) {
  static const std::vector<board::BootVolume> kVolumes = {
      {DevicePath().With(efi::DevicePathKind::Pci, Bytes{0, 1}), u"Disk"},
      {DevicePath().With(efi::DevicePathKind::Usb, Bytes{1, 0}), u"Stick"},
  };
  const char16_t* const kNames[] = {u"Boot0000", u"Boot0001",  u"Boot0002",
                                    u"Boot0003", u"BootOrder", u"BootNext"};
  // Clears the six names first, so that a piece that is absent or empty means a missing variable,
  // not an old one.
  for (const char16_t* name : kNames) fake::gVariables.erase({efi::kGlobalVariableGuid, name});
  for (size_t i = 0; i < std::size(kNames) && i < pieces.size(); ++i)
    if (!pieces[i].empty())
      fake::gVariables[{efi::kGlobalVariableGuid, kNames[i]}] = {kStoredRuntime.bits(), ToBytes(pieces[i])};

  board::RefreshBootOptions(kVolumes);
  for (const board::BootVolume& volume : kVolumes) {
    // Whatever the pieces held, the refresh must leave each volume with an option that parses and
    // carries exactly its device path.
    const bool has_option =
        std::ranges::any_of(ListVariables(efi::kGlobalVariableGuid), [&](const auto& name) {
          // These two hold option numbers, not load options.
          if (!name.starts_with(u"Boot") || name == u"BootOrder" || name == u"BootNext") return false;
          const auto option =
              ParseLoadOption(ReadVariable({name.c_str(), efi::kGlobalVariableGuid}).value_or({}));
          return option && option->device_path == volume.path;
        });
    Require(has_option, "a volume is left without a boot option");
  }
  // The refresh may have added options under other numbers than the four cleared above, so
  // everything that starts with "Boot" goes.
  for (const auto& name : ListVariables(efi::kGlobalVariableGuid))
    if (name.starts_with(u"Boot")) fake::gVariables.erase({efi::kGlobalVariableGuid, name});
}

// ---- Capsules: the early phase lists each piece as a capsule block.

void ReadCapsules(std::span<const ByteSpan> pieces) {
  constexpr uint16_t kCapsuleHob = 0x000B, kEndOfList = 0xFFFF;
  constexpr uint16_t kCapsuleHobSize = 24, kEndSize = 8;
  ByteWriter list;
  for (const ByteSpan piece : pieces) {
    // Each block is 2 + 2 + 4 bytes of header and two 64-bit fields, 24 in all. It holds the
    // piece's address and length, not its bytes, so the pieces must outlive the list.
    list.U16(kCapsuleHob).U16(kCapsuleHobSize).U32(0);
    list.U64(reinterpret_cast<uintptr_t>(piece.data())).U64(piece.size());
  }
  list.U16(kEndOfList).U16(kEndSize).U32(0);
  const Bytes hobs = list.Take();

  // The whole range must lie in one piece: in a piece of 10 bytes, a find of 8 bytes at offset 2
  // just fits, and one of 9 does not.
  const auto within_a_piece = [&](ByteSpan found) {
    return std::ranges::any_of(pieces, [&](ByteSpan piece) {
      return found.data() >= piece.data() && found.data() + found.size() <= piece.data() + piece.size();
    });
  };
  if (const auto image = FindFwUpdateCapsuleIn(hobs.data()))
    Require(within_a_piece(*image), "the setup's update capsule lies outside its block");
  const std::vector<ByteSpan> blocks = FindCapsuleBlocks(hobs.data());
  // Empty pieces are listed too, so the counts must match exactly.
  Require(blocks.size() == pieces.size(), "a capsule block was missed");
  if (const auto capsule = FindFwUpdateCapsule(blocks, kDefaultUpdateCapsuleGuid))
    Require(within_a_piece(*capsule), "the update capsule lies outside its block");
}

// ---- Favourites, the event log and the fan variables.

void ReadFavorites(ByteSpan stored) {
  // The stored bytes may be damaged, so this first parse need not be complete. What it did yield
  // must survive being written and parsed again, this time completely.
  const StoredFavorites favorites = ParseFavorites(stored);
  const StoredFavorites again = ParseFavorites(SerializeFavorites(favorites.items));
  Require(again.complete && again.items == favorites.items, "the favourites do not come back");
}

// The lines of the log: however the last one ends, each is whole and the list says no more than is stored.
void ReadEventLog(ByteSpan stored) {
  fake::gVariables[{kBiosEventLogVariable.guid, kBiosEventLogVariable.name}] = {kStoredBootOnly.bits(),
                                                                                ToBytes(stored)};
  GuiNodeDescriptor list(ElementClass::Vendor, ElementKind::FilledList);
  LastModifiedListCallback(list, kListFill);
  size_t characters = 0;
  for (const std::u16string& line : list.vendor.list_texts) characters += line.size();
  // An odd last byte makes no character: 7 stored bytes allow 3. Fewer are fine, since line ends
  // need not show up in the lines.
  Require(characters <= stored.size() / sizeof(char16_t), "the log shows more than it holds");
}

void ReadFanData(std::span<const ByteSpan> pieces) {
  const VariableName kNames[] = {kFanCalibrateDataVariable, kFanCalibrateFlagVariable, kHwmFeaturesVariable};
  for (size_t i = 0; i < std::size(kNames); ++i) {
    fake::gVariables.erase({kNames[i].guid, kNames[i].name});
    // Unlike in ReadBootOptions, an empty piece is stored as an empty variable; only a piece that
    // is not there leaves the variable missing.
    if (i < pieces.size())
      fake::gVariables[{kNames[i].guid, kNames[i].name}] = {kStoredBootOnly.bits(), ToBytes(pieces[i])};
  }
  LoadFanData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fake::PowerOn();
  ByteReader in(ByteSpan(data, size));
  const auto reader = static_cast<Reader>(in.U8() % static_cast<uint8_t>(Reader::kCount));
  // Split before the reader is chosen, as all six take pieces; Favorites and EventLog use just the
  // first.
  const std::vector<ByteSpan> pieces = Pieces(in);
  switch (reader) {
    case Reader::Pointer:
      ReadPointer(pieces);
      break;
    case Reader::BootOptions:
      ReadBootOptions(pieces);
      break;
    case Reader::Capsules:
      ReadCapsules(pieces);
      break;
    case Reader::Favorites:
      ReadFavorites(Piece(pieces, 0));
      break;
    case Reader::EventLog:
      ReadEventLog(Piece(pieces, 0));
      break;
    case Reader::FanData:
      ReadFanData(pieces);
      break;
    case Reader::kCount:
      break;
  }
  // Both records live as long as the process and would otherwise grow from run to run.
  fake::gLog.clear();
  fake::gVariableWrites.clear();
  return 0;
}
