#include "update/internet_link.h"

#include <algorithm>

#include "build_settings.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/firmware_version.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/ipv4.h"
#include "update/net/cable_link.h"
#include "update/net/dns_resolver.h"
#include "update/net/endpoints.h"
#include "update/net/http_client.h"
#include "update/net/http_response.h"
#include "update/net/ipv4_text.h"
#include "update/net/ppp/pppoe_protocol.h"

namespace foyer {
namespace {

constexpr char kIndexFolder[] = "/pub/VORN/mb/idx";
constexpr char kFirstServerFolder[] = "/Z1/private/";
constexpr char kSecondServerFolder[] = "/Z2/";
constexpr char kIndexExtension[] = ".idx";
constexpr efi::Ipv4Address kHostMask{{255, 255, 255, 255}};
// A resolver that stays silent is asked twice more, then the public one in its place.
constexpr int kResolveRetries = 2;
// The adapter rule: a second adapter is tried only when there are exactly two.
constexpr size_t kTwoAdapters = 2;
constexpr size_t kOctetsPerAddress = 4;
constexpr uint32_t kFullPercent = 100;

enum class OctetRow : uint8_t { Address = 0, SubnetMask = 1, Gateway = 2, DnsServer = 3 };

NetPppoeProtocol& PppoeTable() {
  static NetPppoeProtocol table = NewNetPppoeProtocol();
  return table;
}

ConnectOutcome Failed(Status status, NetStatusKind shown) {
  return {IsError(status) ? status : Status::Aborted, shown};
}

efi::Ipv4Address PublicResolver() {
  return ParseDottedQuad(settings::kResolver).value_or(efi::Ipv4Address{});
}

// The address of one row of the fixed-address panel, through the HTTP interface's parser.
efi::Ipv4Address RowAddress(const NetworkSettings& net, OctetRow row) {
  const size_t first = static_cast<size_t>(row) * kOctetsPerAddress;
  const std::u16string text = Format(u"%d.%d.%d.%d", net.octets[first], net.octets[first + 1],
                                     net.octets[first + 2], net.octets[first + 3]);
  efi::Ipv4Address address{};
  net.http->StrToIpv4Address(text.c_str(), &address);
  return address;
}

void ForgetLink(NetworkSettings& net) {
  FreePool(net.link.routes);
  net.link = {};
}

template <typename Protocol>
Status ListAdapters(Protocol* protocol, AdapterList& list) {
  list = {};
  return protocol->DeviceHandle(protocol, &list.count, list.handles.out());
}

Status ConnectByDhcp(NetworkSettings& net) {
  NetCableProtocol* cable = net.cable;
  if (const Status status = ListAdapters(cable, net.cable_adapters); IsError(status)) return status;
  ForgetLink(net);
  net.adapter = 0;
  Status status = cable->Start(cable, net.cable_adapters.at(0), &net.link);
  if (IsError(status) && net.cable_adapters.count == kTwoAdapters) {
    net.adapter = 1;
    status = cable->Start(cable, net.cable_adapters.at(1), &net.link);
  }
  return status;
}

// The account as the link sends it: the low byte of each character, and no more than its field holds.
void CopyAccountField(std::u16string_view text, char (&field)[kPppoeTextField]) {
  const size_t length = std::min(text.size(), kPppoeTextField - 1);
  for (size_t i = 0; i < length; ++i) field[i] = static_cast<char>(text[i] & 0xFF);
  field[length] = '\0';
}

Status InitPppoe(NetworkSettings& net, uint8_t adapter) {
  net.adapter = adapter;
  net.pppoe_config = {};
  CopyAccountField(net.account, net.pppoe_config.Login_Name);
  CopyAccountField(net.password, net.pppoe_config.Login_Password);
  net.pppoe_service = nullptr;
  return net.pppoe->PPPOEInit(net.pppoe, net.pppoe_adapters.at(adapter), &net.pppoe_service,
                              &net.pppoe_config);
}

// A link that did not come up stops receiving, so that the next attempt starts clean.
ConnectOutcome AbandonPppoe(NetworkSettings& net, Status status, NetStatusKind shown) {
  if (net.pppoe_service) net.pppoe->PPPOE_Stop(net.pppoe, net.pppoe_service);
  return Failed(status, shown);
}

Status PppoeSession(NetworkSettings& net) {
  return net.pppoe->Session(net.pppoe, net.pppoe_service, net.pppoe_local.bytes, net.pppoe_dns.bytes);
}

// Discovery and the session over the second adapter, after the first one failed at either.
ConnectOutcome PppoeOnSecondAdapter(NetworkSettings& net) {
  if (net.adapter == 0) {
    net.pppoe->PPPOE_Stop(net.pppoe, net.pppoe_service);
    if (const Status status = InitPppoe(net, 1); IsError(status))
      return Failed(status, NetStatusKind::ConnectionFailed);
  }
  if (const Status status = net.pppoe->Discovery(net.pppoe, net.pppoe_service); IsError(status)) {
    if (net.pppoe_service && net.pppoe_service->mnp)
      net.pppoe_service->mnp->Configure(net.pppoe_service->mnp, nullptr);
    return AbandonPppoe(net, status, NetStatusKind::LinkFailed);
  }
  if (const Status status = PppoeSession(net); IsError(status))
    return AbandonPppoe(net, status, SessionFailureKind(status));
  return {};
}

ConnectOutcome ConnectByPppoe(NetworkSettings& net) {
  NetPppoeProtocol* pppoe = net.pppoe;
  if (const Status status = ListAdapters(pppoe, net.pppoe_adapters); IsError(status))
    return Failed(status, NetStatusKind::ConnectionFailed);
  const bool two = net.pppoe_adapters.count == kTwoAdapters;
  Status status = InitPppoe(net, 0);
  if (IsError(status) && two) status = InitPppoe(net, 1);
  if (IsError(status)) return Failed(status, NetStatusKind::ConnectionFailed);
  if (status = pppoe->Discovery(pppoe, net.pppoe_service); IsError(status))
    return two ? PppoeOnSecondAdapter(net) : AbandonPppoe(net, status, NetStatusKind::ConnectionFailed);
  if (status = PppoeSession(net); IsError(status)) {
    Log("Internet: the PPPoE session did not come up: %r", status);
    return two ? PppoeOnSecondAdapter(net) : AbandonPppoe(net, status, SessionFailureKind(status));
  }
  return {};
}

Status TakeFixedAddresses(NetworkSettings& net) {
  const efi::Ipv4Address station = RowAddress(net, OctetRow::Address);
  const efi::Ipv4Address mask = RowAddress(net, OctetRow::SubnetMask);
  net.gateway = RowAddress(net, OctetRow::Gateway);
  net.dns_server = RowAddress(net, OctetRow::DnsServer);
  ForgetLink(net);
  auto link = FixedLink(station, mask, net.gateway);
  if (!link) return link.status();
  net.link = *link;
  return Status::Success;
}

const NetLinkConfig* LinkOf(const NetworkSettings& net) {
  return net.mode == NetMode::Pppoe ? nullptr : &net.link;
}

ConnectOutcome Resolve(NetworkSettings& net) {
  NetDnsProtocol* dns = net.dns;
  if (const Status status = ListAdapters(dns, net.dns_adapters); IsError(status)) {
    gBS->CloseProtocol(net.handle, &NetDnsProtocol::kGuid, gImageHandle, net.handle);
    net.dns = nullptr;
    return Failed(status, NetStatusKind::LinkFailed);
  }
  const efi::Handle adapter = net.dns_adapters.at(net.adapter);
  switch (net.mode) {
    case NetMode::Pppoe:
      net.dns_server = net.pppoe_dns;
      net.dns_station = net.pppoe_local;
      net.subnet_mask = kHostMask;
      break;
    case NetMode::Fixed:
      net.dns_station = net.link.station;
      net.subnet_mask = net.link.subnet_mask;
      break;
    default:
      // What the lease names as a resolver is not asked.
      net.dns_server = PublicResolver();
      net.dns_station = net.link.station;
      net.subnet_mask = net.link.subnet_mask;
      break;
  }
  for (int retries = 0;; ++retries) {
    gNetEndpoints.resolver = net.dns_server;
    gNetEndpoints.station = net.dns_station;
    Status status = dns->Init(dns, &net.dns_context, &net.subnet_mask);
    if (IsError(status))
      return Log("Internet: DNSInit = %r", status), Failed(status, NetStatusKind::LinkFailed);
    status = dns->Connect(dns, adapter, LinkOf(net), net.dns_context);
    if (IsError(status))
      return Log("Internet: DNSConnect = %r", status), Failed(status, NetStatusKind::LinkFailed);
    status = dns->GetIpByName(dns, net.dns_context, net.host.c_str());
    if (!IsError(status)) return {};
    Log("Internet: DNS_GetIPbyName = %r", status);
    if (status == Status::Timeout && retries < kResolveRetries) {
      net.dns_server = PublicResolver();
      continue;
    }
    if (net.mode == NetMode::Fixed) return {status, std::nullopt};
    return Failed(status, NetStatusKind::LinkFailed);
  }
}

ConnectOutcome ConnectToServer(NetworkSettings& net) {
  NetHttpProtocol* http = net.http;
  if (const Status status = ListAdapters(http, net.http_adapters); IsError(status))
    return Failed(status, NetStatusKind::LinkFailed);
  const efi::Handle adapter = net.http_adapters.at(net.adapter);
  efi::Ipv4Address mask = net.link.subnet_mask;
  net.http_station = net.link.station;
  if (net.mode == NetMode::Pppoe) {
    net.http_station = net.pppoe_local;
    http->StrToIpv4Address(u"255.255.255.255", &mask);
  }
  Status status = http->Init(http, &net.session, &net.http_station, &mask);
  if (!IsError(status)) status = http->Connect(http, adapter, LinkOf(net), net.session);
  if (IsError(status))
    return Log("Internet: HTTP connect = %r", status), Failed(status, NetStatusKind::LinkFailed);
  return {status, std::nullopt};
}

}  // namespace

uint64_t RunningVersion() {
  constexpr uint64_t kDecimal = 10;
  uint64_t version = 0;
  for (const char digit : std::string_view(kFirmwareVersion)) version = version * kDecimal + (digit - '0');
  return version;
}

bool StopsLink(NetStatusKind kind) {
  return kind != NetStatusKind::ConnectionFailed && kind != NetStatusKind::UpToDate;
}

// The session answers Invalid Parameter when PAP or CHAP refused the account.
NetStatusKind SessionFailureKind(Status status) {
  return status == Status::InvalidParameter ? NetStatusKind::LoginRefused : NetStatusKind::LinkFailed;
}

// The archive came whole, and what it holds does not unpack or does not match its checksum.
NetStatusKind DownloadFailureKind(Status status) {
  return status == Status::CrcError || status == Status::CompromisedData ? NetStatusKind::DownloadDamaged
                                                                         : NetStatusKind::DownloadFailed;
}

Status InstallNetProtocols(NetworkSettings& net) {
  NetCableProtocol& cable = CableProtocol();
  NetPppoeProtocol& pppoe = PppoeTable();
  NetDnsProtocol& dns = DnsProtocol();
  NetHttpProtocol& http = HttpProtocol();
  NetDownloadProtocol& download = DownloadProtocol();
  if (!net.handle) {
    for (const auto& [guid, table] : {std::pair<const Guid*, void*>{&NetDnsProtocol::kGuid, &dns},
                                      {&NetHttpProtocol::kGuid, &http},
                                      {&NetPppoeProtocol::kGuid, &pppoe},
                                      {&NetCableProtocol::kGuid, &cable},
                                      {&NetDownloadProtocol::kGuid, &download}}) {
      if (const Status status = InstallProtocol(net.handle, *guid, table); IsError(status))
        return Log("Internet: cannot install a network interface: %r", status), status;
    }
  }
  pppoe.image = http.image = dns.image = cable.image = gImageHandle;
  pppoe.handle = http.handle = dns.handle = net.handle;

  const auto open = [&net]<typename Protocol>(Protocol*& opened) {
    if (opened) return Status::Success;
    void* found = nullptr;
    Status status = gBS->OpenProtocol(net.handle, &Protocol::kGuid, &found, gImageHandle, net.handle,
                                      efi::OpenAttribute::ByDriver);
    if (status == Status::AlreadyStarted) status = Status::Success;
    if (IsError(status) || !found)
      return Log("Internet: cannot open a network interface: %r", status), status;
    opened = static_cast<Protocol*>(found);
    return Status::Success;
  };
  for (const Status status :
       {open(net.dns), open(net.http), open(net.pppoe), open(net.cable), open(net.download)})
    if (IsError(status)) return status;
  return Status::Success;
}

ConnectOutcome ConnectInternet(NetworkSettings& net) {
  if (!net.cable || !net.pppoe || !net.dns || !net.http || !net.download)
    return Failed(Status::NotReady, NetStatusKind::ConnectionFailed);
  switch (net.mode) {
    case NetMode::Dhcp:
      if (const Status status = ConnectByDhcp(net); IsError(status))
        return Failed(status, NetStatusKind::ConnectionFailed);
      break;
    case NetMode::Pppoe:
      if (ConnectOutcome outcome = ConnectByPppoe(net); IsError(outcome.status)) return outcome;
      break;
    case NetMode::Fixed:
      if (const Status status = TakeFixedAddresses(net); IsError(status))
        return Failed(status, NetStatusKind::ConnectionFailed);
      break;
    case NetMode::None:
      return Failed(Status::InvalidParameter, NetStatusKind::ConnectionFailed);
  }
  if (ConnectOutcome outcome = Resolve(net); IsError(outcome.status)) return outcome;
  ConnectOutcome outcome = ConnectToServer(net);
  if (IsError(outcome.status)) return outcome;
  net.http->session = net.session;
  net.download->session = net.session;
  net.connected = true;
  net.connected_mode = net.mode;
  // A warning is handed on as it came.
  return outcome;
}

ConnectOutcome ConnectFixedAddresses(NetworkSettings& net) {
  const std::vector<efi::Handle> configurable = LocateHandles(efi::kIp4ConfigProtocolGuid);
  if (configurable.empty()) {
    Log("Locate Handle Buffer support Ip4 Config = %r", Status::NotFound);
    return {Status::NotFound, std::nullopt};
  }
  net.adapter = 0;
  ConnectOutcome outcome = ConnectInternet(net);
  if (IsError(outcome.status) && configurable.size() == kTwoAdapters) {
    net.adapter = 1;
    outcome = ConnectInternet(net);
  }
  if (IsError(outcome.status) && !outcome.shown) outcome.shown = NetStatusKind::ConnectionFailed;
  return outcome;
}

void StopLink(NetworkSettings& net) {
  const NetMode mode = net.connected ? net.connected_mode : net.mode;
  if (mode == NetMode::Dhcp && net.cable) net.cable->Stop(net.cable);
  if (mode == NetMode::Pppoe && net.pppoe && net.pppoe_service)
    net.pppoe->PPPOE_Stop(net.pppoe, net.pppoe_service);
  for (AdapterList* list : {&net.cable_adapters, &net.pppoe_adapters, &net.dns_adapters, &net.http_adapters})
    *list = {};
  net.connected = false;
}

std::string IndexPath(bool first_server) {
  return std::string(kIndexFolder) + (first_server ? kFirstServerFolder : kSecondServerFolder) +
         settings::kModel + kIndexExtension;
}

IndexOutcome CheckLatestRelease(NetworkSettings& net, bool first_server) {
  if (!net.http || !net.session) return {NetStatusKind::IndexFailed, {}};
  const std::string path = IndexPath(first_server);
  if (const Status status = net.http->GetIndex(net.http, net.session, net.host.c_str(), path.c_str());
      IsError(status))
    return Log("Internet: GET_Idx = %r", status), IndexOutcome{NetStatusKind::IndexFailed, {}};
  const auto& index = SessionIndex(*net.session);
  if (!index) return {NetStatusKind::IndexFailed, {}};
  if (index->newest.version <= RunningVersion()) return {NetStatusKind::UpToDate, index->newest};
  net.download_path = index->newest.path + u"/" + index->newest.name;
  net.latest_name = index->newest.name;
  return {std::nullopt, index->newest};
}

std::optional<std::string> RequestPath(std::u16string_view download_path) {
  std::string path;
  for (const char16_t c : download_path) {
    if (c == 0 || c > 0x7E) return std::nullopt;
    path.push_back(c == u'\\' ? '/' : static_cast<char>(c));
  }
  return path;
}

Result<ByteSpan> DownloadLatest(NetworkSettings& net) {
  if (!net.download || !net.download->session) return Status::NotReady;
  const auto path = RequestPath(net.download_path);
  if (!path) return Log("Internet: the download path is no ASCII"), Status::InvalidParameter;
  uint8_t* image = nullptr;
  size_t size = 0;
  const Status status =
      net.download->DownloadFile(net.download, net.host.c_str(), path->c_str(), true, true, &image, &size);
  if (IsError(status)) return Log("Internet: Download_File = %r", status), status;
  if (!image || size == 0) return Status::NotFound;
  return ByteSpan(image, size);
}

std::optional<uint32_t> ProgressPercent::Next(uint64_t content_length, uint64_t received) {
  if (content_length == 0 || content_length == HttpResponseReader::kUnknownLength) return std::nullopt;
  const auto percent =
      static_cast<uint32_t>(std::min(received, content_length) * kFullPercent / content_length);
  if (shown_ == percent) return std::nullopt;
  shown_ = percent;
  return percent;
}

}  // namespace foyer
