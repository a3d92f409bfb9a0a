#include <gtest/gtest.h>

#include "engine/model/setup_data.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/value_cache.h"
#include "platform/base/byte_writer.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/form_browser.h"
#include "platform/uefi/protocols/hii_font.h"
#include "platform/uefi/variable.h"
#include "post_boot/post/post_services.h"
#include "tests/support/firmware/firmware_volume.h"
#include "tests/support/firmware/hii.h"

namespace foyer {
namespace {

constexpr Guid kOtherGuid = "11223344-5566-7788-99AA-BBCCDDEEFF00"_guid;

class Entry : public testing::Test {
 protected:
  Entry() {
    SetupData data;
    data.pages.resize(1);
    data.page_ids.resize(1);
    data.variables.resize(var::kReservedCount);
    data.variables[var::kBootTimeout] = {.guid = kOtherGuid, .name = u"Timeout"};
    sections_ = {{efi::SectionType::FreeformSubtypeGuid, ToBytes(BytesOf(kOtherGuid))},
                 {efi::SectionType::FreeformSubtypeGuid,
                  ByteWriter().Write(kSetupDataSectionGuid).Bytes(SerializeSetupData(data)).Take()}};
  }

  static Status Start() { return ImageMain(gImageHandle, gST); }

  static void ExpectFailureWithoutTrace(Status expected) {
    const std::vector<efi::Handle> handles = AllHandles();
    EXPECT_EQ(Start(), expected);
    EXPECT_EQ(AllHandles(), handles);
    EXPECT_TRUE(fake::gPackageLists.empty());
  }

  static Status Send(std::vector<HiiHandle> handles) {
    auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
    return browser->SendForm(browser, handles.data(), handles.size(), nullptr, 0, nullptr, nullptr);
  }

  std::vector<fake::Section>& sections_ = fake::gFirmwareFiles[fake::kDriverFile];
};

TEST_F(Entry, LoadsTheValuesAndTakesThePlaceOfTheFirstOtherBrowser) {
  efi::FormBrowser2Protocol first{};
  efi::FormBrowser2Protocol second{};
  InstallProtocol(first);
  InstallProtocol(second);
  WriteVariable({u"Timeout", kOtherGuid}, kStoredRuntime, Bytes{3, 0});

  ASSERT_EQ(Start(), Status::Success);
  EXPECT_EQ(gWorkingValues.Get(var::kBootTimeout), (Bytes{3, 0}));
  EXPECT_EQ(LocateProtocol<efi::FormBrowser2Protocol>(), &second);
  EXPECT_TRUE(HandleProtocol<efi::FormBrowser2Protocol>(gEngineHandle));
  EXPECT_TRUE(HandleProtocol<PostServicesProtocol>(gEngineHandle));
}

TEST_F(Entry, FailsWithoutSetupData) {
  sections_.pop_back();
  ExpectFailureWithoutTrace(Status::NotFound);
}

TEST_F(Entry, FailsOnDamagedSetupData) {
  sections_.back().data.resize(1000);
  ExpectFailureWithoutTrace(Status::VolumeCorrupted);
}

TEST_F(Entry, FailsWithoutAnHiiProtocol) {
  UninstallProtocol(LocateHandles<efi::HiiFontProtocol>().at(0), *LocateProtocol<efi::HiiFontProtocol>());
  ExpectFailureWithoutTrace(Status::NotFound);
}

TEST_F(Entry, WithdrawsEverythingWhenItCannotWatchForConsoles) {
  gBS->RegisterProtocolNotify = [](auto...) { return Status::OutOfResources; };
  ExpectFailureWithoutTrace(Status::OutOfResources);
}

TEST_F(Entry, SendFormRefusesWhatItCannotShow) {
  ASSERT_EQ(Start(), Status::Success);
  EXPECT_EQ(Send({}), Status::InvalidParameter);
  EXPECT_EQ(Send({gOwnHiiHandle, nullptr}), Status::NotFound);
  EXPECT_EQ(gPostStatus, PostStatus::Loaded);

  static std::u16string shown;
  gPostServices.PostDisplayMessageBox = [](const char16_t* title, auto...) {
    return shown = title, Status::Success;
  };
  gInSetup = true;
  EXPECT_EQ(Send({gOwnHiiHandle}), Status::Unsupported);
  EXPECT_EQ(shown, u"SendForm Unsupported");
}

}  // namespace
}  // namespace foyer
