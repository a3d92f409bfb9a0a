#include "engine/forms/form_tables.h"
#include "engine/hooks.h"
#include "engine/model/model.h"
#include "engine/values/setup_actions.h"
#include "engine/values/value_cache.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/disk_controller.h"
#include "platform/protocols/legacy_region_copy.h"
#include "platform/protocols/os_service.h"
#include "platform/protocols/pending_reset.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/system_table.h"
#include "post_boot/post/board_hooks/legacy_support.h"
#include "post_boot/post/board_hooks/platform_services.h"
#include "post_boot/post/board_hooks/setup_hooks.h"
#include "tests/support/firmware/drives.h"
#include "tests/support/firmware/handles.h"
#include "tests/support/firmware/hardware.h"
#include "tests/unit/post/post_rig.h"

namespace foyer {
namespace {

using testing::ElementsAre;
using BoardHooks = PostRig;

constexpr size_t kSetupSize = 452;
constexpr size_t kCsmChoice = setup_layout::kLaunchCsm.offset;
constexpr size_t kCsmState = setup_layout::kCsmState.offset;

Bytes SetupWith(size_t offset, uint8_t value) {
  Bytes setup(kSetupSize);
  setup[offset] = value;
  return setup;
}

TEST_F(BoardHooks, TheNextSaveSettlesTheCsmState) {
  constexpr VariableIndex kSecureBoot = 30;
  gVariableList[kSecureBoot] = {.guid = kMainFormSetGuid, .name = u"SecureBootSetup"};
  gWorkingValues.Grow(gVariableList.size());
  const struct {
    uint8_t choice, secure_boot, forced, state;
  } cases[] = {{0, 1, 0, 2}, {0, 0, 0, 1}, {0, 1, 1, 1}, {2, 0, 1, 2}};
  for (const auto& [choice, secure_boot, forced, state] : cases) {
    WriteVariable(kSetupVariable, kStoredRuntime, SetupWith(kCsmState, 2));
    WriteVariable(kDefaultBootOrderVariable, kStoredRuntime, Bytes{1, 0});
    WriteVariable({u"ForceCsmEnable", kSetupVariable.guid}, kStoredRuntime, Bytes(forced, 1));
    gWorkingValues.Set(var::kSetup, SetupWith(kCsmChoice, choice));
    gWorkingValues.Set(kSecureBoot, Bytes{secure_boot});
    InitCsmSetupState();
    SignalProtocolNotify(kBeforeSaveGuid);
    EXPECT_EQ(gWorkingValues.Get(var::kSetup)[kCsmState], state);
    EXPECT_EQ(gWorkingValues.Get(var::kSetup)[444], choice == 0 ? 5 : 0);
    EXPECT_EQ(!ReadVariable(kDefaultBootOrderVariable), state == 1);
  }

  gWorkingValues.Set(var::kSetup, Bytes(kCsmState));
  InitCsmSetupState();
  SignalProtocolNotify(kBeforeSaveGuid);
  EXPECT_EQ(gWorkingValues.Get(var::kSetup), Bytes(kCsmState));
}

TEST_F(BoardHooks, TheAcpiPointerIsCopiedForLoadersAndErasedForTheLegacyBios) {
  static std::vector<size_t> sizes;
  static LegacyRegionCopyProtocol region = {
      .Copy = [](const void*, size_t, size_t size, LegacyRegionCopy* result) {
        sizes.push_back(size);
        if (result) *result = {0xF0000, size};
        return Status::Success;
      }};
  InstallProtocol(region);
  static uint8_t table[36];
  for (const Guid& guid : {efi::kAcpi20TableGuid, efi::kSmbiosTableGuid}) {
    gBS->InstallConfigurationTable(&guid, table);
  }
  CopyTablesToLegacyRegion();
  EXPECT_THAT(sizes, ElementsAre(36, 5, 31));

  WriteVariable(kSetupVariable, kStoredRuntime, SetupWith(kCsmState, 1));
  const auto registers = fake::gMsrs = {{0xC0010010, 9}, {0x26C, 1}, {0x26D, 2}, {0x26E, 3}, {0x26F, 4}};
  ClearLegacyRsdpCopy();
  EXPECT_EQ(fake::gMemoryWrites.size(), 36u);
  EXPECT_EQ(fake::gMemoryWrites.back(), (fake::Access{0xF0023, 0}));
  EXPECT_EQ(fake::gMsrs, registers);
}

TEST_F(BoardHooks, BeforeAResetOnlySuitableDrivesAreToldToForgetTheirSettings) {
  using enum SataDriveFeature;
  static SataDrive drives[] = {
      {drives + 1, 0, SataDriveState::Present, {SettingsPreservation, SettingsPreservationRequired}},
      {drives + 2, 1, {}, SettingsPreservation},
      {drives + 3, SataDrive::kNoPort, SataDriveState::Present, SettingsPreservation},
      {nullptr, 3, SataDriveState::Present, SettingsPreservation},
  };
  static std::vector<int> sent;
  static DiskControllerProtocol controller = {
      drives, [](auto*, SataDrive* drive, const AtaCommand* command) {
        sent.insert(sent.end(), {drive->port, command->command, command->feature, command->count});
        return Status::Success;
      }};
  InstallProtocol(controller);
  fake::gCmos[0x84] = fake::gPorts[0x73] = 0xFF;
  HookBeforeReset();
  EXPECT_THAT(sent, ElementsAre(3, 0xEF, 0x90, 6));
  EXPECT_THAT(fake::gPortWrites, ElementsAre(fake::Access{0x72, 0x84}, fake::Access{0x73, 0xFD}));
}

TEST_F(BoardHooks, TheBoardsWindowsBootManagerIsTakenOnlyFromAFixedDisk) {
  static OsServiceProtocol service = {.WantsLaunch = [] { return true; },
                                      .GetRecord =
                                          [](OsServiceRecord* record) {
                                            return *record = {1, u"Rescue"}, Status::Success;
                                          }};
  InstallProtocol(service);
  static efi::BlockIoMedia media;
  static efi::BlockIoProtocol disk = {.media = &media};
  efi::Handle volume = fake::AddDevice(DevicePath().With(efi::DevicePathKind::Pci, Bytes{0, 2}));
  fake::AddDrive(volume).files[u"EFI\\Rescue\\Boot\\bootmgfw.efi"] = {1};
  InstallProtocol(volume, disk);
  static int started = 0;
  gBS->LoadImage = [](bool, efi::Handle, const efi::DevicePathProtocol*, const void*, size_t, efi::Handle*) {
    return Status::Success;
  };
  gBS->StartImage = [](efi::Handle, size_t*, char16_t**) { return ++started, Status::Success; };
  for (const bool removable : {true, false}) {
    media.removable = removable;
    LaunchWindowsBootManager();
    EXPECT_EQ(started, removable ? 0 : 1);
  }
}

TEST_F(BoardHooks, APendingResetIsCarriedOut) {
  static PendingResetProtocol reset = {0, ToUnderlying(efi::ResetType::Warm)};
  InstallProtocol(reset);
  gRT->ResetSystem = [](efi::ResetType type, Status, size_t, const void*) {
    std::_Exit(ToUnderlying(type) + reset.pending);
  };
  HandlePendingReset();
  reset.pending = 1;
  EXPECT_EXIT(HandlePendingReset(), testing::ExitedWithCode(1), "");
}

TEST_F(BoardHooks, ConsoleReadyWaitsForAKeyboard) {
  int signals = 0;
  const auto listener = Event::OnGroup(kConsoleReadyGroup, [&signals] { ++signals; });
  auto* const keyboard = std::exchange(gST->con_in, nullptr);
  SignalConsoleReadyGroup();
  SignalConsoleReadyGroup();
  EXPECT_EQ(signals, 0);
  gST->con_in = keyboard;
  InstallProtocol(*keyboard);
  InstallProtocol(*keyboard);
  EXPECT_EQ(signals, 1);
}

TEST_F(BoardHooks, TheTabsBecomeTopLevelPages) {
  gPageIdList = {{.guid = kMainFormSetGuid}, {}};
  gPageList = {{{.form_id = 0x2714, .parent = 1}},
               {{.form_id = 0x2711, .flags = PageFlag::DefaultParent}},
               {{.page_id = 1, .form_id = 0x2714, .parent = 1}}};
  AdjustSecureBootPages();
  EXPECT_EQ(gPageList[0].parent, kRootPage);
  EXPECT_EQ(gPageList[1].flags, PageFlag::NotTopLevel);
  EXPECT_EQ(gPageList[2].parent, 1);
}

}  // namespace
}  // namespace foyer
