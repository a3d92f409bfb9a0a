#include "update/net/dns_resolver.h"

#include <memory>
#include <optional>

#include "build_settings.h"
#include "platform/uefi/protocols/udp4.h"
#include "post_boot/access/key_derivation.h"
#include "update/net/dns_message.h"
#include "update/net/endpoints.h"
#include "update/net/network_child.h"

namespace foyer {

struct DnsContext {
  NetStation station;
  efi::Ipv4Address resolver{};
  std::optional<NetworkChild<efi::Udp4Protocol>> child;
  efi::Udp4SessionData endpoints{};
  uint16_t transaction_id = 0;
};

namespace {

constexpr uint16_t kDnsPort = 53;
constexpr uint8_t kTimeToLive = 64;
constexpr Duration kPatience = Seconds(10);

constexpr ChildFailureLines kChildFailures = {
    "Locate Udp4 Binding Protocol Fail: %r",
    "Create Udp Instance Fail: %r",
    "Open Udp Protocol Fail Status = %r",
};

// The module keeps one context; a new one ends the last one's child.
std::unique_ptr<DnsContext> gContext;

Status DeviceHandle(NetDnsProtocol*, size_t* count, efi::Handle** adapters) {
  return LocateServiceHandles(efi::Udp4Protocol::kServiceBindingGuid, count, adapters,
                              "DNS : Locate Handle Buffer = %r");
}

Status Init(NetDnsProtocol* self, DnsContext** context, const efi::Ipv4Address* subnet_mask) {
  if (!self || !context || !subnet_mask) return Status::InvalidParameter;
  gContext = std::make_unique<DnsContext>(DnsContext{
      .station = {self->image, self->handle, gNetEndpoints.station, *subnet_mask},
      .resolver = gNetEndpoints.resolver,
  });
  *context = gContext.get();
  return Status::Success;
}

Status Connect(NetDnsProtocol*, efi::Handle adapter, const NetLinkConfig* link, DnsContext* context) {
  if (!adapter) return Status::Aborted;
  if (!context) return Status::InvalidParameter;
  context->child.reset();
  auto child = NetworkChild<efi::Udp4Protocol>::Create(adapter, context->station.image, kChildFailures);
  if (!child) return child.status();
  efi::Udp4Protocol* udp = child->get();
  context->child.emplace(std::move(*child));

  const efi::Udp4ConfigData config = {
      .accept_broadcast = true,
      .allow_duplicate_port = true,
      .time_to_live = kTimeToLive,
      .station_address = context->station.address,
      .subnet_mask = context->station.subnet_mask,
      .remote_address = context->resolver,
      .remote_port = kDnsPort,
  };
  if (const Status status = udp->Configure(udp, &config); IsError(status))
    return Log("UDP Configure Fail: %r", status), status;
  if (link)
    if (const Status status = AddRoutes(udp, *link, "Udp Add Route Fail, Status = %r"); IsError(status))
      return status;
  efi::Udp4ConfigData chosen{};
  if (const Status status = udp->GetModeData(udp, &chosen, nullptr, nullptr, nullptr); IsError(status))
    return status;
  context->endpoints = {.source_address = context->station.address,
                        .source_port = chosen.station_port,
                        .destination_address = context->resolver,
                        .destination_port = kDnsPort};
  return Status::Success;
}

// Ends a token that is still pending, so that the driver keeps no pointer to it.
void Abandon(efi::Udp4Protocol* udp, efi::Udp4CompletionToken& token) {
  if (udp->Cancel(udp, &token) != Status::Success) udp->Configure(udp, nullptr);
}

Status Transmit(DnsContext& context, ByteSpan query) {
  efi::Udp4Protocol* udp = context.child->get();
  auto done = Event::Create();
  if (!done) return done.status();
  efi::Udp4TransmitData data{
      .session = &context.endpoints,
      .data_length = static_cast<uint32_t>(query.size()),
      .fragment_count = 1,
      .fragments = {{static_cast<uint32_t>(query.size()), const_cast<uint8_t*>(query.data())}}};
  efi::Udp4CompletionToken token{
      .event = done->get(), .status = Status::NotReady, .packet = {.transmit = &data}};
  if (const Status status = udp->Transmit(udp, &token); IsError(status)) return status;
  if (const Status status = WaitForCompletion(*done, kPatience, [udp] { udp->Poll(udp); }); IsError(status))
    return Abandon(udp, token), status;
  return token.status;
}

// The datagram, copied out of the driver's buffers.
Result<Bytes> Receive(DnsContext& context) {
  efi::Udp4Protocol* udp = context.child->get();
  auto done = Event::Create();
  if (!done) return done.status();
  efi::Udp4CompletionToken token{.event = done->get(), .status = Status::NotReady, .packet = {}};
  if (const Status status = udp->Receive(udp, &token); IsError(status))
    return Log("DNSReceive failed: %r", status), status;
  if (const Status status = WaitForCompletion(*done, kPatience, [udp] { udp->Poll(udp); }); IsError(status))
    return Abandon(udp, token), status;
  if (IsError(token.status)) return token.status;
  efi::Udp4ReceiveData* received = token.packet.receive;
  if (!received) return Status::ProtocolError;
  Bytes datagram;
  for (uint32_t i = 0; i < received->fragment_count; ++i) {
    const efi::Udp4FragmentData& fragment = (&received->fragments[0])[i];
    const auto* bytes = static_cast<const uint8_t*>(fragment.buffer);
    datagram.insert(datagram.end(), bytes, bytes + fragment.length);
  }
  gBS->SignalEvent(received->recycle);
  return datagram;
}

Status GetIpByName(NetDnsProtocol*, DnsContext* context, const char* host_name) {
  if (!context || !context->child || !host_name) return Status::InvalidParameter;
  context->transaction_id = static_cast<uint16_t>(GatherRandomBytes()[0] | GatherRandomBytes()[1] << 8);
  const auto query = BuildDnsQuery(context->transaction_id, host_name);
  if (!query) return Log("DNS: the host name cannot be asked for"), Status::InvalidParameter;
  if (const Status status = Transmit(*context, *query); IsError(status))
    return Log("DNSTransmit Fail: %r", status), status;
  const auto reply = Receive(*context);
  if (!reply) return Log("DNS Receive Fail: %r", reply.status()), reply.status();

  const auto answer = ParseDnsAnswer(*reply, *query);
  if (const auto* fault = std::get_if<DnsFault>(&answer)) {
    Log(DescribeDnsFault(*fault));
    return *fault == DnsFault::NoAddress ? Status::NotFound : Status::ProtocolError;
  }
  const efi::Ipv4Address& server = std::get<efi::Ipv4Address>(answer);
  gNetEndpoints.server = server;
  Log("RemoteIP = %d.%d.%d.%d", server.bytes[0], server.bytes[1], server.bytes[2], server.bytes[3]);
  return Status::Success;
}

Status GetIndexIpByName(NetDnsProtocol* self, DnsContext* context) {
  return GetIpByName(self, context, settings::kIndexServer);
}

}  // namespace

NetDnsProtocol& DnsProtocol() {
  static NetDnsProtocol protocol{nullptr, nullptr,     DeviceHandle,    Init,
                                 Connect, GetIpByName, GetIndexIpByName};
  return protocol;
}

}  // namespace foyer
