// The layers over a scripted adapter: what they send, what they make of the answers, and that every wait
// ends.
#include <gtest/gtest.h>

#include "platform/uefi/pool.h"
#include "tests/support/firmware/events.h"
#include "tests/support/firmware/firmware.h"
#include "tests/unit/net/fake_adapter.h"
#include "tests/unit/net/zip_fixture.h"
#include "update/net/cable_link.h"
#include "update/net/dns_message.h"
#include "update/net/dns_resolver.h"
#include "update/net/endpoints.h"
#include "update/net/http_client.h"

namespace foyer {
namespace {

using efi::Dhcp4State;
using Then = fake::Exchange::Then;

constexpr efi::Ipv4Address kStation{{192, 0, 2, 111}};
constexpr efi::Ipv4Address kMask{{255, 255, 255, 0}};
constexpr efi::Ipv4Address kGateway{{192, 0, 2, 1}};
constexpr efi::Ipv4Address kServer{{198, 51, 100, 80}};
constexpr char kHost[] = "update.example.com";

class NetworkTest : public testing::Test {
 protected:
  NetworkTest() {
    fake::PowerOn();
    gNetEndpoints = {.resolver = {{192, 0, 2, 53}}, .station = kStation, .server = kServer};
  }

  // How long a call took on the fake clock.
  template <typename Call>
  Duration Timed(Call call) {
    const Duration start = fake::Now();
    call();
    return {fake::Now().ticks - start.ticks};
  }

  fake::NetworkAdapter adapter;
  NetRouteEntry route{.gateway = kGateway};
  NetRouteEntry local_route{};
  NetRouteEntry routes[2] = {local_route, route};
  NetLinkConfig link{.station = kStation, .subnet_mask = kMask, .route_count = 2, .routes = routes};
};

using CableTest = NetworkTest;

TEST_F(CableTest, DescribesTheLeaseWithOneRoute) {
  NetCableProtocol& cable = CableProtocol();
  PoolPtr<efi::Handle> adapters;
  size_t count = 0;
  ASSERT_EQ(cable.DeviceHandle(&cable, &count, adapters.out()), Status::Success);
  ASSERT_EQ(adapters.get()[count - 1], adapter.handle());

  NetLinkConfig lease{};
  ASSERT_EQ(cable.Start(&cable, adapter.handle(), &lease), Status::Success);
  EXPECT_EQ(lease.station, kStation);
  EXPECT_EQ(lease.subnet_mask, kMask);
  ASSERT_EQ(lease.route_count, 1u);
  EXPECT_EQ(lease.routes[0].gateway, kGateway);
  EXPECT_TRUE(lease.routes[0].subnet.is_zero() && lease.routes[0].mask.is_zero());
  FreePool(lease.routes);

  // A lease that the adapter holds is taken without asking again.
  EXPECT_LT(Timed([&] { EXPECT_EQ(cable.Start(&cable, adapter.handle(), &lease), Status::Success); }).ticks,
            Seconds(1).ticks);
  EXPECT_EQ(adapter.dhcp.starts, 1);
  FreePool(lease.routes);
  EXPECT_TRUE(adapter.children.empty());
  EXPECT_EQ(cable.Start(&cable, nullptr, &lease), Status::InvalidParameter);
}

TEST_F(CableTest, FailsWithoutALease) {
  NetCableProtocol& cable = CableProtocol();
  NetLinkConfig lease{};
  adapter.dhcp.answers = false;
  const Duration waited =
      Timed([&] { EXPECT_EQ(cable.Start(&cable, adapter.handle(), &lease), Status::Timeout); });
  EXPECT_GE(waited.ticks, Seconds(10).ticks);
  EXPECT_LE(waited.ticks, Seconds(11).ticks);

  adapter.dhcp.answers = true;
  adapter.dhcp.state_after_start = Dhcp4State::Init;
  EXPECT_EQ(cable.Start(&cable, adapter.handle(), &lease), Status::NoMapping);
  EXPECT_EQ(lease.routes, nullptr);
  EXPECT_TRUE(adapter.children.empty());
}

class DnsTest : public NetworkTest {
 protected:
  Status Resolve() {
    NetDnsProtocol& dns = DnsProtocol();
    DnsContext* context = nullptr;
    EXPECT_EQ(dns.Init(&dns, &context, &kMask), Status::Success);
    if (const Status status = dns.Connect(&dns, adapter.handle(), &link, context); IsError(status))
      return status;
    return dns.GetIpByName(&dns, context, kHost);
  }

  // Answers a query with an A record, after `spoil` has had its way with the answer.
  void AnswerWith(std::function<void(Bytes&)> spoil = {}) {
    adapter.resolver = [spoil](ByteSpan query) -> std::optional<Bytes> {
      Bytes reply(query.begin(), query.end());
      reply[2] = 0x81;
      reply[3] = 0x80;
      reply[7] = 1;
      const Bytes record = {0xC0, 0x0C, 0, 1, 0, 1, 0, 0, 1, 0, 0, 4, 198, 51, 100, 7};
      reply.insert(reply.end(), record.begin(), record.end());
      if (spoil) spoil(reply);
      return reply;
    };
  }
};

TEST_F(DnsTest, ResolvesTheServerThroughTheRoutesOfTheLink) {
  AnswerWith();
  gNetEndpoints.server = {};
  ASSERT_EQ(Resolve(), Status::Success);
  EXPECT_EQ(gNetEndpoints.server, (efi::Ipv4Address{{198, 51, 100, 7}}));
  ASSERT_EQ(adapter.routes.size(), 1u);
  EXPECT_EQ(adapter.routes[0].gateway, kGateway);
  EXPECT_EQ(DnsProtocol().Connect(&DnsProtocol(), nullptr, &link, nullptr), Status::Aborted);
}

TEST_F(DnsTest, ReportsAWrongOrEmptyAnswer) {
  AnswerWith([](Bytes& reply) { reply[0] ^= 1; });
  EXPECT_EQ(Resolve(), Status::ProtocolError);
  AnswerWith([](Bytes& reply) { reply.resize(reply.size() - 16), reply[7] = 0; });
  EXPECT_EQ(Resolve(), Status::NotFound);
}

TEST_F(DnsTest, GivesUpOnASilentResolverAndLeavesNoTokenBehind) {
  adapter.resolver = [](ByteSpan) { return std::nullopt; };
  const Duration waited = Timed([&] { EXPECT_EQ(Resolve(), Status::Timeout); });
  EXPECT_GE(waited.ticks, Seconds(10).ticks);
  EXPECT_LE(waited.ticks, Seconds(11).ticks);
  EXPECT_FALSE(adapter.HoldsTokens());
}

class HttpTest : public NetworkTest {
 protected:
  HttpTest() {
    image.resize(300000);
    // Noise, so that the archive is as large as the image.
    uint32_t noise = 1;
    for (uint8_t& byte : image) byte = static_cast<uint8_t>((noise = noise * 1103515245 + 12345) >> 16);
    files["/idx/board.idx"] =
        "<version> 1201\r\n<release-date> 07/03/2019\r\n<path> /pub/bios/Q1201.zip\r\n"
        "<version> 1101\r\n<release-date> 05/05/2018\r\n<path> /pub/old/Q1101.zip\r\n";
    const Bytes zip = Archive({.name = "bios/Q1201.CAP", .data = image});
    files["/pub/bios/Q1201.zip"] = std::string(zip.begin(), zip.end());
    adapter.server = [this](std::string_view request) { return Serve(request); };
  }

  // Splits every response at awkward places: inside the status line, the blank line and the body.
  fake::Exchange Serve(std::string_view request) {
    const std::string path(request.substr(4, request.find(' ', 4) - 4));
    if (!files.contains(path))
      return {{"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"}, Then::Wait};
    const std::string response = version +
                                 " 200 OK\r\nContent-Length: " + std::to_string(files[path].size()) +
                                 "\r\n\r\n" + files[path];
    std::vector<std::string> segments;
    for (size_t at = 0, size = 5; at < response.size(); at += size, size = size * 3 % 7001 + 1)
      segments.push_back(response.substr(at, size));
    if (cut_after) segments.resize(std::min(segments.size(), cut_after));
    return {segments, then};
  }

  HttpSession* Connected() {
    NetHttpProtocol& http = HttpProtocol();
    HttpSession* session = nullptr;
    EXPECT_EQ(http.Init(&http, &session, &kStation, &kMask), Status::Success);
    EXPECT_EQ(http.Connect(&http, adapter.handle(), &link, session), Status::Success);
    DownloadProtocol().session = session;
    return session;
  }

  Status Download(const char* path) {
    NetDownloadProtocol& download = DownloadProtocol();
    uint8_t* data = nullptr;
    size_t size = 0;
    const Status status = download.DownloadFile(&download, kHost, path, true, false, &data, &size);
    downloaded = data ? Bytes(data, data + size) : Bytes();
    return status;
  }

  // What the download reports: content length and bytes received.
  std::pair<uint64_t, uint64_t> Counts() {
    uint64_t length = 1, received = 1;
    DownloadProtocol().GetDownloadProgress(&DownloadProtocol(), &length, &received);
    return {length, received};
  }

  Bytes image;
  Bytes downloaded;
  std::map<std::string, std::string> files;
  std::string version = "HTTP/1.1";
  size_t cut_after = 0;
  Then then = Then::Wait;
};

TEST_F(HttpTest, FetchesTheIndexAndTheImageOverOneConnection) {
  HttpSession* session = Connected();
  NetHttpProtocol& http = HttpProtocol();
  ASSERT_EQ(http.GetIndex(&http, session, kHost, "/idx/board.idx"), Status::Success);
  const auto& index = SessionIndex(*session);
  ASSERT_TRUE(index);
  EXPECT_EQ(index->newest.version, 1201u);
  EXPECT_EQ(index->newest.path + u"/" + index->newest.name, u"/pub/bios/Q1201.zip");

  ASSERT_EQ(Download("/pub/bios/Q1201.zip"), Status::Success);
  EXPECT_EQ(downloaded, image);
  EXPECT_EQ(std::u16string_view(http.output_file_name), u"\\Q1201.CAP");
  EXPECT_EQ(adapter.connections, 1);
  ASSERT_EQ(adapter.requests.size(), 2u);
  EXPECT_EQ(adapter.requests[1],
            "GET /pub/bios/Q1201.zip HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n"
            "Host: update.example.com\r\nConnection: Keep-Alive\r\n\r\n");
  ASSERT_EQ(adapter.routes.size(), 1u);
  EXPECT_EQ(adapter.routes[0].gateway, kGateway);

  // The counts of the whole response stay for the progress box's last look.
  const uint64_t whole = files["/pub/bios/Q1201.zip"].size();
  EXPECT_EQ(Counts(), std::pair(whole, whole));
  EXPECT_EQ(http.Disconnect(&http, session), Status::Success);
  EXPECT_TRUE(adapter.children.empty());
}

TEST_F(HttpTest, ConnectsAgainWhenTheServerEndsEachResponse) {
  version = "HTTP/1.0";
  HttpSession* session = Connected();
  ASSERT_EQ(HttpProtocol().GetIndex(&HttpProtocol(), session, kHost, "/idx/board.idx"), Status::Success);
  ASSERT_EQ(Download("/pub/bios/Q1201.zip"), Status::Success);
  EXPECT_EQ(adapter.connections, 2);
  EXPECT_EQ(adapter.children.size(), 1u);
}

// A server that closes an idle connection, as one does after its keep-alive time while a person reads the
// question, is asked again over a new connection, whether the close was seen before the request or not.
TEST_F(HttpTest, ConnectsAgainWhenTheServerClosedTheKeptConnection) {
  for (const auto idle_close :
       {fake::NetworkAdapter::IdleClose::Seen, fake::NetworkAdapter::IdleClose::Unseen}) {
    SCOPED_TRACE(static_cast<int>(idle_close));
    adapter.idle_close = idle_close;
    adapter.connections = 0;
    adapter.requests.clear();
    HttpSession* session = Connected();
    ASSERT_EQ(HttpProtocol().GetIndex(&HttpProtocol(), session, kHost, "/idx/board.idx"), Status::Success);
    ASSERT_EQ(Download("/pub/bios/Q1201.zip"), Status::Success);
    EXPECT_EQ(downloaded, image);
    EXPECT_EQ(adapter.connections, 2);
    EXPECT_EQ(adapter.requests.size(), 2u) << "the server took each request once";
    EXPECT_EQ(adapter.children.size(), 1u);
  }
}

TEST_F(HttpTest, EndsEveryBrokenDownloadInBoundedTime) {
  struct Case {
    const char* path;
    size_t cut_after;
    Then then;
    Status status;
    bool arrived;  // The response came whole, and its counts stay.
  };
  for (const Case& test : {
           Case{"/missing.zip", 0, Then::Wait, kHttpFailure, false},
           Case{"/pub/bios/Q1201.zip", 8, Then::Close, Status::ConnectionFin, false},
           Case{"/idx/board.idx", 0, Then::Wait, Status::CompromisedData, true},
           Case{"/pub/bios/Q1201.zip", 8, Then::Stall, Status::Timeout, false},
       }) {
    Connected();
    cut_after = test.cut_after;
    then = test.then;
    const Duration waited = Timed([&] { EXPECT_EQ(Download(test.path), test.status) << test.path; });
    EXPECT_LE(waited.ticks, Seconds(21).ticks);
    EXPECT_TRUE(downloaded.empty());
    EXPECT_FALSE(adapter.HoldsTokens());
    EXPECT_EQ(Counts().second != 0, test.arrived) << test.path;
  }
  // The session connects again for the next attempt.
  cut_after = 0;
  then = Then::Wait;
  EXPECT_EQ(Download("/pub/bios/Q1201.zip"), Status::Success);
  EXPECT_EQ(downloaded, image);
}

TEST_F(HttpTest, GivesUpOnAServerThatDoesNotAnswer) {
  adapter.server_accepts = false;
  NetHttpProtocol& http = HttpProtocol();
  HttpSession* session = nullptr;
  ASSERT_EQ(http.Init(&http, &session, &kStation, &kMask), Status::Success);
  const Duration waited =
      Timed([&] { EXPECT_EQ(http.Connect(&http, adapter.handle(), &link, session), Status::Timeout); });
  EXPECT_LE(waited.ticks, Seconds(21).ticks);
  EXPECT_FALSE(adapter.HoldsTokens());
  EXPECT_EQ(http.GetIndex(&http, session, kHost, "/idx/board.idx"), kHttpFailure);
}

}  // namespace
}  // namespace foyer
