// The internet update's road over scripted adapters: which adapter, resolver and link each mode takes, what
// the index offers, and which status panel each failure leads to.
#include "update/internet_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "build_settings.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/ipv4.h"
#include "tests/support/firmware/events.h"
#include "tests/support/firmware/firmware.h"
#include "tests/unit/net/fake_adapter.h"
#include "tests/unit/net/zip_fixture.h"
#include "update/net/endpoints.h"
#include "update/net/ipv4_text.h"

namespace foyer {
namespace {

using Then = fake::Exchange::Then;

constexpr efi::Ipv4Address kServer{{198, 51, 100, 80}};
constexpr char kHost[] = "update.example.com";

std::string Release(int version, const char* path) {
  return "<version> " + std::to_string(version) + "\r\n<release-date> 07/03/2019\r\n<path> " + path + "\r\n";
}

class InternetLinkTest : public testing::Test {
 protected:
  InternetLinkTest() {
    gNetwork = {};
    fake::PowerOn();
    gNetwork.host = kHost;
    image = Bytes(40000, 0xA5);
    const Bytes zip = Archive({.name = "bios/Q1201.CAP", .data = image});
    files[IndexPath(true)] = Release(1001, "/pub/Q1001.zip") + Release(1201, "/pub/bios/Q1201.zip") +
                             Release(1101, "\\pub\\Q1101.zip");
    files["/pub/bios/Q1201.zip"] = std::string(zip.begin(), zip.end());
    for (auto& adapter : adapters) Serve(*adapter);
  }

  void Serve(fake::NetworkAdapter& adapter) {
    adapter.resolver = [this](ByteSpan query) -> std::optional<Bytes> {
      ++queries;
      if (silent_answers > 0) return --silent_answers, std::nullopt;
      Bytes reply(query.begin(), query.end());
      reply[2] = 0x81, reply[3] = 0x80, reply[7] = 1;
      const Bytes record = {0xC0, 0x0C, 0, 1, 0, 1, 0, 0, 1, 0, 0, 4, 198, 51, 100, 80};
      reply.insert(reply.end(), record.begin(), record.end());
      return reply;
    };
    adapter.server = [this](std::string_view request) -> fake::Exchange {
      const std::string path(request.substr(4, request.find(' ', 4) - 4));
      if (!files.contains(path)) return {{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"}, Then::Wait};
      return {{"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(files[path].size()) + "\r\n\r\n",
               files[path]},
              Then::Wait};
    };
  }

  // Marks the adapters as IP4 Config would, for the fixed-address mode.
  void MarkConfigurable() {
    for (auto& adapter : adapters) {
      efi::Handle handle = adapter->handle();
      InstallProtocol(handle, efi::kIp4ConfigProtocolGuid, nullptr);
    }
  }

  void Type(const char* address, const char* mask, const char* gateway, const char* dns) {
    size_t at = 0;
    for (const char* text : {address, mask, gateway, dns}) {
      const efi::Ipv4Address parsed = *ParseDottedQuad(text);
      for (const uint8_t octet : parsed.bytes) gNetwork.octets[at++] = octet;
    }
  }

  ConnectOutcome Connect(NetMode mode) {
    gNetwork.mode = mode;
    EXPECT_EQ(InstallNetProtocols(gNetwork), Status::Success);
    return mode == NetMode::Fixed ? ConnectFixedAddresses(gNetwork) : ConnectInternet(gNetwork);
  }

  std::vector<std::unique_ptr<fake::NetworkAdapter>> adapters = [] {
    std::vector<std::unique_ptr<fake::NetworkAdapter>> made;
    made.push_back(std::make_unique<fake::NetworkAdapter>());
    return made;
  }();
  std::map<std::string, std::string> files;
  Bytes image;
  int queries = 0;
  int silent_answers = 0;
};

TEST_F(InternetLinkTest, ByDhcpTheNewestReleaseIsFoundAndDownloadedOverOneConnection) {
  const ConnectOutcome outcome = Connect(NetMode::Dhcp);
  ASSERT_EQ(outcome.status, Status::Success);
  EXPECT_TRUE(gNetwork.connected);
  EXPECT_EQ(gNetwork.connected_mode, NetMode::Dhcp);
  // The resolver that the lease names is not the one asked.
  EXPECT_EQ(gNetEndpoints.resolver, *ParseDottedQuad(settings::kResolver));
  EXPECT_EQ(gNetEndpoints.server, kServer);

  const IndexOutcome index = CheckLatestRelease(gNetwork, true);
  EXPECT_FALSE(index.shown);
  EXPECT_EQ(index.newest.version, 1201u);
  EXPECT_EQ(gNetwork.download_path, u"/pub/bios/Q1201.zip");
  EXPECT_EQ(gNetwork.latest_name, u"Q1201.zip");

  const Result<ByteSpan> downloaded = DownloadLatest(gNetwork);
  ASSERT_TRUE(downloaded);
  EXPECT_EQ(Bytes(downloaded->begin(), downloaded->end()), image);
  EXPECT_EQ(adapters[0]->connections, 1);
  ASSERT_EQ(adapters[0]->requests.size(), 2u);
  EXPECT_TRUE(adapters[0]->requests[0].starts_with(
      "GET /pub/VORN/mb/idx/Z1/private/KAV-Q101M-CORE-SERIES.idx HTTP/1.1\r\n"));
}

// A damaged archive that arrived whole has a panel of its own; a download that broke off keeps the server's.
TEST_F(InternetLinkTest, EachFailedDownloadShowsThePanelOfItsCause) {
  ASSERT_EQ(Connect(NetMode::Dhcp).status, Status::Success);
  ASSERT_FALSE(CheckLatestRelease(gNetwork, true).shown);
  struct Case {
    const char* name;
    std::optional<Bytes> archive;  // None: the server has no such file.
    NetStatusKind shown;
  };
  const Case cases[] = {
      {"a checksum that does not match", Archive({.data = image, .crc = 0x12345678}),
       NetStatusKind::DownloadDamaged},
      {"an archive cut short", Bytes(40, 0x50), NetStatusKind::DownloadDamaged},
      {"no file", std::nullopt, NetStatusKind::DownloadFailed},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.archive)
      files["/pub/bios/Q1201.zip"] = std::string(test.archive->begin(), test.archive->end());
    else
      files.erase("/pub/bios/Q1201.zip");
    const Result<ByteSpan> downloaded = DownloadLatest(gNetwork);
    ASSERT_FALSE(downloaded);
    EXPECT_EQ(DownloadFailureKind(downloaded.status()), test.shown);
    EXPECT_TRUE(StopsLink(test.shown));
  }
  EXPECT_EQ(SessionFailureKind(Status::InvalidParameter), NetStatusKind::LoginRefused)
      << "what the session answers when PAP or CHAP refused the account";
  for (const Status status : {Status::Unsupported, Status::Timeout, Status::Aborted})
    EXPECT_EQ(SessionFailureKind(status), NetStatusKind::LinkFailed);
}

TEST_F(InternetLinkTest, TheIndexSaysUpToDateOnlyForAWholeReleaseThatIsNotNewer) {
  ASSERT_EQ(Connect(NetMode::Dhcp).status, Status::Success);
  struct Case {
    std::string index;
    std::optional<NetStatusKind> shown;
  };
  for (const Case& test : {
           Case{Release(1002, "/pub/Q1002.zip"), NetStatusKind::UpToDate},
           Case{Release(1001, "/pub/Q1001.zip") + Release(1002, "/pub/Q1002.zip"), NetStatusKind::UpToDate},
           Case{"<version> 1301\r\n<release-date> 01/01/2020\r\n", NetStatusKind::IndexFailed},
           Case{"", NetStatusKind::IndexFailed},
       }) {
    files[IndexPath(true)] = test.index;
    EXPECT_EQ(CheckLatestRelease(gNetwork, true).shown, test.shown) << test.index;
  }
  files.erase(IndexPath(true));
  EXPECT_EQ(CheckLatestRelease(gNetwork, true).shown, NetStatusKind::IndexFailed);
  EXPECT_EQ(IndexPath(false), "/pub/VORN/mb/idx/Z2/KAV-Q101M-CORE-SERIES.idx");
}

TEST_F(InternetLinkTest, ASecondAdapterIsTriedOnlyWhenThereAreExactlyTwo) {
  for (const size_t count : {2u, 3u}) {
    adapters.clear();
    for (size_t i = 0; i < count; ++i) {
      adapters.push_back(std::make_unique<fake::NetworkAdapter>());
      Serve(*adapters.back());
    }
    adapters[0]->dhcp.answers = false;
    const ConnectOutcome outcome = Connect(NetMode::Dhcp);
    if (count == 2) {
      EXPECT_EQ(outcome.status, Status::Success);
      EXPECT_EQ(gNetwork.adapter, 1);
      EXPECT_EQ(adapters[1]->connections, 1);
    } else {
      EXPECT_EQ(outcome.status, Status::Timeout);
      EXPECT_EQ(outcome.shown, NetStatusKind::ConnectionFailed);
      EXPECT_EQ(adapters[1]->dhcp.starts, 0);
    }
  }
}

TEST_F(InternetLinkTest, ASilentResolverIsAskedThriceThenTheLinkIsStopped) {
  silent_answers = 3;
  const Duration start = fake::Now();
  const ConnectOutcome outcome = Connect(NetMode::Dhcp);
  EXPECT_EQ(outcome.status, Status::Timeout);
  EXPECT_EQ(outcome.shown, NetStatusKind::LinkFailed);
  EXPECT_TRUE(StopsLink(*outcome.shown));
  EXPECT_EQ(queries, 3);
  EXPECT_LE(fake::Now().ticks - start.ticks, Seconds(45).ticks);
  EXPECT_FALSE(adapters[0]->HoldsTokens());

  // A resolver that answers in the end is enough.
  silent_answers = 2;
  EXPECT_EQ(Connect(NetMode::Dhcp).status, Status::Success);
}

TEST_F(InternetLinkTest, FixedAddressesGiveTheLinkItsRouteAndAskTheResolverEntered) {
  EXPECT_EQ(Connect(NetMode::Fixed).status, Status::NotFound) << "no adapter can be configured";
  MarkConfigurable();
  Type("192.0.2.9", "255.255.255.0", "192.0.2.1", "192.0.2.53");
  ASSERT_EQ(Connect(NetMode::Fixed).status, Status::Success);
  EXPECT_EQ(gNetEndpoints.resolver, *ParseDottedQuad("192.0.2.53"));
  EXPECT_EQ(gNetEndpoints.station, *ParseDottedQuad("192.0.2.9"));
  ASSERT_EQ(gNetwork.link.route_count, 1u);
  EXPECT_EQ(gNetwork.link.routes[0].gateway, *ParseDottedQuad("192.0.2.1"));
  EXPECT_TRUE(gNetwork.link.routes[0].mask.is_zero());
  ASSERT_FALSE(adapters[0]->routes.empty());
  EXPECT_EQ(adapters[0]->routes.back().gateway, *ParseDottedQuad("192.0.2.1"));

  // A name that does not resolve shows the first panel, without stopping a link.
  gNetwork.connected = false;
  adapters[0]->resolver = [](ByteSpan) { return std::nullopt; };
  const ConnectOutcome outcome = Connect(NetMode::Fixed);
  EXPECT_EQ(outcome.status, Status::Timeout);
  EXPECT_EQ(outcome.shown, NetStatusKind::ConnectionFailed);
}

// A PPPoE interface whose steps fail as a test says, on the adapter of each call.
struct ScriptedPppoe {
  static inline std::map<std::string, std::vector<efi::Handle>> failing;
  static inline std::vector<std::string> calls;
  static inline PppoeService service{};
  static inline PppoeConfigData seen{};
  static inline efi::Handle current = nullptr;

  static Status Step(const char* name, efi::Handle adapter) {
    calls.push_back(name);
    const auto& on = failing[name];
    return std::ranges::find(on, adapter) != on.end() ? Status::Timeout : Status::Success;
  }
  static void Install(NetPppoeProtocol& table) {
    failing.clear(), calls.clear();
    table.PPPOEInit = [](NetPppoeProtocol*, efi::Handle adapter, PppoeService** made,
                         PppoeConfigData* config) {
      seen = *config;
      current = adapter;
      *made = &service;
      return Step("init", adapter);
    };
    table.Discovery = [](NetPppoeProtocol*, PppoeService*) { return Step("discovery", current); };
    table.Session = [](NetPppoeProtocol*, PppoeService*, uint8_t* local, uint8_t* dns) {
      const uint8_t assigned[] = {192, 0, 2, 7}, resolver[] = {192, 0, 2, 53};
      std::ranges::copy(assigned, local), std::ranges::copy(resolver, dns);
      return Step("session", current);
    };
    table.PPPOE_Stop = [](NetPppoeProtocol*, PppoeService*) {
      return calls.push_back("stop"), Status::Success;
    };
  }
};

TEST_F(InternetLinkTest, PppoeSendsTheAccountCutToItsFieldsAndFallsBackToTheSecondAdapter) {
  adapters.push_back(std::make_unique<fake::NetworkAdapter>());
  Serve(*adapters.back());
  ASSERT_EQ(InstallNetProtocols(gNetwork), Status::Success);
  NetPppoeProtocol& pppoe = *gNetwork.pppoe;
  const NetPppoeProtocol real = pppoe;
  ScriptedPppoe::Install(pppoe);
  // Each adapter carries a managed network, which the scripted interface lists.
  pppoe.DeviceHandle = [](NetPppoeProtocol*, size_t* count, efi::Handle** handles) {
    const std::vector<efi::Handle> found = LocateHandles(efi::Udp4Protocol::kServiceBindingGuid);
    *handles = static_cast<efi::Handle*>(AllocatePool(found.size() * sizeof(efi::Handle)));
    std::ranges::copy(found, *handles);
    *count = found.size();
    return Status::Success;
  };
  const efi::Handle first = LocateHandles(efi::Udp4Protocol::kServiceBindingGuid)[0];

  gNetwork.account = std::u16string(60, u'a');
  gNetwork.password = u"pa\u0155ss";
  ScriptedPppoe::failing["session"] = {first};
  const ConnectOutcome outcome = Connect(NetMode::Pppoe);
  ASSERT_EQ(outcome.status, Status::Success);
  EXPECT_EQ(gNetwork.adapter, 1);
  EXPECT_EQ(std::string(ScriptedPppoe::seen.Login_Name), std::string(40, 'a'));
  EXPECT_EQ(std::string(ScriptedPppoe::seen.Login_Password), "pa\x55ss") << "the low byte of each character";
  EXPECT_EQ(ScriptedPppoe::calls, (std::vector<std::string>{"init", "discovery", "session", "stop", "init",
                                                            "discovery", "session"}));
  // The session's own addresses are used, with a host mask and no routes.
  EXPECT_EQ(gNetEndpoints.station, (efi::Ipv4Address{{192, 0, 2, 7}}));
  EXPECT_EQ(gNetEndpoints.resolver, (efi::Ipv4Address{{192, 0, 2, 53}}));

  // With one adapter a failure stops the link it began, and says which panel.
  adapters.pop_back();
  struct Case {
    const char* step;
    NetStatusKind shown;
  };
  for (const Case& test :
       {Case{"init", NetStatusKind::ConnectionFailed}, Case{"discovery", NetStatusKind::ConnectionFailed},
        Case{"session", NetStatusKind::LinkFailed}}) {
    ScriptedPppoe::calls.clear();
    ScriptedPppoe::failing = {{test.step, {first}}};
    const ConnectOutcome failed = ConnectInternet(gNetwork);
    EXPECT_EQ(failed.shown, test.shown) << test.step;
    EXPECT_EQ(ScriptedPppoe::calls.back(), std::string_view(test.step) == "init" ? "init" : "stop")
        << test.step;
  }
  pppoe = real;
}

TEST(DownloadProgressTest, RedrawsOnlyWhenThePercentageChanges) {
  ProgressPercent percent;
  percent.Reset();
  constexpr uint64_t kUnknown = ~uint64_t{0};
  EXPECT_EQ(percent.Next(0, 0), std::nullopt);
  EXPECT_EQ(percent.Next(kUnknown, 5000), std::nullopt);
  EXPECT_EQ(percent.Next(1000, 9), std::nullopt);
  EXPECT_EQ(percent.Next(1000, 10), 1u);
  EXPECT_EQ(percent.Next(1000, 19), std::nullopt);
  EXPECT_EQ(percent.Next(1000, 1000), 100u);
  EXPECT_EQ(percent.Next(1000, 5000), std::nullopt) << "no more than all of it";
}

TEST(DownloadPathTest, FoldersAreSeparatedBySlashesAndOnlyAsciiIsRequested) {
  EXPECT_EQ(RequestPath(u"\\pub\\old/Q1101.zip"), "/pub/old/Q1101.zip");
  EXPECT_EQ(RequestPath(u"/pub/\u00e9.zip"), std::nullopt);
}

}  // namespace
}  // namespace foyer
