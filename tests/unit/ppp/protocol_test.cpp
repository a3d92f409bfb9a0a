#include "platform/uefi/protocols/ipv4.h"
#include "update/net/ppp/pppoe_protocol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/protocols/vendor_var_cache.h"
#include "platform/uefi/protocol.h"
#include "tests/support/firmware/events.h"
#include "tests/unit/ppp/concentrator.h"

namespace foyer::test {
namespace {

constexpr size_t kMediaHeader = 14;

// One Ethernet adapter's managed network, wired to the scripted concentrator.
struct FakeAdapter {
  efi::ManagedNetworkProtocol mnp{GetModeData, Configure, nullptr, nullptr, Transmit, Receive, Cancel, Poll};
  efi::ServiceBindingProtocol mnp_binding{CreateMnpChild, DestroyChild};
  efi::ServiceBindingProtocol ip4_binding{CreateIp4Child, DestroyChild};
  int ip4 = 0;
  efi::Handle handle = nullptr;
  Concentrator peer;
  efi::ManagedNetworkToken* receive = nullptr;
  std::optional<efi::ManagedNetworkConfigData> config;
  Bytes delivered;
  efi::ManagedNetworkReceiveData data{};
  Event recycle;
  int destroyed = 0;  // Children of either binding.

  static FakeAdapter* self;

  static Status GetModeData(efi::ManagedNetworkProtocol*, efi::ManagedNetworkConfigData*,
                            efi::SimpleNetworkMode* mode) {
    *mode = {};
    mode->media_header_size = kMediaHeader;
    mode->address_size = kClient.size();
    std::copy(kClient.begin(), kClient.end(), mode->current_address.bytes);
    return Status::Success;
  }
  static Status Configure(efi::ManagedNetworkProtocol*, const efi::ManagedNetworkConfigData* config) {
    if (config)
      self->config = *config;
    else
      self->config.reset();
    return Status::Success;
  }
  static Status Transmit(efi::ManagedNetworkProtocol*, efi::ManagedNetworkToken* token) {
    const efi::ManagedNetworkTransmitData& data = *token->packet.transmit;
    EXPECT_EQ(data.header_length, kMediaHeader);
    const auto* bytes = static_cast<const uint8_t*>(data.fragments[0].buffer);
    EXPECT_EQ(data.fragments[0].length, data.data_length + kMediaHeader);
    self->peer.Send(Bytes(bytes, bytes + data.fragments[0].length));
    token->status = Status::Success;
    gBS->SignalEvent(token->event);
    return Status::Success;
  }
  static Status Receive(efi::ManagedNetworkProtocol*, efi::ManagedNetworkToken* token) {
    self->receive = token;
    return Status::Success;
  }
  static Status Cancel(efi::ManagedNetworkProtocol*, efi::ManagedNetworkToken* token) {
    if (token == self->receive) self->receive = nullptr;
    return Status::Success;
  }
  // Hands the next frame of the concentrator's to the armed receive.
  static Status Poll(efi::ManagedNetworkProtocol*) {
    if (!self->receive || !self->config) return Status::NotReady;
    auto frame = self->peer.Next();
    if (!frame) return Status::NotReady;
    const uint16_t type = static_cast<uint16_t>((*frame)[12] << 8 | (*frame)[13]);
    const uint16_t filter = self->config->protocol_type_filter;
    if (filter != 0 && filter != type) return Status::NotReady;
    self->delivered = *std::move(frame);
    self->recycle = *Event::Create();
    self->data = {};
    self->data.recycle = self->recycle.get();
    self->data.address_length = kClient.size();
    self->data.protocol_type = type;
    self->data.destination_address = self->delivered.data();
    self->data.source_address = self->delivered.data() + kClient.size();
    self->data.packet_data = self->delivered.data() + kMediaHeader;
    self->data.data_length = static_cast<uint32_t>(self->delivered.size() - kMediaHeader);
    efi::ManagedNetworkToken* token = std::exchange(self->receive, nullptr);
    token->status = Status::Success;
    token->packet.receive = &self->data;
    gBS->SignalEvent(token->event);
    return Status::Success;
  }
  static Status CreateMnpChild(efi::ServiceBindingProtocol*, efi::Handle* child) {
    return InstallProtocol(*child, efi::ManagedNetworkProtocol::kGuid, &self->mnp);
  }
  static Status CreateIp4Child(efi::ServiceBindingProtocol*, efi::Handle* child) {
    return InstallProtocol(*child, efi::kIp4ProtocolGuid, &self->ip4);
  }
  static Status DestroyChild(efi::ServiceBindingProtocol*, efi::Handle) {
    ++self->destroyed;
    return Status::Success;
  }
};
FakeAdapter* FakeAdapter::self;

class ProtocolTest : public testing::Test {
 protected:
  ProtocolTest() {
    FakeAdapter::self = &adapter_;
    std::memcpy(config_.Login_Name, "user", 5);
    std::memcpy(config_.Login_Password, kPassword, sizeof(kPassword));
    protocol_.image = gImageHandle;
  }

  void Plug() {
    InstallProtocol(adapter_.handle, efi::ManagedNetworkProtocol::kServiceBindingGuid, &adapter_.mnp_binding);
    InstallProtocol(adapter_.handle, efi::kIp4ServiceBindingGuid, &adapter_.ip4_binding);
    InstallProtocol(setup_);
  }

  FakeAdapter adapter_;
  VendorVarCacheProtocol setup_{};
  NetPppoeProtocol protocol_ = NewNetPppoeProtocol();
  PppoeConfigData config_{};
  // A link lives on for the rest of the boot, as its caller keeps it.
  static inline PppoeService* service_ = nullptr;
};

TEST_F(ProtocolTest, ASessionComesUpOverTheManagedNetworkAndIsPublished) {
  Plug();
  size_t count = 0;
  efi::Handle* handles = nullptr;
  ASSERT_EQ(protocol_.DeviceHandle(&protocol_, &count, &handles), Status::Success);
  ASSERT_EQ(count, 1u);
  ASSERT_EQ(protocol_.PPPOEInit(&protocol_, handles[0], &service_, &config_), Status::Success);
  gBS->FreePool(handles);
  EXPECT_EQ(adapter_.config->protocol_type_filter, pppoe::kDiscoveryType);

  ASSERT_EQ(protocol_.Discovery(&protocol_, service_), Status::Success);
  uint8_t local[4] = {}, dns[4] = {};
  ASSERT_EQ(protocol_.Session(&protocol_, service_, local, dns), Status::Success);
  EXPECT_TRUE(std::equal(kAssigned.begin(), kAssigned.end(), local));
  EXPECT_TRUE(std::equal(kDns.begin(), kDns.end(), dns));
  const auto* record = LocateProtocol<VornPppoeData>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->enabled, 1);
  EXPECT_TRUE(std::equal(kClient.begin(), kClient.end(), record->ClientAddress));

  // The link stays up for the download, and a loader may start after it: the password does not outlive
  // the boot services, whose memory the operating system inherits.
  EXPECT_STREQ(config_.Login_Password, kPassword);
  SignalEventGroup(efi::kExitBootServicesGroup);
  EXPECT_THAT(config_.Login_Password, testing::Each(0));

  ASSERT_EQ(protocol_.PPPOE_Stop(&protocol_, service_), Status::Success);
  EXPECT_EQ(record->enabled, 0);
  EXPECT_FALSE(adapter_.receive) << "receiving stopped";
  const Bytes& last = adapter_.peer.sent.back();
  EXPECT_EQ(last[15], ToUnderlying(pppoe::Code::Padt));
}

// The waits between the PADIs double from half a second up to four seconds.
TEST_F(ProtocolTest, WithoutAnAnswerDiscoveryFailsInAboutFifteenSeconds) {
  Plug();
  adapter_.peer.answers_padi = false;
  size_t count = 0;
  efi::Handle* handles = nullptr;
  ASSERT_EQ(protocol_.DeviceHandle(&protocol_, &count, &handles), Status::Success);
  ASSERT_EQ(protocol_.PPPOEInit(&protocol_, handles[0], &service_, &config_), Status::Success);
  gBS->FreePool(handles);
  const Duration start = fake::Now();
  EXPECT_EQ(protocol_.Discovery(&protocol_, service_), Status::Unsupported);
  EXPECT_EQ(adapter_.peer.padis, 6);
  EXPECT_GT(fake::Now().ticks - start.ticks, Seconds(15).ticks);
  EXPECT_LT(fake::Now().ticks - start.ticks, Seconds(17).ticks);
  EXPECT_EQ(protocol_.PPPOE_Stop(&protocol_, service_), Status::Success);
}

TEST_F(ProtocolTest, InitNeedsAnAdapterWithItsServices) {
  EXPECT_EQ(protocol_.PPPOEInit(&protocol_, nullptr, &service_, &config_), Status::Aborted);
  efi::Handle bare = nullptr;
  InstallProtocol(bare, "11111111-2222-3333-4444-555555555555"_guid, &adapter_.ip4);
  EXPECT_TRUE(IsError(protocol_.PPPOEInit(&protocol_, bare, &service_, &config_)));
  EXPECT_NE(fake::gLog.find("Locate Mnp Service Binding Fail"), std::string::npos);
  EXPECT_FALSE(service_) << "a link that could not be built is given back";

  InstallProtocol(adapter_.handle, efi::ManagedNetworkProtocol::kServiceBindingGuid, &adapter_.mnp_binding);
  EXPECT_TRUE(IsError(protocol_.PPPOEInit(&protocol_, adapter_.handle, &service_, &config_)));
  EXPECT_NE(fake::gLog.find("Locate Ip Service Binding Protocol Fail"), std::string::npos);
  EXPECT_EQ(adapter_.destroyed, 1) << "the managed network's child, made first, is given back";

  InstallProtocol(adapter_.handle, efi::kIp4ServiceBindingGuid, &adapter_.ip4_binding);
  EXPECT_EQ(protocol_.PPPOEInit(&protocol_, adapter_.handle, &service_, &config_), Status::NotFound)
      << "setup is not running";
}

}  // namespace
}  // namespace foyer::test
