#include "update/net/http_client.h"

#include <array>
#include <memory>
#include <vector>

#include "platform/uefi/device_path.h"
#include "platform/uefi/file.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/tcp4.h"
#include "update/net/endpoints.h"
#include "update/net/http_response.h"
#include "update/net/ipv4_text.h"
#include "update/net/network_child.h"
#include "update/net/zip_member.h"

namespace foyer {

struct HttpSession {
  NetStation station;
  efi::Handle adapter = nullptr;
  std::vector<NetRouteEntry> routes;
  std::optional<NetworkChild<efi::Tcp4Protocol>> connection;
  bool server_closes = false;  // The last response said that the server ends the connection after it.
  Bytes body;
  PoolBuffer unpacked;
  std::optional<IndexSummary> index;
};

namespace {

constexpr uint16_t kHttpPort = 80;
constexpr uint8_t kTimeToLive = 128;
constexpr size_t kSegmentSize = 4096;
constexpr char16_t kArchiveName[] = u"\\Download.zip";

// The driver gives up a connection after 15 seconds, and a closing one after 2; the deadlines leave it room.
constexpr Duration kConnectPatience = Seconds(20);
constexpr Duration kTransmitPatience = Seconds(20);
// A server that sends nothing for this long is taken to have stalled.
constexpr Duration kSilencePatience = Seconds(20);
constexpr Duration kClosePatience = Seconds(5);

constexpr efi::Tcp4Option kOptions = {
    .receive_buffer_size = 0xFFFF,
    .send_buffer_size = 0xFFFF,
    .max_syn_backlog = 5,
    .connection_timeout = 15,
    .data_retries = 12,
    .fin_timeout = 2,
    .time_wait_timeout = 1,
    .keep_alive_probes = 6,
    .keep_alive_time = 7200,
    .keep_alive_interval = 30,
    .enable_nagle = true,
};

constexpr ChildFailureLines kChildFailures = {
    "Locate Tcp4 Binding Protocol Fail: %r",
    "Create Tcp Instance Fail: %r",
    "Open Tcp Protocol Fail: %r",
};

// The module keeps one session; a new one ends the last one's connection.
std::unique_ptr<HttpSession> gSession;

// The counts of the response being received. A whole response keeps its counts until the next request, so
// that a reader that looks only now and then still sees the last of them; one that failed leaves none.
struct DownloadProgress {
  uint64_t content_length = 0;
  uint64_t received = 0;
} gProgress;

std::u16string gOutputName = kArchiveName;

void PublishOutputName(std::u16string name) {
  gOutputName = std::move(name);
  HttpProtocol().output_file_name = gOutputName.c_str();
}

Status DeviceHandle(NetHttpProtocol*, size_t* count, efi::Handle** adapters) {
  return LocateServiceHandles(efi::Tcp4Protocol::kServiceBindingGuid, count, adapters,
                              "Locate Handle Buffer = %r");
}

Status StrToIpv4Address(const char16_t* text, efi::Ipv4Address* address) {
  if (const auto parsed = ParseDottedQuad(ToAscii(ViewOf(text))); parsed && address) *address = *parsed;
  return Status::Success;
}

Status Init(NetHttpProtocol* self, HttpSession** session, const efi::Ipv4Address* station,
            const efi::Ipv4Address* subnet_mask) {
  if (!self || !session || !station || !subnet_mask) return Status::InvalidParameter;
  gSession = std::make_unique<HttpSession>();
  gSession->station = {self->image, self->handle, *station, *subnet_mask};
  *session = gSession.get();
  return Status::Success;
}

// Opens the connection to the server on the session's adapter.
Status OpenConnection(HttpSession& session) {
  session.connection.reset();
  session.server_closes = false;
  auto child =
      NetworkChild<efi::Tcp4Protocol>::Create(session.adapter, session.station.image, kChildFailures);
  if (!child) return child.status();
  efi::Tcp4Protocol* tcp = child->get();
  session.connection.emplace(std::move(*child));

  const efi::Ipv4Address& server = gNetEndpoints.server;
  efi::Tcp4Option options = kOptions;
  const efi::Tcp4ConfigData config = {
      .time_to_live = kTimeToLive,
      .access_point = {.station_address = session.station.address,
                       .subnet_mask = session.station.subnet_mask,
                       .remote_address = server,
                       .remote_port = kHttpPort,
                       .active = true},
      .options = &options,
  };
  if (const Status status = tcp->Configure(tcp, &config); IsError(status))
    return Log("Configure Instance Fail: %r", status), status;
  Log("RemoteAddr = %d.%d.%d.%d ", server.bytes[0], server.bytes[1], server.bytes[2], server.bytes[3]);
  Log("RemotePort = %d", kHttpPort);
  const NetLinkConfig link{.route_count = static_cast<uint32_t>(session.routes.size()),
                           .routes = session.routes.data()};
  if (const Status status = AddRoutes(tcp, link, "TCP Add Route Fail, Status = %r"); IsError(status))
    return status;

  auto done = Event::Create();
  if (!done) return done.status();
  efi::Tcp4CompletionToken token{.event = done->get(), .status = Status::NotReady};
  Status status = tcp->Connect(tcp, &token);
  if (!IsError(status)) status = WaitForCompletion(*done, kConnectPatience, [tcp] { tcp->Poll(tcp); });
  if (!IsError(status)) status = token.status;
  if (IsError(status)) {
    Log("Connect to Flag Fail=%r", status);
    session.connection.reset();
  }
  return status;
}

Status Connect(NetHttpProtocol*, efi::Handle adapter, const NetLinkConfig* link, HttpSession* session) {
  if (!adapter) return Status::Aborted;
  if (!session) return Status::InvalidParameter;
  session->adapter = adapter;
  session->routes.clear();
  if (link && link->routes) session->routes.assign(link->routes, link->routes + link->route_count);
  return OpenConnection(*session);
}

// Whether the kept connection can carry the next request: a server may close an idle one whenever it likes
// (RFC 9112, 9.3), and a person may take minutes between two requests.
bool KeptConnectionOpen(const HttpSession& session) {
  if (!session.connection || session.server_closes) return false;
  efi::Tcp4Protocol* tcp = session.connection->get();
  tcp->Poll(tcp);
  auto state = efi::Tcp4ConnectionState::Established;
  if (const Status status = tcp->GetModeData(tcp, &state, nullptr, nullptr, nullptr, nullptr);
      IsError(status))
    return true;  // Unknown: the request itself will tell.
  if (state == efi::Tcp4ConnectionState::Established) return true;
  Log("HTTP: the server has closed the kept connection (TCP state %d); connecting again", state);
  return false;
}

// Sends the request in one segment; `reused` says whether it went over a connection kept from before.
Status SendRequest(HttpSession& session, std::string_view host, std::string_view path, bool& reused) {
  const auto request = BuildGetRequest(host, path);
  if (!request) return Log("GET Fail: the host or path cannot be sent"), kHttpFailure;
  reused = KeptConnectionOpen(session);
  if (!reused)
    if (const Status status = OpenConnection(session); IsError(status))
      return Log("GET Fail: %r", status), kHttpFailure;
  efi::Tcp4Protocol* tcp = session.connection->get();
  auto done = Event::Create();
  if (!done) return kHttpFailure;
  const auto length = static_cast<uint32_t>(request->size());
  efi::Tcp4TransmitData data{.push = true,
                             .data_length = length,
                             .fragment_count = 1,
                             .fragments = {{length, const_cast<char*>(request->data())}}};
  efi::Tcp4IoToken token{.completion = {.event = done->get(), .status = Status::NotReady},
                         .packet = {.transmit = &data}};
  Status status = tcp->Transmit(tcp, &token);
  if (!IsError(status)) {
    status = WaitForCompletion(*done, kTransmitPatience, [tcp] { tcp->Poll(tcp); });
    // Ending the child ends the token, which lives on this stack.
    if (IsError(status)) session.connection.reset();
  }
  if (!IsError(status)) status = token.completion.status;
  if (IsError(status)) return Log("GET Fail: %r", status), kHttpFailure;
  return Status::Success;
}

// Reads segments until the response is whole. ConnectionFin when the server closed it first, Timeout when it
// went silent, `kHttpFailure` for a response that is refused or malformed. `answered` says whether any byte
// came.
Status ReceiveResponse(HttpSession& session, HttpResponseReader& reader, bool& answered) {
  using Progress = HttpResponseReader::Progress;
  std::array<uint8_t, kSegmentSize> segment;
  Status status = Status::Success;
  while (reader.progress() == Progress::NeedMore && !IsError(status)) {
    if (!session.connection) {
      status = kHttpFailure;
      break;
    }
    efi::Tcp4Protocol* tcp = session.connection->get();
    auto done = Event::Create();
    if (!done) {
      status = done.status();
      break;
    }
    efi::Tcp4ReceiveData data{
        .data_length = kSegmentSize, .fragment_count = 1, .fragments = {{kSegmentSize, segment.data()}}};
    efi::Tcp4IoToken token{.completion = {.event = done->get(), .status = Status::NotReady},
                           .packet = {.receive = &data}};
    status = tcp->Receive(tcp, &token);
    if (!IsError(status)) status = WaitForCompletion(*done, kSilencePatience, [tcp] { tcp->Poll(tcp); });
    if (status == Status::Timeout) {
      session.connection.reset();
      break;
    }
    if (!IsError(status)) status = token.completion.status;
    if (status == Status::ConnectionFin) {
      reader.Close();
      break;
    }
    if (IsError(status)) {
      Log("HTTP Receive Fail: %r", status);
      status = kHttpFailure;
      break;
    }
    const size_t length = std::min<size_t>(data.fragments[0].length, segment.size());
    answered |= length != 0;
    reader.Feed(ByteSpan(segment).first(length));
    gProgress = {reader.content_length(), reader.received()};
  }
  if (reader.progress() != Progress::Complete) gProgress = {};
  if (reader.progress() == Progress::Failed) {
    Log("HTTP: %a", reader.fault());
    if (status == Status::Success) status = kHttpFailure;
  }
  if (reader.progress() == Progress::Complete) status = Status::Success;
  Log("ReceiveFile fin, Status = %r", status);
  return status;
}

// What a fetch logs when its request cannot be sent, and when its response fails (with a %r).
struct FetchFailureLines {
  std::string_view unsent;
  std::string_view unreceived;
};

// A GET that went over a kept connection and got not one byte back met a server that had closed it: it is
// asked once more over a new connection (RFC 9112, 9.3.1). A server that stays silent is not asked again.
Status Fetch(HttpSession& session, std::string_view host, std::string_view path, Bytes& body,
             const FetchFailureLines& lines) {
  for (bool retried = false;; retried = true) {
    gProgress = {};
    bool reused = false;
    if (const Status status = SendRequest(session, host, path, reused); IsError(status)) {
      if (reused && !retried) {
        Log("HTTP: the kept connection took no request; asking again on a new one");
        session.connection.reset();
        continue;
      }
      return Log(lines.unsent), status;
    }
    HttpResponseReader reader;
    bool answered = false;
    const Status status = ReceiveResponse(session, reader, answered);
    session.server_closes = !reader.keeps_alive() || IsError(status);
    if (IsError(status) && status != Status::Timeout && reused && !retried && !answered) {
      Log("HTTP: the server had closed the kept connection (%r); asking again on a new one", status);
      session.connection.reset();
      continue;
    }
    if (IsError(status)) return Log(lines.unreceived, status), status;
    body = reader.TakeBody();
    return status;
  }
}

Status GetIndex(NetHttpProtocol*, HttpSession* session, const char* host, const char* path) {
  if (!session || !host || !path) return Status::InvalidParameter;
  session->index.reset();
  Bytes body;
  if (const Status status =
          Fetch(*session, host, path, body, {"HTTP_GET cmd fail", "HTTP: the index did not arrive: %r"});
      IsError(status))
    return status;
  session->index = ParseIndex(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  if (!session->index) return Log("HTTP: the index names no whole release"), Status::NotFound;
  return Status::Success;
}

Status Disconnect(NetHttpProtocol*, HttpSession* session) {
  if (!session) return Status::InvalidParameter;
  if (!session->connection) return Status::Success;
  efi::Tcp4Protocol* tcp = session->connection->get();
  auto done = Event::Create();
  if (!done) return done.status();
  efi::Tcp4CloseToken token{.completion = {.event = done->get(), .status = Status::NotReady}};
  Status status = tcp->Close(tcp, &token);
  if (IsError(status)) {
    Log("close Cmd Tcp4 fail1: %r", status);
  } else {
    status = WaitForCompletion(*done, kClosePatience, [tcp] { tcp->Poll(tcp); });
    if (!IsError(status)) status = token.completion.status;
    if (IsError(status)) Log("close Cmd Tcp4 fail2: %r", status);
  }
  session->connection.reset();
  return status;
}

// A drive on a USB port of a PCI controller.
bool IsUsbDrive(efi::Handle volume) {
  using efi::DevicePathKind;
  const auto path = DevicePath::OfHandle(volume);
  if (!path) return false;
  const auto nodes = path->nodes();
  constexpr DevicePathKind kOrder[] = {DevicePathKind::Acpi, DevicePathKind::Pci, DevicePathKind::Usb};
  if (nodes.size() < std::size(kOrder)) return false;
  for (size_t i = 0; i < std::size(kOrder); ++i)
    if (nodes[i].kind != kOrder[i]) return false;
  return true;
}

// Writes the file to the root of every USB drive, replacing one of the same name; the last status.
Status CopyToUsbDrives(std::u16string_view name, ByteSpan contents) {
  Status status = Status::NotFound;
  for (const efi::Handle volume : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    if (!IsUsbDrive(volume)) continue;
    auto file = File::Open(volume, name, efi::FileMode::Create);
    status = file ? file->Resize(0) : file.status();
    if (!IsError(status)) status = file->Write(contents);
    Log("HTTP: copying %s to a USB drive: %r", name, status);
  }
  return status;
}

Status DownloadFile(NetDownloadProtocol* self, const char* host, const char* path, bool unzip,
                    bool copy_to_usb, uint8_t** image, size_t* image_size) {
  if (!path) return Status::InvalidParameter;
  constexpr std::string_view kUnsent = "HTTP_GET File cmd Fail";
  if (!self || !self->session || !host) return Log(kUnsent), kHttpFailure;
  HttpSession& session = *self->session;
  session.unpacked = {};
  if (image) *image = nullptr;
  if (image_size) *image_size = 0;
  if (const Status status = Fetch(session, host, path, session.body, {kUnsent, "HTTP_RecieveFile Fail: %r"});
      IsError(status))
    return status;

  Status status = Status::Success;
  if (unzip) {
    auto member = UnzipFirstMember(session.body);
    if (member) {
      session.unpacked = std::move(member->data);
      PublishOutputName(u"\\" + member->name);
      if (image) *image = session.unpacked.data();
      if (image_size) *image_size = session.unpacked.size();
    } else {
      status = member.status();
      Log("File Unzip fail, Status = %r", status);
    }
  }
  if (copy_to_usb && !IsError(status)) {
    if (unzip)
      CopyToUsbDrives(gOutputName, session.unpacked.span());
    else
      CopyToUsbDrives(kArchiveName, session.body);
  }
  return status;
}

Status GetDownloadProgress(NetDownloadProtocol*, uint64_t* content_length, uint64_t* received) {
  if (content_length) *content_length = gProgress.content_length;
  if (received) *received = gProgress.received;
  return Status::Success;
}

}  // namespace

NetHttpProtocol& HttpProtocol() {
  static NetHttpProtocol protocol{
      nullptr, nullptr,  nullptr, DeviceHandle, StrToIpv4Address, Init,
      Connect, GetIndex, nullptr, Disconnect,   kArchiveName,
  };
  return protocol;
}

NetDownloadProtocol& DownloadProtocol() {
  static NetDownloadProtocol protocol{nullptr, DownloadFile, GetDownloadProgress};
  return protocol;
}

const std::optional<IndexSummary>& SessionIndex(const HttpSession& session) { return session.index; }

}  // namespace foyer
