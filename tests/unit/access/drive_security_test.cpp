#include "engine/strings/hii_strings.h"
#include "engine/values/setup_variables.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/disk_info.h"
#include "post_boot/access/drive_page.h"
#include "post_boot/access/drive_table.h"
#include "post_boot/access/drive_unlock.h"
#include "tests/support/boot/boot_test.h"
#include "tests/support/boot/lockable_drive.h"
#include "tests/support/firmware/handles.h"

namespace fake {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr StatusCode kStillLocked{efi::StatusCodeType::MajorError, 0x03051004};

class Drives : public BootTest {
 protected:
  Drives() { RegisterHddSecurityNotify(); }

  static efi::Handle Attach(LockableDrive& drive, const DevicePath& path = SataPath(PciPath(1), 3)) {
    static efi::DiskInfoProtocol info{.WhichIde = [](efi::DiskInfoProtocol*, uint32_t* port, uint32_t*) {
      *port = 3;
      return Status::Success;
    }};
    efi::Handle handle = AddDevice(path);
    InstallProtocol(handle, info);
    InstallProtocol<DriveSecurityProtocol>(handle, drive);
    InstallProtocol(handle, kDriveSecurityArrivalGuid, nullptr);
    return handle;
  }

  static HddSecurityStatus OpenPage(size_t drive) {
    UpdateHddSecurityVariable(drive);
    RefreshCachedVariable(var::kDriveSecurity);
    return *ReadVariableAs<HddSecurityStatus>(kDriveStatusVariable);
  }

  static ControlRecord Question(uint16_t offset) {
    ByteWriter code;
    code.U8(0x08).U8(17).Zeros(8).U16(offset).U8(0).U16(1).U16(32);
    return {.type = ControlType::Password,
            .variable = var::kDriveSecurity,
            .opcode = ifr::Opcode::FromCode(code.span())};
  }
};

TEST_F(Drives, TheMasterPasswordOpensOnTheFifthTryAndIsWipedWhenBootServicesEnd) {
  LockableDrive drive("Disk One", "USER", "MASTER");
  TypeInTurn({u"a\r", u"\r", u"b\r", u"\r", u"c\r", u"\r", u"d\r", u"\r", u"master\r"});
  const efi::Handle handle = Attach(drive);

  EXPECT_FALSE(drive.locked);
  EXPECT_THAT(screens.front(),
              AllOf(HasSubstr("P3:Disk One"), HasSubstr("Enter User password:"), HasSubstr("Press ESC")));
  EXPECT_THAT(screens.back(), AllOf(HasSubstr("Enter Master password:"), Not(HasSubstr("Press ESC"))));
  EXPECT_THAT(gStatusCodes, Not(Contains(kStillLocked)));
  EXPECT_TRUE(HasProtocol(handle, kDriveSecurityProcessedGuid));
  const HddSecurityStatus status = OpenPage(0);
  EXPECT_TRUE(status.drive_count == 1 && status.enabled && !status.locked && status.master_password_editable);

  ASSERT_EQ(*drive.drive_count, 1U);
  EXPECT_STREQ((*drive.drive_table)->password, "MASTER");
  SignalEventGroup(efi::kExitBootServicesGroup);
  EXPECT_THAT((*drive.drive_table)->password, testing::Each(0));
}

TEST_F(Drives, ADriveThatStaysLockedIsNotAskedForAgain) {
  LockableDrive drive("Disk", "USER", ""), open("Open", "", "", DriveBus::Ide), nowhere("No PCI", "USER", "");
  const int& done = CountSignals(kDriveSecurityDoneGuid);
  TypeInTurn({u"\x1b", u"\r"});
  Attach(drive);
  EXPECT_THAT(screens.back(), HasSubstr("Invalid Password. HDD is Locked"));
  EXPECT_THAT(gStatusCodes, Contains(kStillLocked));

  Attach(nowhere, DevicePath());
  Attach(open, PciPath(2));
  EXPECT_EQ(done, 3);
  EXPECT_EQ(OpenPage(1).drive_count, 2);
  EXPECT_EQ(OwnText(GetHddSecurityDevice(1)->label), u"HDD1:Open");
}

TEST_F(Drives, ADriveThatHasCountedOutAsksForAPowerCycle) {
  LockableDrive drive("Disk", "USER", "MASTER");
  drive.attempts_left = 1;
  TypeInTurn({u"a\r", u"\r", u"\r"});
  Attach(drive);
  EXPECT_THAT(screens.back(), HasSubstr("Power-off the system and then power it on to unlock the drive"));
}

TEST_F(Drives, NoneIsAskedForOnceABootHasBegun) {
  LockableDrive first("First", "", ""), late("Late", "USER", "");
  Attach(first);
  PrecheckHddSecurity();
  Attach(late, PciPath(2));
  EXPECT_TRUE(first.frozen && late.locked);
}

TEST_F(Drives, ThePageSetsChecksAndClearsAndReportsARefusal) {
  const ControlRecord user = Question(18), master = Question(82);
  EXPECT_EQ(StoreHddPassword(user, u"x"), Status::AccessDenied);
  EXPECT_THAT(messages, testing::ElementsAre(HasSubstr("Setting password is not supported for this drive")));
  EXPECT_EQ(StoreHddPassword({.variable = var::kPasswords}, u"x"), Status::Unsupported);

  LockableDrive drive("Disk", "", "");
  Attach(drive);
  OpenPage(0);
  EXPECT_EQ(CheckHddPassword(user, {}, DrivePasswordCheck::IsSet), Status::Unsupported);
  EXPECT_EQ(StoreHddPassword(user, u"secret"), Status::Success);
  EXPECT_TRUE(drive.HasUserPassword("SECRET"));

  RefreshHddSecurityStatus();
  EXPECT_EQ(CheckHddPassword(user, {}, DrivePasswordCheck::IsSet), Status::Success);
  EXPECT_EQ(CheckHddPassword(master, {}, DrivePasswordCheck::IsSet), Status::Unsupported);
  EXPECT_EQ(CheckHddPassword(user, u"wrong", DrivePasswordCheck::Unlock), Status::Unsupported);
  EXPECT_EQ(CheckHddPassword(user, u"secret", DrivePasswordCheck::Unlock), Status::Success);
  EXPECT_EQ(StoreHddPassword(user, u""), Status::Success);
  EXPECT_TRUE(drive.HasUserPassword(""));

  drive.frozen = true;
  EXPECT_EQ(StoreHddPassword(user, u"refused"), Status::AccessDenied);
}

}  // namespace
}  // namespace fake
