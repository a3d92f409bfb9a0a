#include "board/pointer/usb_pointers.h"

#include <map>
#include <memory>

#include "platform/base/scope.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/driver_binding.h"
#include "platform/uefi/protocols/usb_io.h"

namespace board {
namespace {

using namespace foyer;

constexpr uint8_t kHidClass = 3;
constexpr uint8_t kKeyboardProtocol = 1;
constexpr uint8_t kEndpointIn = 0x80;
constexpr uint8_t kTransferTypeMask = 0x03, kInterruptTransfer = 0x03;

constexpr uint8_t kFromInterface = 0x81, kGetDescriptor = 6;
constexpr uint16_t kReportDescriptor = 0x2200;
constexpr uint16_t kMaxDescriptorSize = 1024;
constexpr uint32_t kTimeoutMilliseconds = 500;

constexpr uint32_t kDriverVersion = 0x10;

struct Device {
  efi::UsbIoProtocol* usb;
  uint8_t endpoint;
  ReportLayout layout;
};

ReportListener gListener;
std::map<efi::Handle, std::unique_ptr<Device>> gDevices;

// The interface, if it is a human-interface device other than a keyboard.
std::optional<efi::UsbInterfaceDescriptor> DescribeCandidate(efi::UsbIoProtocol* usb) {
  efi::UsbInterfaceDescriptor interface;
  if (!usb || IsError(usb->GetInterfaceDescriptor(usb, &interface))) return std::nullopt;
  if (interface.interface_class != kHidClass || interface.interface_protocol == kKeyboardProtocol)
    return std::nullopt;
  return interface;
}

std::optional<ReportLayout> ReadLayout(efi::UsbIoProtocol* usb, uint8_t interface) {
  // A device sends no more than it has, and the zeros behind that are items without meaning.
  Bytes descriptor(kMaxDescriptorSize);
  const efi::UsbDeviceRequest request{kFromInterface, kGetDescriptor, kReportDescriptor, interface,
                                      kMaxDescriptorSize};
  uint32_t result = 0;
  if (IsError(usb->ControlTransfer(usb, &request, efi::UsbDirection::In, kTimeoutMilliseconds,
                                   descriptor.data(), descriptor.size(), &result)))
    return std::nullopt;
  return ReportLayout::Parse(descriptor);
}

std::optional<efi::UsbEndpointDescriptor> FindReportEndpoint(efi::UsbIoProtocol* usb, uint8_t count) {
  for (uint8_t index = 0; index < count; ++index) {
    efi::UsbEndpointDescriptor endpoint;
    if (!IsError(usb->GetEndpointDescriptor(usb, index, &endpoint)) && (endpoint.address & kEndpointIn) &&
        (endpoint.attributes & kTransferTypeMask) == kInterruptTransfer)
      return endpoint;
  }
  return std::nullopt;
}

Status OnTransfer(void* data, size_t size, void* context, uint32_t result) {
  if (result != 0 || !data) return Status::DeviceError;
  const auto& device = *static_cast<const Device*>(context);
  if (const auto report = device.layout.Read({static_cast<const uint8_t*>(data), size})) gListener(*report);
  return Status::Success;
}

Status Release(efi::Handle controller) {
  return gBS->CloseProtocol(controller, &efi::UsbIoProtocol::kGuid, gImageHandle, controller);
}

Status Supported(efi::DriverBindingProtocol*, efi::Handle controller, const efi::DevicePathProtocol*) {
  if (gDevices.contains(controller)) return Status::AlreadyStarted;
  return DescribeCandidate(HandleProtocol<efi::UsbIoProtocol>(controller)) ? Status::Success
                                                                           : Status::Unsupported;
}

Status Start(efi::DriverBindingProtocol*, efi::Handle controller, const efi::DevicePathProtocol*) {
  efi::UsbIoProtocol* usb = nullptr;
  Status status = gBS->OpenProtocol(controller, &efi::UsbIoProtocol::kGuid, reinterpret_cast<void**>(&usb),
                                    gImageHandle, controller, efi::OpenAttribute::ByDriver);
  if (IsError(status)) return status;
  ScopeExit release([controller] { Release(controller); });

  const auto interface = DescribeCandidate(usb);
  if (!interface) return Status::Unsupported;
  const auto layout = ReadLayout(usb, interface->number);
  const auto endpoint = FindReportEndpoint(usb, interface->endpoint_count);
  if (!layout || !endpoint) return Status::Unsupported;

  auto device = std::make_unique<Device>(Device{usb, endpoint->address, *layout});
  status = usb->AsyncInterruptTransfer(usb, endpoint->address, true, endpoint->interval,
                                       endpoint->max_packet_size, OnTransfer, device.get());
  if (IsError(status)) return status;
  gDevices[controller] = std::move(device);
  release.Dismiss();
  Log("Pointer: device attached");
  return Status::Success;
}

Status Stop(efi::DriverBindingProtocol*, efi::Handle controller, size_t, efi::Handle*) {
  const auto entry = gDevices.extract(controller);
  if (!entry) return Status::NotStarted;
  const Device& device = *entry.mapped();
  device.usb->AsyncInterruptTransfer(device.usb, device.endpoint, false, 0, 0, nullptr, nullptr);
  // A button that was held when the device went would otherwise stay down.
  gListener({});
  Log("Pointer: device removed");
  return Release(controller);
}

efi::DriverBindingProtocol gBinding = {Supported, Start, Stop, kDriverVersion, nullptr, nullptr};

}  // namespace

Status InstallUsbPointerDriver(ReportListener listener) {
  gListener = listener;
  gBinding.image = gBinding.binding_handle = gImageHandle;
  return InstallProtocol(gImageHandle, gBinding);
}

}  // namespace board
