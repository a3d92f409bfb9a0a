#include "post_boot/vendor_var_cache.h"

#include "engine/state.h"
#include "engine/values/setup_actions.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "tests/support/boot/boot_test.h"
#include "tests/support/firmware/hii.h"

namespace fake {
namespace {

using testing::ElementsAre;

class VendorVarCache : public BootTest {
 protected:
  VendorVarCacheProtocol* cache =
      (InstallVendorVarCacheProtocol(), HandleProtocol<VendorVarCacheProtocol>(gImageHandle));
};

TEST_F(VendorVarCache, EveryRoadLeadsToTheWorkingBytesThemselves) {
  const Bytes value{1, 2, 3};
  ASSERT_EQ(cache->SetSetupVariable(var::kSetup, value.data(), value.size()), Status::Success);
  void* data = nullptr;
  size_t size = 0;
  EXPECT_EQ(cache->FindCachedVariable(u"Setup", &efi::kGlobalVariableGuid, &data, &size), Status::NotFound);
  EXPECT_EQ(cache->FindCachedVariable(u"setup", &kSetupVariable.guid, &data, &size), Status::NotFound);
  ASSERT_EQ(cache->FindCachedVariable(u"Setup", &kSetupVariable.guid, &data, &size), Status::Success);
  EXPECT_EQ(size, 3U);
  EXPECT_EQ(cache->GetSetupVariable(var::kSetup, &size), data);
  EXPECT_EQ(cache->GetSetupVariable(999, &size), nullptr);

  SetupDataTables tables{};
  cache->GetSetupDataTables(&tables);
  EXPECT_EQ(tables.values[var::kSetup].data, data);
  EXPECT_EQ(*static_cast<const uint32_t*>(tables.variable_list), var::kReservedCount);

  static_cast<uint8_t*>(data)[1] = 9;
  SaveSetupChanges();
  EXPECT_THAT(*ReadVariable(kSetupVariable), ElementsAre(1, 9, 3));
}

TEST_F(VendorVarCache, ServesDialogsAndIsAnnouncedAtEveryStartOfSetup) {
  int announcements = 0;
  const auto ready = Event::OnGroup(VendorVarCacheProtocol::kReadyGroup, [&] { ++announcements; });
  InstallVendorVarCacheProtocol();
  EXPECT_EQ(announcements, 1);

  const VendorMessage message{
      .title = 1, .strings = AddPackageList({}, {{1, u"Title"}, {2, u"Text"}}), .message = 2};
  EXPECT_EQ(cache->ShowMessageBox(&message, 2), 1);
  EXPECT_EQ(cache->LaunchProfileTool(nullptr), Status::LoadError);
  EXPECT_THAT(messages,
              ElementsAre("Title: Text", testing::StartsWith("Unable to launch VORN User Profile: Please")));

  LocateProtocol<PostServicesProtocol>()->PostDisplayMessageBox = [](auto...) { return Status::NotReady; };
  EXPECT_EQ(cache->ShowMessageBox(&message, 2), 255);
}

}  // namespace
}  // namespace fake
