#include "board/boot_manager/devices.h"

#include <algorithm>

#include "platform/base/byte_writer.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/device_path_text.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/deferred_image_load.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/uefi/protocols/pci_io.h"
#include "platform/uefi/protocols/pci_root_bridge_io.h"
#include "platform/uefi/protocols/simple_text_input.h"
#include "platform/uefi/protocols/simple_text_output.h"
#include "platform/uefi/variable.h"

namespace board {
namespace {

using namespace foyer;

constexpr VariableName kConInVariable{u"ConIn", efi::kGlobalVariableGuid};
constexpr VariableName kConOutVariable{u"ConOut", efi::kGlobalVariableGuid};

struct PciClass {
  uint16_t code;
  uint16_t mask = 0xFFFF;
};
constexpr PciClass kIsaBridge{0x0601}, kUsbController{0x0C03}, kDisplay{0x0300, 0xFF00},
    kNetworkController{0x0200, 0xFF00};

constexpr size_t kConsoleColumns = 100, kConsoleRows = 31;

void Connect(efi::Handle handle, bool recursive = true) {
  gBS->ConnectController(handle, nullptr, nullptr, recursive);
}

std::vector<efi::Handle> FindPciFunctions(PciClass wanted) {
  std::vector<efi::Handle> handles = LocateHandles<efi::PciIoProtocol>();
  std::erase_if(handles, [wanted](efi::Handle handle) {
    auto* pci = HandleProtocol<efi::PciIoProtocol>(handle);
    uint16_t code = 0;
    return IsError(pci->ConfigRead(pci, efi::PciWidth::U16, efi::kPciClassOffset, 1, &code)) ||
           (code & wanted.mask) != wanted.code;
  });
  return handles;
}

// The paths of the devices with a protocol, as the instances of one path.
Bytes PathsOfDevices(const Guid& protocol) {
  ByteWriter instances;
  for (const efi::Handle handle : LocateHandles(protocol)) {
    const auto path = DevicePath::OfHandle(handle);
    if (!path) continue;
    if (instances.size() != 0)
      instances.Patch(instances.size() - sizeof(efi::DevicePathProtocol), efi::DevicePathKind::EndInstance);
    instances.Bytes(path->bytes());
  }
  return instances.Take();
}

// The console drivers take a device only once a console variable lists it, so it is connected a second time.
void MakeConsoles(const Guid& protocol, const VariableName& variable) {
  const Bytes paths = PathsOfDevices(protocol);
  if (ReadVariable(variable).value_or({}) != paths) {
    if (const Status status = WriteVariable(variable, kStoredRuntime, paths); IsError(status))
      Log("Boot manager: cannot write %s: %r", variable.name, status);
  }
  for (const efi::Handle handle : LocateHandles(protocol)) Connect(handle);
}

void SelectTextMode() {
  efi::SimpleTextOutputProtocol* console = gST->con_out;
  if (!console) return;
  for (int32_t mode = 0; mode < console->mode->max_mode; ++mode) {
    size_t columns = 0, rows = 0;
    if (IsError(console->QueryMode(console, mode, &columns, &rows))) continue;
    if (columns == kConsoleColumns && rows == kConsoleRows) console->SetMode(console, mode);
  }
  console->EnableCursor(console, false);
}

std::u16string TextOfPath(const efi::DevicePathProtocol* path) {
  const auto validated = DevicePath::From(path);
  if (!validated) return u"(no path)";
  const std::u16string text = validated->ToText();
  return text.empty() ? DevicePathToText(*validated) : text;
}

// Loading an image now still passes it through the platform's checks of images, Secure Boot's among them.
void StartDeferredImages(efi::DeferredImageLoadProtocol* deferred) {
  for (size_t index = 0;; ++index) {
    const efi::DevicePathProtocol* path = nullptr;
    const void* image = nullptr;
    size_t size = 0;
    bool boot_option = false;
    if (IsError(deferred->GetImageInfo(deferred, index, &path, &image, &size, &boot_option))) break;
    // A boot option held back was to be booted then, not now.
    if (boot_option) continue;
    efi::Handle handle = nullptr;
    Status status = gBS->LoadImage(false, gImageHandle, path, image, size, &handle);
    if (!IsError(status))
      status = gBS->StartImage(handle, nullptr, nullptr);
    else if (status == Status::SecurityViolation && handle)  // Loaded, but refused: it may not run.
      gBS->UnloadImage(handle);
    Log("Boot manager: the held-back image %s started: %r", TextOfPath(path).c_str(), status);
  }
}

// The platform holds back the drivers of add-in cards' option ROMs until the end of DXE, and then leaves them
// to the boot manager. Each part of it that holds images back may publish a list of its own.
void StartDeferredImages() {
  for (const efi::Handle handle : LocateHandles<efi::DeferredImageLoadProtocol>())
    StartDeferredImages(HandleProtocol<efi::DeferredImageLoadProtocol>(handle));
}

}  // namespace

void ConnectPciBuses() {
  for (const efi::Handle bridge : LocateHandles(efi::PciRootBridgeIoProtocol::kGuid))
    Connect(bridge, /*recursive=*/false);
  SignalEventGroup(kRootBridgesConnectedGroup);
  SignalEventGroup(kEndOfDxeGroup);
  StartDeferredImages();
}

void ConnectKeyboards() {
  for (const efi::Handle bridge : FindPciFunctions(kIsaBridge)) {
    // The PS/2 controller's driver passes over a bridge that is not enabled.
    auto* pci = HandleProtocol<efi::PciIoProtocol>(bridge);
    pci->Attributes(pci, efi::PciAttributeOperation::Enable, efi::kPciDeviceEnable, nullptr);
    Connect(bridge);
  }
  for (const efi::Handle controller : FindPciFunctions(kUsbController)) Connect(controller);
  MakeConsoles(efi::SimpleTextInputProtocol::kGuid, kConInVariable);
}

void ConnectDisplays() {
  // Foyer draws as soon as it is told of a display. It is told when this scope ends, and not while the text
  // console has yet to start and clear the screen.
  const RaisedTpl hold_notifications(efi::Tpl::Callback);
  for (const efi::Handle display : FindPciFunctions(kDisplay)) Connect(display);
  MakeConsoles(efi::GraphicsOutputProtocol::kGuid, kConOutVariable);
  SelectTextMode();
}

void ConnectAllDevices() {
  const Bytes stack = ReadVariable(foyer::kNetworkStackVariable).value_or({});
  const Bytes setup = ReadVariable(foyer::kSetupVariable).value_or({});
  if (NetworkStackSwitchedOn(stack, setup)) {
    for (const efi::Handle handle : AllHandles()) Connect(handle);
    return;
  }
  // A stack that is off never starts: the network adapters are passed over, and the buses are not connected
  // through, which would reach them.
  const std::vector<efi::Handle> adapters = FindPciFunctions(kNetworkController);
  const std::vector<efi::Handle> buses = LocateHandles(efi::PciRootBridgeIoProtocol::kGuid);
  for (const efi::Handle handle : AllHandles()) {
    if (std::ranges::find(adapters, handle) != adapters.end()) continue;
    Connect(handle, /*recursive=*/std::ranges::find(buses, handle) == buses.end());
  }
  Log("Boot manager: the network stack is off");
}

}  // namespace board
