/*
 * Runs the boot flow against simulated variables, keys and time, and compares the order in which
 * it tries boot options and enters setup. A replaced LoadImage and an event on setup's return pass
 * step names to Record, and a test gives Expect the sequence it wants. Record ends the process
 * once that many steps are taken, so closing checks belong in the function handed to Expect.
 * Variables and keystrokes have to be in place before that call.
 */
#include <cstdlib>

#include "engine/hooks.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/protocols/cmos_state.h"
#include "platform/protocols/fast_boot.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "post_boot/boot/option_variables.h"
#include "post_boot/post/boot_flow.h"
#include "post_boot/post/cmos_check.h"
#include "post_boot/post/hot_keys.h"
#include "post_boot/post/os_indications.h"
#include "post_boot/post/post_flow.h"
#include "strings/post.h"
#include "tests/support/firmware/firmware.h"
#include "tests/unit/post/post_rig.h"

namespace foyer {
namespace {

using enum BootFlowCondition;
using efi::ShiftState;

VariableName Global(const char16_t* name) { return {name, efi::kGlobalVariableGuid}; }

// Every loader fails to load, and setup, lacking a pointer, returns at once.
class PostFlow : public PostRig {
 protected:
  // A zero timeout boots without a wait unless a test sets another. LoadImage names the option by
  // BootCurrent, or "fallback" when that is unset, and fails so that the flow moves on.
  PostFlow() {
    fake::gTimeLimit = Seconds(60);
    SetTimeout(0);
    gBS->LoadImage = [](bool, efi::Handle, const efi::DevicePathProtocol*, const void*, size_t,
                        efi::Handle*) {
      const auto number = ReadVariableAs<uint16_t>(kBootCurrentVariable);
      Record(number ? Format("%d", *number) : "fallback");
      return Status::NotFound;
    };
    setup_watch_ = *Event::OnProtocol(kSetupReturnedGuid,
                                      [] { Record(gPostStatus == PostStatus::BootMenu ? "menu" : "setup"); });
    gSetupData.page_ids = {{}, {.form_class = 1}, {.form_class = 0xF00C}};
    gPageIdList = gSetupData.page_ids;
    gPageList = {{}, {{.page_id = 2, .form_id = 1}}, {{.page_id = 1, .form_id = 0x2714}}};
  }

  static void SetTimeout(uint16_t seconds) {
    WriteVariable(Global(u"Timeout"), kStoredRuntime, BytesOf(seconds));
  }

  // Returns the stored bytes because a key option carries a checksum of the boot option it refers
  // to.
  static Bytes AddOption(uint16_t number, bool active = true) {
    const DevicePath path = DevicePath().WithFile(u"\\loader.efi");
    const Bytes option =
        ByteWriter().U32(active).U16(path.bytes().size()).Utf16Z(u"Loader").Bytes(path.bytes()).Take();
    WriteVariable(Global(Format(u"Boot%04X", number).c_str()), kStoredRuntime, option);
    return option;
  }

  static void AddOptions(const OptionOrder& order) {
    for (const uint16_t number : order) AddOption(number);
    WriteStoredOrder(kBootOrderVariable, order);
  }

  // Key count and checksum are stored as given, which lets a test write an entry that contradicts
  // its own keys or its option.
  static void AddKey(const char16_t* name, uint32_t key_data, uint32_t crc, uint16_t option,
                     std::vector<efi::InputKey> keys) {
    WriteVariable(Global(name), kStoredRuntime,
                  ByteWriter().U32(key_data).U32(crc).U16(option).U16(0).Bytes(BytesOfElements(keys)).span());
  }

  // The flow never returns, so the test's process ends when the last expected step has been taken.
  void Expect(
      std::vector<std::string> steps, std::function<void()> then = [] {}) {
    // Set before the call, as Record consults both from within it. Steps recorded by earlier calls
    // in the same test count towards the sequence.
    expected_ = std::move(steps);
    at_end_ = std::move(then);
    post_.PostHandshake();
    ADD_FAILURE() << "the flow returned";
  }

  // Static, like the lists, because lambdas without captures call it. It compares only once the
  // counts match, so a wrong step is reported along with the whole sequence.
  static void Record(std::string step) {
    steps_.push_back(std::move(step));
    if (steps_.size() != expected_.size()) return;
    EXPECT_EQ(steps_, expected_);
    at_end_();
    // _Exit need not flush streams, so buffered failure messages could be lost without this. The
    // exit code is 0 if nothing failed and 1 otherwise.
    std::fflush(stdout);
    std::_Exit(HasFailure());
  }

  static uint64_t Milliseconds() { return fake::Now().ticks / foyer::Milliseconds(1).ticks; }

  static inline std::vector<std::string> steps_;
  static inline std::vector<std::string> expected_;
  static inline std::function<void()> at_end_;
  Event setup_watch_;
};

TEST_F(PostFlow, BootsNextThenTheActiveOptionsThenAsksForSetupAndStartsOver) {
  AddOptions({1, 3, 4, 2});
  // Rewrites 3 as inactive while it stays in the order, so it is skipped. BootNext puts 2 in
  // front, and 2 is tried again in its own place. After setup the list starts over without
  // BootNext, which is deleted by then.
  AddOption(3, false);
  WriteVariable(Global(u"BootNext"), kStoredRuntime, BytesOf(uint16_t{2}));
  Expect({"2", "1", "4", "2", "setup", "1"}, [] { EXPECT_FALSE(ReadVariable(Global(u"BootNext"))); });
}

TEST_F(PostFlow, WaitsTenSecondsByDefaultAndLeavesAnOddBootNextAlone) {
  DeleteVariable(Global(u"Timeout"));
  AddOptions({1, 2});
  // Four bytes where a boot number takes two, so the variable is neither followed nor deleted.
  WriteVariable(Global(u"BootNext"), kStoredRuntime, BytesOf(uint32_t{2}));
  Expect({"1"}, [] {
    EXPECT_NEAR(Milliseconds(), 10000, 50);
    EXPECT_EQ(ReadVariableAs<uint16_t>(Global(u"Timeout")).value_or(0), 10);
    EXPECT_TRUE(ReadVariable(Global(u"BootNext")));
  });
}

TEST_F(PostFlow, OnlyAnUnmodifiedSetupKeyEndsAnEndlessWait) {
  SetTimeout(0xFFFF);
  AddOptions({1});
  // The keys come at 200, 400 and 600 ms. The first two are passed over and F2 ends the wait,
  // after which option 1 boots with no further delay.
  User({u'x', [] { fake::PressKey(ScanCode::Delete, ShiftState::LeftControl); }, ScanCode::F2});
  Expect({"setup", "1"}, [] { EXPECT_NEAR(Milliseconds(), 600, 50); });
}

TEST_F(PostFlow, F8AsksForTheBootMenuAndSaysSoOnce) {
  SetTimeout(5);
  AddOptions({1});
  User({ScanCode::F8});
  Expect({"menu"}, [] { EXPECT_EQ(Row(0) + Row(1), u"Entering Boot Menu..."); });
}

TEST_F(PostFlow, F8IsRefusedWithOnlyAUserPassword) {
  Bytes passwords(kPasswordVariableSize);
  passwords[0] = 'A';
  WriteVariable(kPasswordVariable, kStoredBootOnly, passwords);
  WriteBootFlowVariable(BootMenu);
  ProcessBootFlow();
  EXPECT_FALSE(gEnterSetup);

  // With a second password at offset 40, the same request, still stored in the flow variable, goes
  // through.
  passwords[40] = 'B';
  WriteVariable(kPasswordVariable, kStoredBootOnly, passwords);
  ProcessBootFlow();
  EXPECT_TRUE(gEnterSetup);
}

TEST_F(PostFlow, AKeyOptionBootsItsOptionUnlessItIsStaleOrShort) {
  SetTimeout(5);
  AddOptions({1, 2, 3});
  // The top two bits of the key data hold the number of keys, so multiples of this are counts. Bit
  // 9 asks for Control.
  constexpr uint32_t kOneKey = 1u << 30;
  constexpr uint32_t kControl = 1 << 9;
  // The checksum is one off, so the entry does not match option 2 as stored.
  AddKey(u"Key0000", kOneKey, Crc32(AddOption(2)) + 1, 2, {{ScanCode::F5}});
  // Announces three keys but holds one.
  AddKey(u"Key0001", 3 * kOneKey, Crc32(AddOption(2)), 2, {{ScanCode::F6}});
  AddKey(u"Key000a", 2 * kOneKey | kControl, Crc32(AddOption(3)), 3,
         {{ScanCode::F1}, {ScanCode::None, u'a'}});
  User({ScanCode::F5, ScanCode::F6, [] {
          // One stroke carries both the scan code and the character that the two-key entry lists,
          // and right Control satisfies its Control bit. Had F5 or F6 worked, 2 would have come
          // first.
          fake::gKeys.push_back({{ScanCode::F1, u'a'}, ShiftState::RightControl});
        }});
  Expect({"3", "1"});
}

TEST_F(PostFlow, TheOperatingSystemsRequestOpensSetupEvenWhenTheAnnouncementIsRefused) {
  AddOptions({1});
  // 5 is bits 0 and 2. Bit 0 requests setup and is cleared once taken up, which leaves 4.
  WriteVariable(Global(u"OsIndications"), kStoredRuntime, BytesOf(uint64_t{5}));
  fake::gVariableWriteFilter = [](auto name) {
    return name == u"OsIndicationsSupported" ? Status::WriteProtected : Status::Success;
  };
  ProcessOsIndications();
  Expect({"setup"}, [] {
    EXPECT_EQ(gBootFlowJumpIndex, 2u);
    EXPECT_EQ(ReadVariableAs<uint64_t>(Global(u"OsIndications")).value_or(0), 4u);
  });
}

TEST_F(PostFlow, SetupOnlyNeverBoots) {
  AddOptions({1});
  WriteBootFlowVariable(Error);
  Expect({"setup", "setup", "setup"});
}

TEST_F(PostFlow, TheUserLevelBootsInsteadOfEnteringSetup) {
  AddOptions({1, 2});
  WriteBootFlowVariable(Error);
  // The flow value that led to setup alone in the test above now boots the options in turn and
  // starts over.
  gSystemAccessLevel = AccessLevel::User;
  Expect({"1", "2", "1", "2"});
}

TEST_F(PostFlow, TheStopConditionOutranksBootFlowAndAsksForAKeyWhenThereIsNothingToBoot) {
  SetTimeout(0xFFFF);
  WriteBootFlowVariable(FirmwareUi);
  WriteVariable(kTpmBootFlowVariable, kVolatileBootOnly, BytesOf(Stop));
  // x only brings the message a second time, on row 2, and Delete then opens setup. No load is
  // attempted, not even a fallback.
  User({u'x', ScanCode::Delete});
  Expect({"setup"}, [] { EXPECT_EQ(Row(0) + Row(2), u"No option to boot to.No option to boot to."); });
}

TEST_F(PostFlow, AFastBootGoesBackToTheBootManagerWhenItFailsOrIsInterrupted) {
  static FastBootProtocol fast_boot = {[] { return Record("fast"), Status::NoMedia; }};
  InstallProtocol(fast_boot);
  SetTimeout(0xFFFF);
  AddOptions({1, 2});
  WriteBootFlowVariable(FastBoot);
  EXPECT_EQ(post_.PostHandshake(), Status::NoMedia);
  // The failed fast boot has reset the variable, so it is written again for the next call.
  EXPECT_EQ(ReadBootFlowVariable(), Normal);

  WriteBootFlowVariable(FastBoot);
  fake::PressKey(ScanCode::Delete);
  EXPECT_EQ(post_.PostHandshake(), Status::Unsupported);
  // "fast" was recorded by the first call; the interrupted second one added nothing. The request
  // made with Delete outlasts that call and opens setup here despite the endless timeout.
  Expect({"fast", "setup"});
}

TEST_F(PostFlow, ACallWithinACallJustEntersSetup) {
  SetTimeout(1);
  AddOptions({1});
  User({[] {
    // Runs 200 ms into the outer call's one-second wait. The inner call enters setup and returns
    // instead of starting a second flow. Clearing the request lets the outer call go on to boot
    // option 1.
    EXPECT_EQ(gPostServices.PostHandshake(), Status::NotFound);
    gEnterSetup = false;
  }});
  Expect({"setup", "1"});
}

TEST_F(PostFlow, ACmosProblemAsksForSetupAndIsClearedOnceReported) {
  static CmosStateProtocol state = {.ReportProblem = [](uint8_t*) { return CmosStateProtocol::kEnterSetup; },
                                    .Examine = [] { state.settings_lost = 1; }};
  static CmosStatePolicyProtocol policy = {[](auto*) { return Status::Success; }};
  InstallProtocol(state);
  InstallProtocol(policy);
  // The second byte is cleared after the report, while the 7 before it has to survive.
  WriteVariable(kCmosFailFlagVariable, kStoredRuntime, Bytes{7, 1});
  AddOptions({1});
  Expect({"setup", "1"}, [] { EXPECT_EQ(*ReadVariable(kCmosFailFlagVariable), (Bytes{7, 0})); });
}

TEST_F(PostFlow, ARowOfTheTableCanCarryAMessage) {
  EXPECT_EQ(ProcessBootFlowEntry({.message = str::kEnteringBootMenu, .message_seconds = 1}), Status::Success);
  EXPECT_TRUE(Shows(u"Entering Boot Menu"));
}

}  // namespace
}  // namespace foyer
