#include "board/pointer/usb_pointers.h"

#include <climits>
#include <map>
#include <memory>

#include "platform/base/byte_reader.h"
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

enum class DescriptorType : uint8_t { Configuration = 0x02, Interface = 0x04, Hid = 0x21, Report = 0x22 };
constexpr uint8_t kFromDevice = 0x80, kFromInterface = 0x81, kGetDescriptor = 6;
constexpr size_t kTotalSizeOffset = 2;
constexpr size_t kHidFieldsBeforeReportSize = 5;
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

// Empty unless the device sends exactly `size` bytes.
Bytes ReadDescriptor(efi::UsbIoProtocol* usb, uint8_t source, DescriptorType type, uint16_t index,
                     uint16_t size) {
  Bytes descriptor(size);
  const efi::UsbDeviceRequest request{source, kGetDescriptor,
                                      static_cast<uint16_t>(ToUnderlying(type) << CHAR_BIT), index, size};
  uint32_t result = 0;
  if (size == 0 || IsError(usb->ControlTransfer(usb, &request, efi::UsbDirection::In, kTimeoutMilliseconds,
                                                descriptor.data(), size, &result)))
    return {};
  return descriptor;
}

// The size stands in the HID descriptor, which follows its interface's in the configuration. 0 when there is
// none.
uint16_t FindReportDescriptorSize(efi::UsbIoProtocol* usb, uint8_t interface) {
  const Bytes head =
      ReadDescriptor(usb, kFromDevice, DescriptorType::Configuration, 0, kTotalSizeOffset + sizeof(uint16_t));
  const uint16_t total_size = ByteReader(head).Seek(kTotalSizeOffset).U16();
  const Bytes configuration = ReadDescriptor(usb, kFromDevice, DescriptorType::Configuration, 0, total_size);
  bool in_interface = false;
  for (ByteReader in(configuration); !in.empty();) {
    ByteReader descriptor = in.Sub(in.U8() - size_t{1});
    const DescriptorType type{descriptor.U8()};
    if (type == DescriptorType::Interface) in_interface = descriptor.U8() == interface;
    if (type == DescriptorType::Hid && in_interface) return descriptor.Skip(kHidFieldsBeforeReportSize).U16();
  }
  return 0;
}

std::optional<ReportLayout> ReadLayout(efi::UsbIoProtocol* usb, uint8_t interface) {
  const uint16_t size = FindReportDescriptorSize(usb, interface);
  return ReportLayout::Parse(ReadDescriptor(usb, kFromInterface, DescriptorType::Report, interface, size));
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
