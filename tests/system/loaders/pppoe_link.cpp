// Brings the update tool's PPPoE link up twice in one boot, then stays, and sends a UDP datagram over it
// through the platform's own IP4 from the session's /32 address, as the download does. Reports each step with
// `Log`.
#include <cstring>
#include "platform/uefi/protocols/ipv4.h"

#include "platform/protocols/vendor_var_cache.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "update/net/ppp/pppoe_protocol.h"

namespace {

using namespace foyer;

constexpr char kLogin[] = "foyer-user";
constexpr char kPassword[] = "pa55-w0rd-9";
constexpr int kAttempts = 2;
constexpr uint8_t kUdp = 17;
constexpr uint8_t kTimeToLive = 64;
constexpr uint8_t kServer[4] = {198, 51, 100, 53};
constexpr Duration kAnswerTime = Seconds(5);
constexpr Duration kPollPause = Milliseconds(10);

// Only what this program uses of IP4.
struct Ip4Config {
  uint8_t default_protocol;
  bool accept_any, accept_icmp, accept_broadcast, accept_promiscuous, use_default;
  uint8_t station[4];
  uint8_t mask[4];
  uint8_t type_of_service, time_to_live;
  bool dont_fragment, raw;
  uint32_t receive_timeout, transmit_timeout;
};
static_assert(sizeof(Ip4Config) == 28);
struct Ip4Fragment {
  uint32_t length;
  void* buffer;
};
struct Ip4TransmitData {
  uint8_t destination[4];
  void* override_data;
  uint32_t options_length;
  void* options;
  uint32_t total_length;
  uint32_t fragment_count;
  Ip4Fragment fragments[1];
};
static_assert(sizeof(Ip4TransmitData) == 56);
struct Ip4ReceiveData {
  efi::Time time;
  efi::Event recycle;
  uint32_t header_length;
  void* header;
  uint32_t options_length;
  void* options;
  uint32_t data_length;
};
struct Ip4Token {
  efi::Event event;
  Status status;
  void* packet;
};
struct Ip4Protocol {
  void* GetModeData;
  Status (*Configure)(Ip4Protocol*, const Ip4Config*);
  void* Groups;
  void* Routes;
  Status (*Transmit)(Ip4Protocol*, Ip4Token*);
  Status (*Receive)(Ip4Protocol*, Ip4Token*);
  Status (*Cancel)(Ip4Protocol*, Ip4Token*);
  Status (*Poll)(Ip4Protocol*);
};

bool Await(Ip4Protocol* ip4, const Ip4Token& token) {
  for (uint64_t waited = 0; token.status == Status::NotReady; waited += kPollPause.ticks) {
    if (waited > kAnswerTime.ticks) return false;
    ip4->Poll(ip4);
    Stall(kPollPause);
  }
  return true;
}

void Exchange(efi::Handle adapter, const uint8_t (&local)[4]) {
  auto* binding =
      static_cast<efi::ServiceBindingProtocol*>(HandleProtocol(adapter, efi::kIp4ServiceBindingGuid));
  efi::Handle child = nullptr;
  if (!binding || IsError(binding->CreateChild(binding, &child))) return Log("PPPoE probe: no IP4");
  auto* ip4 = static_cast<Ip4Protocol*>(HandleProtocol(child, efi::kIp4ProtocolGuid));
  Ip4Config config{};
  config.default_protocol = kUdp;
  std::memcpy(config.station, local, sizeof(local));
  std::memset(config.mask, 0xFF, sizeof(config.mask));
  config.time_to_live = kTimeToLive;
  Log("PPPoE probe: IP4 Configure %r", ip4->Configure(ip4, &config));

  static uint8_t datagram[] = {0xC0, 0x00, 0x00, 0x35, 0x00, 0x0D, 0x00, 0x00, 'h', 'e', 'l', 'l', 'o'};
  Ip4TransmitData data{{}, nullptr, 0, nullptr, sizeof(datagram), 1, {{sizeof(datagram), datagram}}};
  std::memcpy(data.destination, kServer, sizeof(kServer));
  auto sent = Event::Create();
  Ip4Token transmit{sent->get(), Status::NotReady, &data};
  Status status = ip4->Transmit(ip4, &transmit);
  if (!IsError(status)) status = Await(ip4, transmit) ? transmit.status : Status::Timeout;
  Log("PPPoE probe: IP4 sent %r", status);

  auto received = Event::Create();
  Ip4Token receive{received->get(), Status::NotReady, nullptr};
  status = ip4->Receive(ip4, &receive);
  if (!IsError(status)) status = Await(ip4, receive) ? receive.status : Status::Timeout;
  if (const auto* answer = static_cast<Ip4ReceiveData*>(receive.packet); !IsError(status) && answer) {
    Log("PPPoE probe: IP4 received %d bytes", answer->data_length);
    gBS->SignalEvent(answer->recycle);
  } else {
    Log("PPPoE probe: IP4 received nothing: %r", status);
    ip4->Cancel(ip4, &receive);
  }
  ip4->Configure(ip4, nullptr);
  binding->DestroyChild(binding, child);
}

Status Attempt(NetPppoeProtocol& pppoe, efi::Handle adapter, int attempt) {
  PppoeConfigData config{};
  std::memcpy(config.Login_Name, kLogin, sizeof(kLogin));
  std::memcpy(config.Login_Password, kPassword, sizeof(kPassword));
  PppoeService* service = nullptr;
  Status status = pppoe.PPPOEInit(&pppoe, adapter, &service, &config);
  Log("PPPoE probe: attempt %d: PPPOEInit %r", attempt, status);
  if (IsError(status)) return status;
  status = pppoe.Discovery(&pppoe, service);
  Log("PPPoE probe: attempt %d: Discovery %r", attempt, status);
  if (!IsError(status)) {
    uint8_t local[4] = {}, dns[4] = {};
    status = pppoe.Session(&pppoe, service, local, dns);
    Log("PPPoE probe: attempt %d: Session %r, %d.%d.%d.%d, DNS %d.%d.%d.%d", attempt, status, local[0],
        local[1], local[2], local[3], dns[0], dns[1], dns[2], dns[3]);
    if (!IsError(status)) Exchange(adapter, local);
  }
  Log("PPPoE probe: attempt %d: PPPOE_Stop %r", attempt, pppoe.PPPOE_Stop(&pppoe, service));
  return status;
}

}  // namespace

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  const ApplicationTpl low;
  // Setup would have installed this; the link only asks whether it is there.
  static VendorVarCacheProtocol setup{};
  InstallProtocol(setup);
  static NetPppoeProtocol pppoe = NewNetPppoeProtocol();
  pppoe.image = image;
  InstallProtocol(pppoe.handle, pppoe);

  size_t count = 0;
  efi::Handle* adapters = nullptr;
  if (const Status status = pppoe.DeviceHandle(&pppoe, &count, &adapters); IsError(status) || count == 0)
    return Log("PPPoE probe: no adapter"), Status::NotFound;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) Attempt(pppoe, adapters[0], attempt);
  gBS->FreePool(adapters);
  Log("PPPoE probe: done");
  // Stays, so that the boot manager does not start another run while the test reads this one.
  for (;;) Stall(Seconds(1));
}
