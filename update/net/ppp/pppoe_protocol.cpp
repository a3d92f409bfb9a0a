#include "update/net/ppp/pppoe_protocol.h"
#include "platform/uefi/protocols/ipv4.h"

#include <cstring>

#include "platform/hardware/hardware.h"
#include "platform/protocols/vendor_var_cache.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "update/net/ppp/pppoe_link.h"

namespace foyer {
namespace pppoe {

namespace {

constexpr Duration kRetransmitPeriod = Milliseconds(500);
// Each wait of a link ends after this, whatever the peer does; the discovery's retries, and the ten
// Configure-Requests of link control or IPCP, fit within it.
constexpr Duration kWaitLimit = Seconds(40);
constexpr uint16_t kDelayPort = 0xEB;
constexpr int kDelayReads = 10;
constexpr size_t kEthernetAddressSize = sizeof(MacAddress);

efi::ManagedNetworkConfigData ConfigFor(uint16_t ether_type) {
  efi::ManagedNetworkConfigData config{};
  config.protocol_type_filter = ether_type;
  config.unicast_receive = true;
  config.broadcast_receive = true;
  config.flush_queues_on_reset = true;
  return config;
}

// A frame on its way out; it frees itself when MNP is done with it.
struct PendingTransmit {
  Bytes frame;
  efi::ManagedNetworkTransmitData data{};
  efi::ManagedNetworkToken token{};
  Event done;
};

}  // namespace

// The link with the adapter under it.
class MnpLink final : public LinkIo {
 public:
  MnpLink(PppoeService& service, const efi::SimpleNetworkMode& mode, PppoeConfigData& config)
      : service_(service),
        media_header_size_(mode.media_header_size),
        link_(*this, StationOf(mode), config) {}

  PppoeLink& link() { return link_; }

  // The operating system inherits this memory, and with it any password still in it.
  Status ForgetAccountOnExit() {
    auto exit = Event::OnGroup(efi::kExitBootServicesGroup, [this] { link_.ForgetAccount(); });
    if (!exit) return exit.status();
    exit_ = *std::move(exit);
    return Status::Success;
  }

  Status StartTimer() {
    auto timer = Event::Every(kRetransmitPeriod, [this] { link_.OnTimer(); });
    if (!timer) return timer.status();
    timer_ = *std::move(timer);
    return Status::Success;
  }

  Status ArmReceive() {
    if (receive_) return Log("EFI ALREADY STARTED\n"), Status::AlreadyStarted;
    auto event = Event::Create([this] { OnReceived(); });
    if (!event) return event.status();
    receive_ = *std::move(event);
    token_ = {};
    token_.event = receive_.get();
    token_.status = Status::NotReady;
    if (const Status status = service_.mnp->Receive(service_.mnp, &token_); IsError(status)) {
      receive_.Close();
      return status;
    }
    return Status::Success;
  }

  void StopReceiving() {
    if (receive_) service_.mnp->Cancel(service_.mnp, &token_);
    receive_.Close();
    timer_.Close();
  }

  // Runs a call of the caller's at the callback priority, with the waits dropping to the caller's own.
  template <typename Call>
  Status Locked(Call call) {
    caller_tpl_ = CurrentTpl();
    const RaisedTpl raised(efi::Tpl::Callback);
    return call();
  }

  Status Send(Bytes frame) override {
    if (frame.size() < media_header_size_) return Status::InvalidParameter;
    auto* pending = new PendingTransmit{std::move(frame)};
    pending->data.header_length = static_cast<uint16_t>(media_header_size_);
    pending->data.data_length = static_cast<uint32_t>(pending->frame.size() - media_header_size_);
    pending->data.fragment_count = 1;
    pending->data.fragments[0] = {static_cast<uint32_t>(pending->frame.size()), pending->frame.data()};
    auto done = Event::Create([pending] { delete pending; });
    if (!done) {
      Log("Create Event Fail\n");
      delete pending;
      return done.status();
    }
    pending->done = *std::move(done);
    pending->token.event = pending->done.get();
    pending->token.packet.transmit = &pending->data;
    if (const Status status = service_.mnp->Transmit(service_.mnp, &pending->token); IsError(status)) {
      Log("Mnp Transmit Fail\n");
      delete pending;
      return status;
    }
    return Status::Success;
  }

  Status Receive(uint16_t ether_type) override {
    const efi::ManagedNetworkConfigData config = ConfigFor(ether_type);
    return service_.mnp->Configure(service_.mnp, &config);
  }

  bool WaitFor(const std::function<bool()>& done) override {
    auto deadline = Event::After(kWaitLimit);
    if (!deadline) return false;
    for (;;) {
      if (done()) return true;
      if (deadline->Check()) return false;
      const bool lower = caller_tpl_ < efi::Tpl::Callback;
      if (lower) gBS->RestoreTpl(caller_tpl_);
      for (int read = 0; read < kDelayReads; ++read) hw::In8(kDelayPort);
      service_.mnp->Poll(service_.mnp);
      if (lower) gBS->RaiseTpl(efi::Tpl::Callback);
    }
  }

 private:
  static MacAddress StationOf(const efi::SimpleNetworkMode& mode) {
    MacAddress station{};
    std::copy_n(mode.current_address.bytes, station.size(), station.begin());
    return station;
  }

  void OnReceived() {
    const efi::ManagedNetworkReceiveData* data = token_.packet.receive;
    if (IsError(token_.status) || !data) {
      Log("Mnp error, Status=%r.\n", token_.status);
      receive_.Close();
      return;
    }
    const uint16_t type = data->protocol_type;
    if ((type == kDiscoveryType || type == kSessionType) && data->address_length == kEthernetAddressSize) {
      // The frame as it stood on the wire: the addresses, the type, then what follows the media header.
      Bytes frame;
      frame.reserve(kHeaderSize + data->data_length);
      const auto* destination = static_cast<const uint8_t*>(data->destination_address);
      const auto* source = static_cast<const uint8_t*>(data->source_address);
      const auto* packet = static_cast<const uint8_t*>(data->packet_data);
      frame.insert(frame.end(), destination, destination + kEthernetAddressSize);
      frame.insert(frame.end(), source, source + kEthernetAddressSize);
      frame.push_back(static_cast<uint8_t>(type >> 8));
      frame.push_back(static_cast<uint8_t>(type));
      frame.insert(frame.end(), packet, packet + data->data_length);
      gBS->SignalEvent(data->recycle);
      Log("PPPOE frame received: type 0x%x, %d bytes\n", type, frame.size());
      link_.OnFrame(type, frame);
    } else {
      gBS->SignalEvent(data->recycle);
    }
    if (!receive_) return;
    token_.status = Status::NotReady;
    if (const Status status = service_.mnp->Receive(service_.mnp, &token_); IsError(status)) {
      Log("Mnp error, Status=%r.\n", status);
      receive_.Close();
    }
  }

  PppoeService& service_;
  size_t media_header_size_;
  PppoeLink link_;
  Event timer_;
  Event receive_;
  Event exit_;
  efi::ManagedNetworkToken token_{};
  efi::Tpl caller_tpl_ = efi::Tpl::Application;
};

namespace {

// Installed once, and filled in for each link that comes up.
Status PublishPppoeData(const VornPppoeData& contents) {
  auto* record = LocateProtocol<VornPppoeData>();
  if (!record) {
    record = static_cast<VornPppoeData*>(AllocatePool(sizeof(VornPppoeData)));
    if (!record) return Log("EFI OUT OF RESOURCES\n"), Status::OutOfResources;
    efi::Handle image = gImageHandle;
    const Status status = InstallProtocol(image, *record);
    Log("VornPppoeData InstallProtocolInterface Status=%r\n", status);
    if (IsError(status)) return FreePool(record), status;
  }
  *record = contents;
  const auto& client = record->ClientAddress;
  const auto& server = record->ServerAddress;
  Log("IpConfigPtr->ClientAddress = %X %X %X %X %X %X\n", client[0], client[1], client[2], client[3],
      client[4], client[5]);
  Log("IpConfigPtr->ServerAddress = %X %X %X %X %X %X\n", server[0], server[1], server[2], server[3],
      server[4], server[5]);
  return Status::Success;
}

// Opens a service's child on the adapter, by driver, for the link's image.
template <typename Interface>
Status OpenChild(efi::Handle adapter, const Guid& binding_guid, const Guid& protocol_guid, efi::Handle agent,
                 efi::ServiceBindingProtocol*& binding, efi::Handle& child, Interface*& interface,
                 std::string_view what) {
  binding = static_cast<efi::ServiceBindingProtocol*>(HandleProtocol(adapter, binding_guid));
  if (!binding) {
    const char* text = what == "Mnp" ? "Locate Mnp Service Binding Fail = %r\n"
                                     : "Locate Ip Service Binding Protocol Fail= %r\n";
    return Log(text, Status::Unsupported), Status::Unsupported;
  }
  if (const Status status = binding->CreateChild(binding, &child); IsError(status)) {
    Log(what == "Mnp" ? "Create Mnp Child Fail= %r\n" : "Create Ip Child Handle Fail = %r\n", status);
    return status;
  }
  void* opened = nullptr;
  const Status status =
      gBS->OpenProtocol(child, &protocol_guid, &opened, agent, child, efi::OpenAttribute::ByDriver);
  if (IsError(status)) {
    Log(what == "Mnp" ? "Open Mnp Protocol Fail= %r\n" : "Open Ip Protocol Fail= %r\n", status);
    return status;
  }
  interface = static_cast<Interface*>(opened);
  return Status::Success;
}

Status DeviceHandle(NetPppoeProtocol*, size_t* count, efi::Handle** handles) {
  const Status status =
      gBS->LocateHandleBuffer(efi::LocateSearchType::ByProtocol,
                              &efi::ManagedNetworkProtocol::kServiceBinding, nullptr, count, handles);
  if (IsError(status)) Log("Error: Locate Handle Buffer = %r\n", status);
  return status;
}

// The children that a link opened, to be given back when it cannot be built.
struct Children {
  efi::Handle mnp = nullptr;
  efi::Handle ip4 = nullptr;
};

void Release(efi::Handle agent, PppoeService& service, const Children& children) {
  delete service.link;
  if (service.mnp) gBS->CloseProtocol(children.mnp, &efi::ManagedNetworkProtocol::kGuid, agent, children.mnp);
  if (service.ip4) gBS->CloseProtocol(children.ip4, &efi::kIp4ProtocolGuid, agent, children.ip4);
  if (children.mnp) service.mnp_service_binding->DestroyChild(service.mnp_service_binding, children.mnp);
  if (children.ip4) service.ip4_service_binding->DestroyChild(service.ip4_service_binding, children.ip4);
  FreePool(&service);
}

Status OpenAdapter(NetPppoeProtocol* self, efi::Handle adapter, PppoeService& service,
                   PppoeConfigData& config, Children& children) {
  efi::Handle& mnp_child = children.mnp;
  efi::Handle& ip4_child = children.ip4;
  Status status =
      OpenChild(adapter, efi::ManagedNetworkProtocol::kServiceBinding, efi::ManagedNetworkProtocol::kGuid,
                self->image, service.mnp_service_binding, mnp_child, service.mnp, "Mnp");
  if (IsError(status)) return status;
  // The firmware's IP stack sends over the session; this child keeps it bound to the adapter meanwhile.
  status = OpenChild(adapter, efi::kIp4ServiceBindingGuid, efi::kIp4ProtocolGuid, self->image,
                     service.ip4_service_binding, ip4_child, service.ip4, "Ip");
  if (IsError(status)) return status;

  const efi::ManagedNetworkConfigData discovery = ConfigFor(kDiscoveryType);
  if (status = service.mnp->Configure(service.mnp, &discovery); IsError(status))
    return Log("Include Mnp Configuration Table Fail = %r\n", status), status;
  efi::SimpleNetworkMode mode{};
  if (status = service.mnp->GetModeData(service.mnp, nullptr, &mode); IsError(status))
    return Log("Get Underlayer Mode(SnpMode) Fail = %r\n", status), status;
  if (mode.media_header_size != kHeaderSize - 6 || mode.address_size != kEthernetAddressSize)
    return Log("PPPOE needs an Ethernet adapter\n"), Status::Unsupported;

  if (!LocateProtocol<VendorVarCacheProtocol>()) return Status::NotFound;

  service.link = new MnpLink(service, mode, config);
  if (status = service.link->ForgetAccountOnExit(); IsError(status)) return status;
  Log("Init Event Start\n");
  if (status = service.link->StartTimer(); IsError(status)) {
    Log("CreateEvent() = %r\n", status);
    Log("Init create Callback event = %r\n", status);
    return status;
  }
  Log("PPPOE Environment Success\n");
  return Status::Success;
}

Status PPPOEInit(NetPppoeProtocol* self, efi::Handle adapter, PppoeService** service,
                 PppoeConfigData* config) {
  Log("PPPOE Start\n");
  if (!adapter) return Status::Aborted;
  if (!service || !config) return Status::InvalidParameter;
  Log("PPPOE Environment Init\n");
  auto* created = static_cast<PppoeService*>(AllocatePool(sizeof(PppoeService)));
  if (!created) return Log("EFI OUT OF RESOURCES\n"), Status::OutOfResources;
  Children children;
  const Status status = OpenAdapter(self, adapter, *created, *config, children);
  if (IsError(status)) {
    Log("PPPOE Environment Init Fail = %r\n", status);
    // Nothing is left half open for a second attempt to trip over.
    Release(self->image, *created, children);
    *service = nullptr;
    return status;
  }
  *service = created;
  return status;
}

Status Discovery(NetPppoeProtocol*, PppoeService* service) {
  if (!service || !service->link) return Status::InvalidParameter;
  MnpLink& mnp = *service->link;
  return mnp.Locked([&] {
    // Armed before the first PADI, so that no answer can come before there is somewhere to put it.
    const Status armed = mnp.ArmReceive();
    const Status status = mnp.link().Discover();
    return IsError(status) ? status : armed;
  });
}

Status Session(NetPppoeProtocol*, PppoeService* service, uint8_t* local_address, uint8_t* dns_server) {
  if (!service || !service->link || !local_address || !dns_server) return Status::InvalidParameter;
  MnpLink& mnp = *service->link;
  return mnp.Locked([&] {
    ppp::Ipv4 local{}, dns{};
    if (const Status status = mnp.link().StartSession(local, dns); IsError(status)) return status;
    std::copy(local.begin(), local.end(), local_address);
    std::copy(dns.begin(), dns.end(), dns_server);
    const Status status = PublishPppoeData(mnp.link().Record());
    if (IsError(status)) Log("Init_MnpConfig = %r\n", status);
    return status;
  });
}

Status PPPOE_Stop(NetPppoeProtocol*, PppoeService* service) {
  if (!service || !service->link) return Status::InvalidParameter;
  MnpLink& mnp = *service->link;
  return mnp.Locked([&] {
    Log("PPPOE_Stop start\n");
    if (auto* record = LocateProtocol<VornPppoeData>()) record->enabled = 0;
    // The session is closed while its frames are still heard, so that the Terminate-Ack arrives.
    mnp.link().Terminate();
    if (const Status status = mnp.Receive(kDiscoveryType); IsError(status))
      return Log("Change Discovery Mode = %r\n", status), status;
    mnp.link().Stop();
    mnp.StopReceiving();
    return Status::Success;
  });
}

}  // namespace
}  // namespace pppoe

NetPppoeProtocol NewNetPppoeProtocol() {
  return {nullptr,          nullptr,        pppoe::DeviceHandle, pppoe::PPPOEInit,
          pppoe::Discovery, pppoe::Session, pppoe::PPPOE_Stop};
}

}  // namespace foyer
