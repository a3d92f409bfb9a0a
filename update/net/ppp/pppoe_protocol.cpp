#include "update/net/ppp/pppoe_protocol.h"
#include "platform/uefi/protocols/ipv4.h"

#include "platform/hardware/hardware.h"
#include "platform/protocols/vendor_var_cache.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "update/net/network_child.h"
#include "update/net/ppp/pppoe_link.h"
#include "update/net/ppp/transmit_queue.h"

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

}  // namespace

// The link with the adapter under it: the adapter's two children, the frames in flight, and the
// notifications that drive the link. It holds the caller's `PppoeService`, and lives for the rest of the boot
// once handed out.
class MnpLink final : public LinkIo {
 public:
  using MnpChild = NetworkChild<efi::ManagedNetworkProtocol>;
  using Ip4Child = NetworkChild<efi::Ip4Protocol>;

  MnpLink(MnpChild mnp, Ip4Child ip4, const efi::SimpleNetworkMode& mode, PppoeConfigData& config)
      : mnp_(std::move(mnp)),
        ip4_(std::move(ip4)),
        service_{mnp_.binding(), mnp_.get(), ip4_.binding(), ip4_.get(), this},
        transmits_(*mnp_.get(), mode.media_header_size),
        link_(*this, StationOf(mode), config) {}
  ~MnpLink() override { StopReceiving(); }

  PppoeService& service() { return service_; }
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
    if (const Status status = mnp().Receive(&mnp(), &token_); IsError(status)) {
      receive_.Close();
      return status;
    }
    return Status::Success;
  }

  void StopReceiving() {
    if (receive_) mnp().Cancel(&mnp(), &token_);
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

  Status Send(Bytes frame) override { return transmits_.Send(std::move(frame)); }

  Status Receive(uint16_t ether_type) override {
    const efi::ManagedNetworkConfigData config = ConfigFor(ether_type);
    return mnp().Configure(&mnp(), &config);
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
      mnp().Poll(&mnp());
      if (lower) gBS->RaiseTpl(efi::Tpl::Callback);
    }
  }

 private:
  static MacAddress StationOf(const efi::SimpleNetworkMode& mode) {
    MacAddress station{};
    std::copy_n(mode.current_address.bytes, station.size(), station.begin());
    return station;
  }

  efi::ManagedNetworkProtocol& mnp() const { return *mnp_.get(); }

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
      Log("PPPoE: frame of type 0x%x received, %d bytes\n", type, frame.size());
      link_.OnFrame(type, frame);
    } else {
      gBS->SignalEvent(data->recycle);
    }
    if (!receive_) return;
    token_.status = Status::NotReady;
    if (const Status status = mnp().Receive(&mnp(), &token_); IsError(status)) {
      Log("Mnp error, Status=%r.\n", status);
      receive_.Close();
    }
  }

  // Ended from the bottom up: the notifications stop, the frames in flight are taken back from MNP, and the
  // children close last.
  MnpChild mnp_;
  Ip4Child ip4_;
  PppoeService service_;
  TransmitQueue transmits_;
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
    PoolPtr<VornPppoeData> made(static_cast<VornPppoeData*>(AllocatePool(sizeof(VornPppoeData))));
    if (!made) return Log("EFI OUT OF RESOURCES\n"), Status::OutOfResources;
    efi::Handle image = gImageHandle;
    const Status status = InstallProtocol(image, *made.get());
    Log("VornPppoeData InstallProtocolInterface Status=%r\n", status);
    if (IsError(status)) return status;
    // Installed, it belongs to the image handle for the rest of the boot.
    record = made.release();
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

Status DeviceHandle(NetPppoeProtocol*, size_t* count, efi::Handle** handles) {
  return LocateServiceHandles(efi::ManagedNetworkProtocol::kServiceBindingGuid, count, handles,
                              "Error: Locate Handle Buffer = %r\n");
}

constexpr ChildFailureLines kMnpFailures = {
    .no_binding = "Locate Mnp Service Binding Fail = %r\n",
    .not_created = "Create Mnp Child Fail= %r\n",
    .not_opened = "Open Mnp Protocol Fail= %r\n",
};
constexpr ChildFailureLines kIp4Failures = {
    .no_binding = "Locate Ip Service Binding Protocol Fail= %r\n",
    .not_created = "Create Ip Child Handle Fail = %r\n",
    .not_opened = "Open Ip Protocol Fail= %r\n",
};

// Opens the adapter's children for the link, by driver, for the interface's image. Whatever a failure leaves
// built is closed again, so that a second attempt finds the adapter as it was.
Result<std::unique_ptr<MnpLink>> OpenLink(efi::Handle agent, efi::Handle adapter, PppoeConfigData& config) {
  auto mnp = MnpLink::MnpChild::Create(adapter, agent, kMnpFailures);
  if (!mnp) return mnp.status();
  // The firmware's IP stack sends over the session; this child keeps it bound to the adapter meanwhile.
  auto ip4 = MnpLink::Ip4Child::Create(adapter, agent, kIp4Failures);
  if (!ip4) return ip4.status();

  efi::ManagedNetworkProtocol* protocol = mnp->get();
  const efi::ManagedNetworkConfigData discovery = ConfigFor(kDiscoveryType);
  if (const Status status = protocol->Configure(protocol, &discovery); IsError(status))
    return Log("Include Mnp Configuration Table Fail = %r\n", status), status;
  efi::SimpleNetworkMode mode{};
  if (const Status status = protocol->GetModeData(protocol, nullptr, &mode); IsError(status))
    return Log("Get Underlayer Mode(SnpMode) Fail = %r\n", status), status;
  if (mode.media_header_size != kHeaderSize - 6 || mode.address_size != kEthernetAddressSize)
    return Log("PPPoE: the adapter is not Ethernet\n"), Status::Unsupported;

  if (!LocateProtocol<VendorVarCacheProtocol>()) return Status::NotFound;

  auto link = std::make_unique<MnpLink>(*std::move(mnp), *std::move(ip4), mode, config);
  if (const Status status = link->ForgetAccountOnExit(); IsError(status)) return status;
  Log("Init Event Start\n");
  if (const Status status = link->StartTimer(); IsError(status)) {
    Log("CreateEvent() = %r\n", status);
    Log("Init create Callback event = %r\n", status);
    return status;
  }
  Log("PPPOE Environment Success\n");
  return link;
}

Status PPPOEInit(NetPppoeProtocol* self, efi::Handle adapter, PppoeService** service,
                 PppoeConfigData* config) {
  Log("PPPOE Start\n");
  if (!adapter) return Status::Aborted;
  if (!service || !config) return Status::InvalidParameter;
  Log("PPPOE Environment Init\n");
  *service = nullptr;
  auto link = OpenLink(self->image, adapter, *config);
  if (!link) {
    Log("PPPOE Environment Init Fail = %r\n", link.status());
    return link.status();
  }
  // The caller holds the link through its service for the rest of the boot, as the context of a firmware
  // interface: nothing frees it.
  *service = &(*link).release()->service();
  return Status::Success;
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
