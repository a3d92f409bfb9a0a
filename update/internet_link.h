// The internet update's road to the server, without its screens: the link by DHCP, PPPoE or fixed
// addresses, the name, the connection, the index and the download.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/protocols/net_cable.h"
#include "platform/protocols/net_dns.h"
#include "platform/protocols/net_download.h"
#include "platform/protocols/net_http.h"
#include "platform/protocols/net_pppoe.h"
#include "platform/uefi/pool.h"
#include "update/net/index_file.h"

namespace foyer {

enum class NetMode : uint8_t { None = 0, Dhcp = 1, Pppoe = 2, Fixed = 3 };

// What the status panel says, and whether the link is stopped first.
enum class NetStatusKind : uint8_t {
  ConnectionFailed = 0,  // The link did not come up; nothing to stop.
  LinkFailed = 1,
  IndexFailed = 2,
  DownloadFailed = 3,
  UpToDate = 4,
  // Causes that have a text of their own: the line refused the account, or the image arrived damaged.
  LoginRefused = 5,
  DownloadDamaged = 6,
};
bool StopsLink(NetStatusKind kind);
// The panel for a PPPoE session that did not come up, by the session's status.
NetStatusKind SessionFailureKind(Status status);
// The panel for a download that failed, by its status.
NetStatusKind DownloadFailureKind(Status status);

// The running firmware's version, as the index compares it.
uint64_t RunningVersion();
// The account and password boxes hold at most this many characters; what the link sends is cut to 40.
inline constexpr size_t kAccountCapacity = 255;
inline constexpr size_t kOctetCount = 16;

// One adapter list of an interface, in the pool.
struct AdapterList {
  PoolPtr<efi::Handle> handles;
  size_t count = 0;

  efi::Handle at(size_t index) const { return index < count ? handles.get()[index] : nullptr; }
};

// The state of the internet update for the whole setup run.
struct NetworkSettings {
  NetMode mode = NetMode::None;
  uint8_t adapter = 0;  // Which entry of each adapter list is used.
  bool connected = false;
  NetMode connected_mode = NetMode::None;
  std::string host;  // Of the update server.

  std::u16string account;
  std::u16string password;
  // Address, subnet mask, default gateway and primary DNS server, four octets each.
  std::array<uint16_t, kOctetCount> octets{};

  efi::Ipv4Address dns_server{};
  efi::Ipv4Address dns_station{};
  efi::Ipv4Address http_station{};
  efi::Ipv4Address subnet_mask{};
  efi::Ipv4Address pppoe_local{};
  efi::Ipv4Address pppoe_dns{};
  efi::Ipv4Address gateway{};
  // From the lease, or built for the fixed mode; its route is in the pool.
  NetLinkConfig link{};

  AdapterList cable_adapters, pppoe_adapters, dns_adapters, http_adapters;

  // The five interfaces as opened on their handle.
  efi::Handle handle = nullptr;
  NetCableProtocol* cable = nullptr;
  NetPppoeProtocol* pppoe = nullptr;
  NetDnsProtocol* dns = nullptr;
  NetHttpProtocol* http = nullptr;
  NetDownloadProtocol* download = nullptr;

  PppoeConfigData pppoe_config{};
  PppoeService* pppoe_service = nullptr;
  DnsContext* dns_context = nullptr;
  HttpSession* session = nullptr;

  std::u16string download_path;
  std::u16string latest_name;  // The file that the newest release downloads.
};

inline NetworkSettings gNetwork;

// Installs the five interfaces on one handle, made by the first call, and opens them there.
Status InstallNetProtocols(NetworkSettings& net);

// Brings the link up in `net.mode`, resolves the server and connects to it. On failure `shown` is the status
// panel to show, if any: a fixed-address name that does not resolve only returns, so that the caller can try
// the second adapter.
struct ConnectOutcome {
  Status status = Status::Success;
  std::optional<NetStatusKind> shown;
};
ConnectOutcome ConnectInternet(NetworkSettings& net);

// The fixed-address mode over the first adapter, and over the second when exactly two can be configured.
ConnectOutcome ConnectFixedAddresses(NetworkSettings& net);

// Ends the link for the status panel: the session, the adapter lists and the connected state.
void StopLink(NetworkSettings& net);

// What the server's index offers.
struct IndexOutcome {
  std::optional<NetStatusKind> shown;  // IndexFailed or UpToDate; none when a newer release is offered.
  IndexRelease newest;
};
// The index path of the board, in the server's folder chosen by `FTMActiveFlag`.
std::string IndexPath(bool first_server);
IndexOutcome CheckLatestRelease(NetworkSettings& net, bool first_server);

// The download path with forward slashes, in ASCII; none when it holds anything else.
std::optional<std::string> RequestPath(std::u16string_view download_path);

// The newest release, unzipped, checked and copied to the USB drives. The image stays the session's.
Result<ByteSpan> DownloadLatest(NetworkSettings& net);

// Turns the download's counts into the percentage that the progress box shows. A value only when it changed,
// so that the timer draws no more than it must.
class ProgressPercent {
 public:
  std::optional<uint32_t> Next(uint64_t content_length, uint64_t received);
  // The box opens at 0.
  void Reset() { shown_ = 0; }

 private:
  uint32_t shown_ = 0;
};

}  // namespace foyer
