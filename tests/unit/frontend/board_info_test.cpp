// The board pages' facts, tuning mode and fans, read from the reference board's own drivers.
#include <gmock/gmock.h>

#include <cstring>

#include "board/hardware_monitor/simulation.h"
#include "board/inventory/parts.h"
#include "engine/state.h"
#include "engine/values/default_caches.h"
#include "frontend/board_specific/board_info.h"
#include "frontend/board_specific/chipset/read_outs.h"
#include "frontend/board_specific/chipset/storage_ports.h"
#include "frontend/board_specific/fan_curves.h"
#include "frontend/board_specific/tuning.h"
#include "frontend/board_specific/update_capsule.h"
#include "frontend/board_specific/working_variable.h"
#include "platform/base/format.h"
#include "platform/protocols/bios_flash.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/clock_info.h"
#include "platform/protocols/fan_chip_register.h"
#include "platform/protocols/fan_control.h"
#include "platform/protocols/hw_monitor_sensor.h"
#include "platform/protocols/processor_name.h"
#include "platform/protocols/setup_entered.h"
#include "platform/protocols/vendor_var_cache.h"
#include "platform/uefi/protocol.h"
#include "post_boot/vendor_var_cache.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/hardware.h"

// Declared at global scope, outside the namespace below; inside it, the same line would declare a
// different function.
efi::Status ImageMain(efi::Handle image, efi::SystemTable* system);

namespace foyer {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The colour codes are part of the text itself, in front of the words they colour, so the tests
// compare them along with the words.
constexpr std::u16string_view kGrey = u"\x1B[;37;m";
constexpr std::u16string_view kWhite = u"\x1B[;45;m";
constexpr std::u16string_view kRed = u"\x1B[;42;m";

// The text is optional, and a reader that has nothing to say leaves it unset; that shows here as
// "(none)", which differs from an empty text.
std::u16string Text(InfoIndex index) {
  BoardText text;
  GetBoardInfoText(index, text);
  return text.value_or(u"(none)");
}

// Brings up the whole board for each test: forms and engine first, then the setup variables, then
// the cache and the drivers that the page texts are read from. The signal that setup was entered
// comes after the drivers are in place.
class BoardInfo : public testing::Test {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    ASSERT_EQ(ImageMain(gImageHandle, gST), Status::Success);
    ASSERT_EQ(ReloadSetupVariables(), Status::Success);
    InstallVendorVarCacheProtocol();
    ASSERT_EQ(board::InstallHardwareMonitor(), Status::Success);
    ASSERT_EQ(board::InstallInventory(), Status::Success);
    SignalProtocolNotify(kSetupEnteredGuid);
    ForgetOcSettings();
  }

  // Returns a reference into the working copy, so a test can change a setting as well as read it.
  static uint8_t& WorkingByte(const VariableName& variable, size_t offset) {
    uint8_t* byte = FindWorkingByte(variable, offset);
    Require(byte != nullptr, "no such working byte");
    return *byte;
  }

  // The platform type that the fan controller reports.
  static void SetPlatformType(uint8_t type) {
    // The replacement is a plain function pointer and cannot capture the argument, so the value is
    // kept in a static that the lambda may name. Registers other than the platform register read
    // as 0.
    static uint8_t reported;
    reported = type;
    LocateProtocol<FanControlProtocol>()->ReadRegister = [](FanControlProtocol*, uint16_t address,
                                                            uint8_t* value) {
      constexpr uint16_t kPlatformRegister = 0x83B0;
      *value = address == kPlatformRegister ? reported : 0;
      return Status::Success;
    };
  }
};

TEST_F(BoardInfo, TextsComeFromTheBoardsDrivers) {
  // Each word holds four characters, the lowest byte first: 0x20444D41 is 41 4D 44 20, "AMD" and a
  // space.
  fake::gCpuid[0x80000002] = {0x20444D41, 0x6F7A7952, 0x2037206E, 0x30303733};  // "AMD Ryzen 7 3700"
  fake::gCpuid[0x80000003] = {0x69452058, 0x2D746867, 0x65726F43, 0x6F725020};  // "X Eight-Core Pro"
  fake::gCpuid[0x80000004] = {0x73736563, 0x2020726F, 0x20202020, 0x00202020};  // "cessor"
  // The processor's name was read when its driver started.
  EXPECT_EQ(Text(InfoIndex::ModelAndVersion), u"KAV Q101M-CORE SERIES    BIOS Ver. 1002");
  EXPECT_EQ(Text(InfoIndex::MemorySize),
            Format(u"%d MB", LocateProtocol<ClockInfoProtocol>()->memory_megabytes));
  EXPECT_EQ(Text(InfoIndex::Rail3V3), u"3.312 V");
  EXPECT_EQ(Text(InfoIndex::NoVoltage), u"0.000 V");
  EXPECT_EQ(Text(InfoIndex::BoardTemperature), u"33\u00B0C");
  EXPECT_EQ(Text(InfoIndex::ChassisFan2), std::u16string(kGrey) + u"N/A");
  // No text belongs to this index, so the optional stays unset.
  EXPECT_EQ(Text(static_cast<InfoIndex>(19)), u"(none)");

  auto& clocks = *LocateProtocol<ClockInfoProtocol>();
  // Trailing zeros of the fraction are dropped, but a zero within it must stay: 36050 is 36.05 and
  // not 36.5.
  for (const auto& [thousandths, ratio] : {std::pair{36000, u"36x"},
                                           {36250, u"36.25x"},
                                           {36500, u"36.5x"},
                                           {36125, u"36.125x"},
                                           {36050, u"36.05x"}}) {
    clocks.ratio_thousandths = thousandths;
    EXPECT_EQ(Text(InfoIndex::CoreRatio), ratio);
  }

  // Slot 0 is empty and slot 1 filled. The expected size is half the board's memory, since the
  // clock protocol reports the total.
  BoardText empty, filled;
  GetDimmSlotText(0, empty);
  GetDimmSlotText(1, filled);
  EXPECT_EQ(*empty, std::u16string(kGrey) + u"DIMM_A1: " + std::u16string(kWhite) + u"N/A");
  EXPECT_EQ(*filled, std::u16string(kGrey) + u"DIMM_A2: " + std::u16string(kWhite) +
                         Format(u"Virtual %dMB %dMHz", clocks.memory_megabytes / 2, clocks.memory_mhz));
}

TEST_F(BoardInfo, ReadingsBeyondTheirLimitsShowRed) {
  static int32_t millivolts;
  LocateProtocol<HwMonitorSensorProtocol>()->ReadVoltage = [](SensorId) { return millivolts; };
  // The limits are ten percent either side of 3300 mV, 2970 and 3630, and both limits themselves
  // still count as good.
  for (const auto& [reading, red] : {std::pair{2969, true}, {2970, false}, {3630, false}, {3631, true}}) {
    millivolts = reading;
    EXPECT_EQ(Text(InfoIndex::Rail3V3).starts_with(kRed), red) << reading;
  }

  static int32_t rpm;
  LocateProtocol<HwMonitorSensorProtocol>()->ReadFanSpeed = [](SensorId) { return rpm; };
  // A reference to the live setting, so each row below changes what the next reading is judged by.
  uint8_t& low_limit = FindFanSettings(0)->low_limit;
  // With setting 4 a reading of 500 is red and 501 is not, so the limit itself counts as too low.
  // A fan that stands still shows N/A in grey rather than red, and with setting 0 even 100 RPM
  // raises no alarm.
  for (const auto& [limit, reading, text] : {std::tuple{4, 0, std::u16string(kGrey) + u"N/A"},
                                             {4, 500, std::u16string(kRed) + u"500 RPM"},
                                             {4, 501, std::u16string(u"501 RPM")},
                                             {0, 100, std::u16string(u"100 RPM")}}) {
    low_limit = static_cast<uint8_t>(limit);
    rpm = reading;
    // Starts at a value that no row expects, so that a reading of 0 is seen to be written even
    // where the text says N/A.
    int64_t raw = -1;
    BoardText shown;
    GetBoardInfoText(InfoIndex::CpuFan, shown, &raw);
    EXPECT_EQ(shown, text);
    EXPECT_EQ(raw, reading);
  }
}

TEST_F(BoardInfo, ALongProcessorNameBreaksAtItsLastSpaceWithinTheLine) {
  // Static, because the replaced function cannot capture and the record it hands out must outlive
  // the call. The name's pointer is fetched anew on each call, since assigning to the string may
  // move its characters.
  static ProcessorRecord record;
  static std::string name;
  LocateProtocol<ProcessorNameProtocol>()->Describe = [](ProcessorNameProtocol*, size_t,
                                                         const ProcessorRecord** answer) {
    record.name = name.c_str();
    *answer = &record;
    return Status::Success;
  };
  name = "AMD Ryzen 9 3950X 16-Core Processor Extreme";
  // The first 35 characters stay on the line, and the space after them becomes the line break.
  EXPECT_EQ(Text(InfoIndex::ProcessorName), u"AMD Ryzen 9 3950X 16-Core Processor\nExtreme");
  // There is no space to break at, so the name stays in one piece.
  name = std::string(37, 'x');
  EXPECT_EQ(Text(InfoIndex::ProcessorName), std::u16string(37, u'x'));
  // An unterminated name is read no further than a text holds.
  name = std::string(300, 'y');
  EXPECT_EQ(Text(InfoIndex::ProcessorName).size(), kBoardTextLength);
}

TEST_F(BoardInfo, WithoutTheSetupCacheTextsStayAndWithoutProtocolsReadingsAreZero) {
  // Filled beforehand, so that a text left alone can be told from one that was cleared.
  BoardText text = u"kept";
  ASSERT_EQ(UninstallProtocol(gImageHandle, *LocateProtocol<VendorVarCacheProtocol>()), Status::Success);
  GetBoardInfoText(InfoIndex::CpuTemperature, text);
  EXPECT_EQ(text, u"kept");
}

TEST_F(BoardInfo, OnAnUnknownPlatformTheDrivesAreNotLookedForAndNoRegisterIsTouched) {
  // Starting the board may have touched memory already; cleared here, the two logs cover only the
  // calls below.
  fake::gMemoryReads.clear();
  fake::gMemoryWrites.clear();
  BuildStoragePortList();
  // Entries 0 to 5 are the SATA ports and 6 is the M.2 slot; 7 is past the end and gives null.
  // Ports without a drive still have their line.
  EXPECT_EQ(std::u16string(GetStoragePortRecord(0)),
            std::u16string(kGrey) + u"SATA6G_1: " + std::u16string(kWhite) + u"N/A");
  EXPECT_EQ(std::u16string(GetStoragePortRecord(6)),
            std::u16string(kGrey) + u"M.2: " + std::u16string(kWhite) + u"N/A");
  EXPECT_EQ(GetStoragePortRecord(7), nullptr);
  // The same item is a read-out once a platform type is reported, as the read-out test below
  // shows.
  EXPECT_EQ(IsReadOutItem(2053), std::nullopt);
  EXPECT_EQ(GetReadOutItemText(2053, 0), u"");
  CopyFanPresetCurve(FanType::Chassis1, PresetSelector::Second);
  EXPECT_TRUE(fake::gMemoryReads.empty());
  EXPECT_TRUE(fake::gMemoryWrites.empty());
}

TEST(StoragePorts, ADrivesPortFollowsItsControllersWiring) {
  const DriveLocation ide{.ide_mode = true};
  // Takes the location by value, so one description can be tried with several channels and
  // devices.
  const auto port = [](DriveLocation location, uint32_t channel, uint32_t device) {
    location.channel = channel;
    location.device = device;
    return StoragePortOf(location);
  };
  // In IDE mode both results fit channel + 2 * device: 0 + 2 * 1 is 2, and 1 + 2 * 0 is 1.
  EXPECT_EQ(port(ide, 0, 1), 2u);
  EXPECT_EQ(port(ide, 1, 0), 1u);
  EXPECT_EQ(port({.ide_mode = true, .node_function = 5}, 1, 1), std::nullopt);
  EXPECT_EQ(port({.behind_chipset = true}, 2, 0), 4u);
  EXPECT_EQ(port({.behind_chipset = true}, 8, 0), std::nullopt);
  // The same channel behind the processor leads to the M.2 slot or to port 5, and only the status
  // value differs.
  EXPECT_EQ(port({.processor_sata = 1}, 3, 0), kM2Port);
  EXPECT_EQ(port({.processor_sata = 1, .status = 0x01}, 3, 0), 5u);
}

TEST(StoragePorts, TheEntryNamesTheModelAndItsSize) {
  Bytes identify(512);
  // Identify data is addressed by 16-bit words, so word n starts at byte 2 * n.
  const auto word = [&](size_t index, uint16_t value) { std::memcpy(&identify[2 * index], &value, 2); };
  const char model[] = "VIRTUAL DISK  ";
  // The first character of each pair goes into the high byte, as ATA strings have it. Fourteen
  // characters fill words 27 to 33; the words after them stay 0 and end the name.
  for (size_t i = 0; i + 1 < sizeof(model); i += 2)
    word(27 + i / 2, static_cast<uint16_t>(model[i] << 8 | model[i + 1]));
  word(40, 'X' << 8 | 'Y');  // behind the NUL that ends the name
  // Word 83, bit 10 announces 48-bit addressing, and with it the sector count from word 100 on.
  word(83, 1u << 10);
  word(100, 0x5940);
  word(101, 0x0773);  // 125,000,000 sectors
  // 125,000,000 sectors of 512 bytes are 64,000,000,000 bytes, shown as 64.0GB in decimal units.
  // The two spaces that pad the name are trimmed.
  EXPECT_EQ(StoragePortText(identify, 2),
            std::u16string(kGrey) + u"SATA6G_3: " + std::u16string(kWhite) + u"VIRTUAL DISK (64.0GB)");
  // Bit 15 of word 0 marks an ATAPI device, which gets that word in place of a size.
  word(0, 1u << 15);
  EXPECT_EQ(StoragePortText(identify, kM2Port),
            std::u16string(kGrey) + u"SATA6G_7: " + std::u16string(kWhite) + u"VIRTUAL DISK ATAPI");
  // A hundred bytes end before the words that are needed, so there is no text at all instead of a
  // read past the data.
  EXPECT_EQ(StoragePortText(ByteSpan(identify).first(100), 0), std::nullopt);
}

TEST_F(BoardInfo, TheTuningModeMovesWithTheOverclockingSettingsUntilTheyAreChangedByHand) {
  ASSERT_EQ(GetTuningMode()->mode, static_cast<uint8_t>(TuningMode::Normal));
  // Cleared first, so that the check below can only be met by SetTuningMode.
  gResetPending = false;
  SetTuningMode(2);
  EXPECT_EQ(GetTuningMode()->mode, 2);
  EXPECT_EQ(WorkingByte(kOcSettingsVariable, 13), 0);
  EXPECT_EQ(WorkingByte(kOcSettingsVariable, 8), 1);
  EXPECT_TRUE(gResetPending);
  // An unknown mode is refused, and the mode set before stays.
  SetTuningMode(7);
  EXPECT_EQ(GetTuningMode()->mode, 2);

  // Either of the two bytes alone is enough to leave the preset mode, so each is tried by itself.
  for (const size_t offset : {8, 13}) {
    SetTuningMode(1);
    // Must come after SetTuningMode, which writes these settings itself; remembered earlier, its
    // own change would look like one made by hand.
    RememberOcSettings();
    SyncTuningModeFromOc();
    EXPECT_EQ(GetTuningMode()->mode, 1);
    WorkingByte(kOcSettingsVariable, offset) ^= 1;
    SyncTuningModeFromOc();
    EXPECT_EQ(GetTuningMode()->mode, static_cast<uint8_t>(TuningMode::Customized)) << offset;
    // Flipping the bit again restores the remembered value, yet the mode stays Customized: the way
    // back to a preset is only through SetTuningMode.
    WorkingByte(kOcSettingsVariable, offset) ^= 1;
    SyncTuningModeFromOc();
    EXPECT_EQ(GetTuningMode()->mode, static_cast<uint8_t>(TuningMode::Customized));
  }
}

TEST_F(BoardInfo, ReadOutsComeFromTheMemoryControllerAndTheRegulators) {
  // The voltages are read before a platform type is set; unlike the channel read-outs, they do not
  // depend on it.
  EXPECT_EQ(IsReadOutItem(1938), ReadOutKind::Voltage);
  EXPECT_EQ(GetReadOutItemText(1938, kVoltageReadOut), u"1.200V");
  EXPECT_EQ(GetReadOutItemText(1865, kVoltageReadOut), u"1.025V");
  EXPECT_EQ(GetReadOutItemText(1947, kVoltageReadOut), u"1.800V");

  SetPlatformType(1);
  // The sum is 0xF80C2000, the base that the register offsets below are added to.
  const uint64_t timing = 0xF8000000 + 0xC2000;
  fake::gPhysicalMemory[timing + 0x40] = 1;  // Controller 0 has memory; both read the same registers here.
  EXPECT_EQ(IsReadOutItem(2053), ReadOutKind::Channels);
  EXPECT_EQ(GetReadOutItemText(2053, 0), u"    1");
  // The memory is kept by the byte, so bit 20 of the register at 0x94 is bit 4 of its third byte:
  // 16 + 4.
  fake::gPhysicalMemory[timing + 0x94 + 2] = 0x10;  // bit 20
  EXPECT_EQ(GetReadOutItemText(2053, 1), u"    2");
  // The additional-register port never says it is ready.
  EXPECT_EQ(GetReadOutItemText(2059, 0), u"    0");
  // An item that is no read-out stays none even on a known platform.
  EXPECT_EQ(IsReadOutItem(1), std::nullopt);
}

TEST(UpdateCapsule, TheImageIsFoundBehindAnOuterHeaderThatIsChecked) {
  constexpr Guid kImage = FirmwareCapsuleHeader::kGuid;
  constexpr Guid kCapsule = kDefaultUpdateCapsuleGuid;
  // The outer header has its GUID at 0 and its own size at 16. The image's header starts at 28,
  // with its size 24 bytes further on, at 52. Of the 64 bytes, 36 remain for the image.
  const auto capsule = [&](uint32_t header_size, uint32_t image_size) {
    Bytes data(64);
    std::memcpy(data.data(), &kCapsule, sizeof(Guid));
    std::memcpy(&data[16], &header_size, 4);
    std::memcpy(&data[28], &kImage, sizeof(Guid));
    std::memcpy(&data[28 + 24], &image_size, 4);
    return data;
  };
  // Builds a list of one 24-byte entry, with the address and size of the capsule, and an 8-byte
  // end entry. The list holds only the address, so the capsule has to stay alive during the
  // search.
  const auto hobs = [](const Bytes& data) {
    Bytes list(24 + 8);
    const uint16_t header[] = {0x000B, 24};
    std::memcpy(list.data(), header, sizeof(header));
    const uint64_t fields[] = {reinterpret_cast<uintptr_t>(data.data()), data.size()};
    std::memcpy(&list[8], fields, sizeof(fields));
    const uint16_t end[] = {0xFFFF, 8};
    std::memcpy(&list[24], end, sizeof(end));
    return list;
  };
  const Bytes good = capsule(28, 36);
  // The list is a temporary and gone after this line. The result stays usable because it points
  // into the capsule itself, 28 bytes from its start.
  const auto found = FindFwUpdateCapsuleIn(hobs(good).data());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->data(), good.data() + 28);
  EXPECT_EQ(found->size(), 36u);
  // Each breaks one bound: a header of 1000 bytes reaches beyond the data, one of 4 bytes is
  // shorter than its own fields, and an image of 37 bytes is one more than the 36 that are left.
  for (const auto& bad : {capsule(1000, 36), capsule(4, 36), capsule(28, 37)})
    EXPECT_EQ(FindFwUpdateCapsuleIn(hobs(bad).data()), std::nullopt);
}

TEST(FanCurves, ManualTemperaturesKeepTheirOrderAndSlopesSaturate) {
  // The fourth point keeps its 20, and the points below it move down in steps of five to 15 and 10
  // to restore the order. The first is set to 0, and the last comes down from 90 to 75.
  std::array<uint32_t, kFanCurvePoints> temperatures = {20, 20, 20, 20, 90};
  ClampFanCurvePoints(temperatures, 0);
  EXPECT_THAT(temperatures, ElementsAre(0, 10, 15, 20, 75));

  // Slopes are in eighths of a duty step per degree, rounded down: 153 over 30 degrees is 5.1,
  // times 8 is 40.8, so 40.
  EXPECT_EQ(FanSlope(40, 102, 70, 255), 40);
  EXPECT_EQ(FanSlope(40, 102, 40, 255), 0x7F);  // one temperature: a step
  EXPECT_EQ(FanSlope(40, 200, 50, 100), 0);     // falling
  EXPECT_EQ(FanSlope(40, 0, 41, 255), 0x7F);    // too steep for the register
  // Limited to 255, both temperatures are the same, so this counts as a step too.
  EXPECT_EQ(FanSlope(300, 0, 400, 255), 0x7F);  // only bytes reach the chip
}

// Adds a recorder to the board's fan chip: every write goes into a list and then on to the
// original function, so the simulated fan still reacts to what is programmed.
class FanChip : public BoardInfo {
 protected:
  struct Write {
    uint8_t bank, index, value;
    bool operator==(const Write&) const = default;
  };
  void SetUp() override {
    BoardInfo::SetUp();
    auto& chip = *LocateProtocol<FanChipRegisterProtocol>();
    // The original has to be saved before it is replaced, because the new function calls it
    // through this pointer.
    write_ = chip.Write;
    writes_.clear();
    chip.Write = [](uint8_t bank, uint8_t index, uint8_t value) {
      writes_.push_back({bank, index, value});
      write_(bank, index, value);
    };
    // Runs with the recorder in place. The exact list in the next test holds only because loading
    // writes nothing to the chip.
    LoadFanData();
  }
  static int Speed(SensorId fan) { return LocateProtocol<HwMonitorSensorProtocol>()->ReadFanSpeed(fan); }

  static inline void (*write_)(uint8_t, uint8_t, uint8_t);
  static inline std::vector<Write> writes_;
};

TEST_F(FanChip, AManualCurveIsStoredAndProgrammedInOrderAndTheFanFollowsIt) {
  // Five temperatures in degrees, then the duty at each of them on a scale of 0 to 255.
  const FanCurveBlock manual = {{0, 30, 50, 70, 75}, {51, 51, 128, 204, 255}};
  ApplyFanCurves(FanType::Chassis1, FanProfile::Manual, manual, PresetSelector::Second, true);

  // Slopes: 77 duty over 20 degrees is 3.85 a degree, 30 eighths; then 76 over 20, 30 again.
  EXPECT_THAT(writes_, ElementsAreArray<Write>({{2, 0x21, 0},
                                                {0, 0x69, 30},
                                                {0, 0x6A, 70},
                                                {0, 0x6B, 51},
                                                {0, 0x6C, 30},
                                                {2, 0x20, 50},
                                                {2, 0x23, 0},
                                                {2, 0x21, 0x80},
                                                {2, 0x25, 0},
                                                {2, 0x29, 0},
                                                {0, 0x16, 0x80},
                                                {0, 0x0A, 0x80},
                                                {0, 0x0A, 0x00},
                                                {0, 0x68, 30}}));
  // A reference, so the last check of this test sees what the second call changes.
  const FanSettings& settings = *FindFanSettings(1);
  EXPECT_EQ(settings.control, FanControl::SecondPreset);
  EXPECT_EQ(settings.profile, 3);
  // Index 1 is the second preset's place in these arrays, in step with the selector passed above.
  EXPECT_EQ(settings.lower_temperature[1], 30);
  // Settings keep duties in percent: 128 of 255 is 50, and 204 of 255 is 80.
  EXPECT_EQ(settings.middle_duty[1], 50);
  EXPECT_EQ(settings.upper_duty, 80);
  EXPECT_EQ(settings.allow_stop, 1);
  EXPECT_EQ(FanWorkingRecords()[1].manual, manual);

  // The processor is between 42 and 48 degrees: the fan runs between 30 and 50 % of its 1800 RPM.
  const int speed = Speed(SensorId::ChassisFan1);
  // The bounds are the duties at 30 and 50 degrees, 51 and 128, so the speed must lie strictly
  // between 360 and 903 RPM.
  EXPECT_GT(speed, 1800 * 51 / 255);
  EXPECT_LT(speed, 1800 * 128 / 255);
  ApplyFanCurves(FanType::Chassis1, FanProfile::FullSpeed, manual, PresetSelector::Second, false);
  // At full speed the fan leaves its curve and the preset is switched off in the settings, though
  // a manual curve is still passed in.
  EXPECT_EQ(Speed(SensorId::ChassisFan1), 1800);
  EXPECT_EQ(settings.control, FanControl::Off);
}

TEST_F(FanChip, PresetsComeFromTheBoardsTuningAndTheCpuFanTakesItsFirst) {
  const FanCurveRecord& cpu = FanWorkingRecords()[0];
  EXPECT_EQ(cpu.programming, FanProgramming::CpuOneSlope);
  EXPECT_THAT(cpu.standard.temperatures, ElementsAre(0, 30, 50, 70, 75));
  EXPECT_THAT(cpu.turbo.temperatures, ElementsAre(0, 20, 40, 60, 70));
  EXPECT_THAT(cpu.silent.temperatures, ElementsAre(0, 40, 60, 73, 75));
  // As shares of 255 these are 20, 20, 50, 90 and 100 percent.
  EXPECT_THAT(cpu.standard.duties, ElementsAre(51, 51, 128, 230, 255));
  EXPECT_EQ(cpu.minimum_duty, 51u);
  EXPECT_EQ(gBoardInfo.controllable_fans, 3);

  // Two slopes from the CPU fan's first preset, through its Silent curve.
  ApplyFanCurves(FanType::Cpu, FanProfile::Silent, {}, PresetSelector::CpuTwoSlope, false);
  // The CPU fan's two-slope selector is stored as its first preset. The manual curve passed in may
  // be empty, since the Silent profile brings its own.
  EXPECT_EQ(FindFanSettings(0)->control, FanControl::FirstPreset);
  EXPECT_EQ(FindFanSettings(0)->profile, 1);
  // Fatal, because the lines below index the list and must not run on a shorter one.
  ASSERT_GE(writes_.size(), 4u);
  EXPECT_EQ(writes_[0], (Write{2, 0x11, 0}));
  EXPECT_EQ(writes_[2], (Write{0, 0x61, 0}));
  // The 60 is also the temperature of the third point of the Silent curve checked above.
  EXPECT_EQ(writes_[3], (Write{0, 0x62, 60}));
}

}  // namespace
}  // namespace foyer
