// Walks the road of the internet update over the first adapter, as \probe.txt says, and logs each step:
//   index <path>      fetches an index and names its newest release
//   newest            downloads that release, unpacks it and copies it to the USB drives
//   download <path>   downloads a file in the same way
//   archive <path>    downloads a file and copies it as it came
#include <string>

#include "build_settings.h"
#include "platform/base/text.h"
#include "platform/uefi/file.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "update/net/cable_link.h"
#include "update/net/dns_resolver.h"
#include "update/net/endpoints.h"
#include "update/net/http_client.h"
#include "update/net/ipv4_text.h"

using namespace foyer;

namespace {

constexpr size_t kMaxScript = 4096;

std::string AddressText(const efi::Ipv4Address& address) {
  return Format("%d.%d.%d.%d", address.bytes[0], address.bytes[1], address.bytes[2], address.bytes[3]);
}

efi::Handle FirstAdapter(NetCableProtocol& cable) {
  PoolPtr<efi::Handle> adapters;
  size_t count = 0;
  if (IsError(cable.DeviceHandle(&cable, &count, adapters.out())) || count == 0) return nullptr;
  return adapters.get()[0];
}

void Download(const std::string& path, bool unzip) {
  NetDownloadProtocol& download = DownloadProtocol();
  uint8_t* image = nullptr;
  size_t size = 0;
  const Status status =
      download.DownloadFile(&download, settings::kUpdateServers[0], path.c_str(), unzip, true, &image, &size);
  Log("Probe: %a gives %r, %u bytes as %s", path, status, size, HttpProtocol().output_file_name);
}

}  // namespace

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  const auto script = File::Open(HandleProtocol<efi::LoadedImageProtocol>(image)->device, u"probe.txt");
  const auto text = script ? script->ReadAll(kMaxScript) : Result<PoolBuffer>(script.status());
  if (!text) return Log("Probe: no script"), text.status();

  NetCableProtocol& cable = CableProtocol();
  cable.image = image;
  const efi::Handle adapter = FirstAdapter(cable);
  if (!adapter) return Log("Probe: no adapter"), Status::NotFound;
  Log("Probe: %u adapters marked", LocateHandles(efi::kIp4ConfigProtocolGuid).size());
  NetLinkConfig link{};
  Status status = cable.Start(&cable, adapter, &link);
  Log("Probe: lease %r, %a/%a", status, AddressText(link.station), AddressText(link.subnet_mask));
  if (IsError(status)) return status;
  status = cable.Start(&cable, adapter, &link);
  Log("Probe: lease again %r", status);

  NetDnsProtocol& dns = DnsProtocol();
  dns.image = image;
  gNetEndpoints.resolver = *ParseDottedQuad(settings::kResolver);
  gNetEndpoints.station = link.station;
  DnsContext* context = nullptr;
  status = dns.Init(&dns, &context, &link.subnet_mask);
  if (!IsError(status)) status = dns.Connect(&dns, adapter, &link, context);
  if (!IsError(status)) status = dns.GetIpByName(&dns, context, settings::kUpdateServers[0]);
  Log("Probe: server %r, %a", status, AddressText(gNetEndpoints.server));
  if (IsError(status)) return status;

  NetHttpProtocol& http = HttpProtocol();
  http.image = image;
  HttpSession* session = nullptr;
  status = http.Init(&http, &session, &link.station, &link.subnet_mask);
  if (!IsError(status)) status = http.Connect(&http, adapter, &link, session);
  Log("Probe: connected %r", status);
  if (IsError(status)) return status;
  http.session = session;
  DownloadProtocol().session = session;

  std::string newest;
  const std::string_view lines(reinterpret_cast<const char*>(text->data()), text->size());
  for (size_t at = 0; at < lines.size();) {
    const size_t end = std::min(lines.find('\n', at), lines.size());
    const std::string_view line = lines.substr(at, end - at);
    at = end + 1;
    const std::string_view command = line.substr(0, line.find(' '));
    const std::string argument(line.substr(std::min(line.size(), command.size() + 1)));
    if (command == "index") {
      status = http.GetIndex(&http, session, settings::kUpdateServers[0], argument.c_str());
      const auto& index = SessionIndex(*session);
      if (index) newest = ToAscii(index->newest.path) + "/" + ToAscii(index->newest.name);
      Log("Probe: index %r, newest %u at %a of %u", status, index ? index->newest.version : 0, newest,
          index ? index->releases : 0);
    } else if (command == "newest") {
      Download(newest, true);
    } else if (command == "download" || command == "archive") {
      Download(argument, command == "download");
    }
  }
  Log("Probe: disconnected %r", http.Disconnect(&http, session));
  FreePool(link.routes);
  Log("Probe: done");
  return Status::Success;
}
