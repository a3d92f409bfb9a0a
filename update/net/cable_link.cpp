#include "update/net/cable_link.h"

#include "platform/uefi/pool.h"
#include "platform/uefi/protocols/dhcp4.h"
#include "update/net/network_child.h"

namespace foyer {
namespace {

using efi::Dhcp4State;

// However long the driver itself would go on trying.
constexpr Duration kLeasePatience = Seconds(10);
constexpr Duration kLeasePollInterval = Milliseconds(500);

constexpr uint8_t kParameterRequestList = 55;
enum class DhcpOption : uint8_t { SubnetMask = 1, Router = 3, DomainNameServer = 6 };

constexpr ChildFailureLines kChildFailures = {
    "Cable_Init create service child fail -%r!",
    "Cable_Init create service child fail -%r!",
    "Cable_Init open protocol fail -%r!",
};

void LogAddress(const efi::Ipv4Address& address) {
  Log("    %d.%d.%d.%d", address.bytes[0], address.bytes[1], address.bytes[2], address.bytes[3]);
}

Status DeviceHandle(NetCableProtocol*, size_t* count, efi::Handle** adapters) {
  return LocateServiceHandles(efi::Dhcp4Protocol::kServiceBindingGuid, count, adapters,
                              "Locate Handle Buffer support Ip4 Config2 = %r");
}

Status RunDhcp(efi::Dhcp4Protocol* dhcp) {
  struct {
    uint8_t code = kParameterRequestList;
    uint8_t length = 3;
    DhcpOption requested[3] = {DhcpOption::SubnetMask, DhcpOption::Router, DhcpOption::DomainNameServer};
  } request_list;
  auto* option = reinterpret_cast<efi::Dhcp4PacketOption*>(&request_list);
  efi::Dhcp4ConfigData config{};
  config.option_count = 1;
  config.options = &option;
  if (const Status status = dhcp->Configure(dhcp, &config); IsError(status))
    return Log("Cable_Init DHCP configurature fail -%r!", status), status;

  auto done = Event::Create();
  if (!done) return Log("Cable_Init create event fail -%r!", done.status()), done.status();
  if (const Status status = dhcp->Start(dhcp, done->get()); IsError(status))
    return Log("Cable_Init start fail -%r!", status), status;
  const Status waited = WaitForCompletion(*done, kLeasePatience, [] { Stall(kLeasePollInterval); });
  if (IsError(waited)) {
    Log("Cable_Init timeout fail -%r!", waited);
    dhcp->Stop(dhcp);
  }
  return waited;
}

Status Start(NetCableProtocol* self, efi::Handle adapter, NetLinkConfig* link) {
  if (!self || !adapter || !link) return Log("Cable_Init invalid parameters!"), Status::InvalidParameter;
  auto child = NetworkChild<efi::Dhcp4Protocol>::Create(adapter, self->image, kChildFailures);
  if (!child) return child.status();
  efi::Dhcp4Protocol* dhcp = child->get();

  efi::Dhcp4ModeData mode{};
  Status status = dhcp->GetModeData(dhcp, &mode);
  if (!IsError(status) && mode.state == Dhcp4State::Bound) {
    Log("Cable_Init DHCP already complete!");
  } else if (status = RunDhcp(dhcp); IsError(status)) {
    return status;
  }

  mode = {};
  if (status = dhcp->GetModeData(dhcp, &mode); IsError(status)) return status;
  if (mode.state != Dhcp4State::Bound) return Log("Cable_Init the lease was not bound"), Status::NoMapping;
  auto* route = static_cast<NetRouteEntry*>(AllocatePool(sizeof(NetRouteEntry)));
  if (!route) return Status::OutOfResources;
  route->gateway = mode.router_address;
  *link = {
      .station = mode.client_address, .subnet_mask = mode.subnet_mask, .route_count = 1, .routes = route};
  Log("Cable_Init start success:");
  for (const efi::Ipv4Address& address : {mode.client_address, mode.subnet_mask, mode.router_address})
    LogAddress(address);
  return Status::Success;
}

Status Stop(NetCableProtocol*) { return Status::Success; }

}  // namespace

Result<NetLinkConfig> FixedLink(const efi::Ipv4Address& station, const efi::Ipv4Address& subnet_mask,
                                const efi::Ipv4Address& gateway) {
  auto* route = static_cast<NetRouteEntry*>(AllocatePool(sizeof(NetRouteEntry)));
  if (!route) return Status::OutOfResources;
  route->gateway = gateway;
  return NetLinkConfig{.station = station, .subnet_mask = subnet_mask, .route_count = 1, .routes = route};
}

NetCableProtocol& CableProtocol() {
  static NetCableProtocol protocol{nullptr, DeviceHandle, Start, Stop};
  return protocol;
}

}  // namespace foyer
