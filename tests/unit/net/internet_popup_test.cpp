// The internet update on the update tool's page, driven by keys: switching the network stack on, the
// connection popup's panels, and a download by DHCP that ends at the check of the image.
#include <map>

#include "build_settings.h"
#include "platform/protocols/board_variables.h"
#include "strings/update.h"
#include "tests/support/firmware/runtime.h"
#include "tests/unit/frontend/dialogs/dialogs_test.h"
#include "tests/unit/net/fake_adapter.h"
#include "tests/unit/net/zip_fixture.h"
#include "update/internet_link.h"
#include "update/internet_update.h"
#include "update/update_tool.h"

namespace foyer {
namespace {

using efi::ScanCode;

constexpr size_t kInternetUpdateItem = ToUnderlying(BoardItem::InternetUpdate);

class InternetPopup : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    gNetwork = {};
    Bytes items(kBoardItemVariableSize, 0);
    items[kInternetUpdateItem] = 1;
    ASSERT_EQ(WriteVariable(kBoardItemVariable, kStoredRuntime, items), Status::Success);
    SwitchStack(1);
    OpenSetup();
    Do([] { KzFlashEnter(); });
    ASSERT_EQ(InternetButton(), u"Internet (Offline)");
  }

  static void SwitchStack(uint8_t on) {
    Bytes stack(kNetworkStackVariableSize, 0);
    stack[0] = on;
    ASSERT_EQ(WriteVariable(kNetworkStackVariable, kStoredRuntime, stack), Status::Success);
  }
  // The tool's own page draws it.
  static std::u16string InternetButton() { return OwnText(str::kInternetButton); }
  static Bytes StoredBytes(const VariableName& name) { return ReadVariable(name).value_or({}); }

  void OpenPopup() {
    Do(StartInternetUpdate);
    ASSERT_TRUE(Shows(u"Please select the Internet connection type."));
  }
  // A type button acts on its second press.
  void Choose(std::u16string_view type) {
    Click(type.data());
    Click(type.data());
  }
};

TEST_F(InternetPopup, SwitchingTheStackOnWritesTheSettingsAndResetsOnlyAfterTheWrites) {
  SwitchStack(0);
  const Bytes setup = StoredBytes(kSetupVariable);
  ASSERT_TRUE(setup_layout::kNetworkRom.In(setup));

  // Declined: nothing changes.
  Do(StartInternetUpdate);
  ASSERT_TRUE(Shows(u"then reboots the system automatically"));
  EXPECT_TRUE(SavePng(PicturePath("network_stack_question")));
  Click(u"No");
  EXPECT_TRUE(fake::gResets.empty());
  EXPECT_EQ(StoredBytes(kNetworkStackVariable)[0], 0);

  // Settings that cannot be read are not written back, and the machine is not reset.
  const VariableName setup_name = kSetupVariable;
  fake::gVariables.erase({setup_name.guid, setup_name.name});
  Do(StartInternetUpdate);
  Click(u"Yes");
  EXPECT_TRUE(fake::gResets.empty());
  EXPECT_EQ(StoredBytes(kNetworkStackVariable)[0], 0);
  EXPECT_TRUE(StoredBytes(kSetupVariable).empty());

  ASSERT_EQ(WriteVariable(kSetupVariable, kStoredRuntime, setup), Status::Success);
  Do(StartInternetUpdate);
  Click(u"Yes");
  ASSERT_EQ(fake::gResets.size(), 1u);
  EXPECT_EQ(fake::gResets[0], efi::ResetType::Cold);
  EXPECT_EQ(StoredBytes(kNetworkStackVariable)[0], 1);
  Bytes expected = setup;
  expected[setup_layout::kNetworkRom.offset] = setup_layout::kNetworkRomUefi;
  EXPECT_EQ(StoredBytes(kSetupVariable), expected);
  EXPECT_EQ(StoredBytes(kEnterUpdateVariable), Bytes{1});
}

TEST_F(InternetPopup, TheConnectionTypesOpenTheirPanelsAndAFailedLinkSaysSo) {
  OpenPopup();
  EXPECT_TRUE(SavePng(PicturePath("connection_types")));
  Click(u"PPPoE");
  EXPECT_TRUE(Shows(u"Please select the Internet connection type.")) << "a first press only selects";
  Click(u"PPPoE");
  ASSERT_TRUE(Shows(u"Please enter your PPPoE account and password"));
  Type(u"foyer-user");
  Press(u'\r');
  Press(ScanCode::Down);
  Type(u"secret");
  EXPECT_TRUE(Shows(u"******"));
  EXPECT_FALSE(Shows(u"secret"));
  EXPECT_TRUE(SavePng(PicturePath("connection_pppoe")));
  Click(u"Back");
  Choose(u"Fixed IP");
  ASSERT_TRUE(Shows(u"Primary DNS Server:"));
  Type(u"250");
  Press(u'\r');
  EXPECT_TRUE(SavePng(PicturePath("connection_fixed")));
  Click(u"Back");

  // The machine has no adapter.
  Choose(u"DHCP");
  ASSERT_TRUE(Shows(u"Connection Failed."));
  EXPECT_TRUE(Shows(u"Please check your network connection and try again."));
  EXPECT_TRUE(SavePng(PicturePath("connection_failed")));
  Click(u"OK");
  EXPECT_EQ(InternetButton(), u"Internet (Offline)");
  EXPECT_FALSE(Shows(u"Connection Failed."));
}

TEST_F(InternetPopup, ByDhcpTheNewestFileIsOfferedDownloadedAndCheckedBeforeItRuns) {
  fake::NetworkAdapter adapter;
  std::map<std::string, std::string> files;
  const Bytes zip = Archive({.name = "Q1201.CAP", .data = Bytes(50000, 0x11)});
  files[IndexPath(true)] =
      "<version> 1001\r\n<release-date> 01/02/2018\r\n<path> /pub/Q1001.zip\r\n"
      "<version> 1201\r\n<release-date> 07/03/2019\r\n<path> /pub/bios/Q1201.zip\r\n";
  files["/pub/bios/Q1201.zip"] = std::string(zip.begin(), zip.end());
  adapter.resolver = [](ByteSpan query) -> std::optional<Bytes> {
    Bytes reply(query.begin(), query.end());
    reply[2] = 0x81, reply[3] = 0x80, reply[7] = 1;
    const Bytes record = {0xC0, 0x0C, 0, 1, 0, 1, 0, 0, 1, 0, 0, 4, 198, 51, 100, 80};
    reply.insert(reply.end(), record.begin(), record.end());
    return reply;
  };
  adapter.server = [&files](std::string_view request) -> fake::Exchange {
    const std::string path(request.substr(4, request.find(' ', 4) - 4));
    if (!files.contains(path)) return {{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"}};
    return {{"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(files[path].size()) + "\r\n\r\n",
             files[path]}};
  };

  OpenPopup();
  Choose(u"DHCP");
  ASSERT_TRUE(Shows(u"Latest BIOS file:"));
  EXPECT_TRUE(Shows(u"Q1201.zip"));
  EXPECT_FALSE(Shows(u"Downloading, please wait"));
  EXPECT_EQ(InternetButton(), u"Internet (Online)");
  EXPECT_TRUE(SavePng(PicturePath("connection_latest")));

  // The host has no flash driver to vouch for the image.
  Click(u"OK");
  ASSERT_TRUE(Shows(u"Selected file is not a proper BIOS!"));
  EXPECT_EQ(adapter.connections, 1);
  Press(u'\r');

  // With the link up, the next start asks the server at once; at the newest version there is nothing to do.
  files[IndexPath(true)] = "<version> 1002\r\n<release-date> 03/07/2019\r\n<path> /pub/bios/Q1002.zip\r\n";
  Do(StartInternetUpdate);
  ASSERT_TRUE(Shows(u"BIOS version is already up to date!"));
  EXPECT_TRUE(SavePng(PicturePath("connection_up_to_date")));
  EXPECT_TRUE(gNetwork.connected) << "the link stays up";
  Click(u"OK");

  // A missing index stops the link.
  files.clear();
  Do(StartInternetUpdate);
  ASSERT_TRUE(Shows(u"File not found!"));
  EXPECT_FALSE(gNetwork.connected);
  Click(u"OK");
  EXPECT_EQ(InternetButton(), u"Internet (Offline)");

  // Any other flag than 1 picks the second server.
  EXPECT_EQ(gNetwork.host, settings::kUpdateServers[0]);
  ASSERT_EQ(WriteVariable(kFtmActiveVariable, kStoredRuntime, Bytes{0}), Status::Success);
  OpenPopup();
  EXPECT_EQ(gNetwork.host, settings::kUpdateServers[1]);
}

}  // namespace
}  // namespace foyer
