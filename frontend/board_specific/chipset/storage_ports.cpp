/*
 * Builds one line of text for each storage port, naming the drive found there.
 * BuildStoragePortList first fills `ports` with N/A lines, then sends each disk handle through
 * ScanDrive, which finds the controller, turns the drive's channel into a port number with
 * StoragePortOf and formats its IDENTIFY data with StoragePortText. Those last two work from their
 * arguments alone and touch no hardware. GetStoragePortRecord hands out pointers into `ports`, so
 * they depend on the strings staying unchanged.
 */
#include "frontend/board_specific/chipset/storage_ports.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frontend/board_specific/board_info.h"
#include "frontend/board_specific/chipset/config_window.h"
#include "frontend/board_specific/chipset/platform_type.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/chipset_info.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/disk_info.h"
#include "platform/uefi/protocols/pci_root_bridge_io.h"

namespace foyer {
namespace {

constexpr uint8_t kIdeSubclass = 0x01;
// Two names for one offset: read as a byte it gives the subclass, read as a 16-bit word it gives
// the class in the high byte and the subclass in the low one, as in 0x0106.
constexpr uint32_t kPciSubclassOffset = 0x0A;
constexpr uint32_t kPciClassWordOffset = 0x0A;
constexpr uint32_t kSecondaryBusOffset = 0x19;
constexpr uint16_t kSataAhciClass = 0x0106;
constexpr uint16_t kNvmeClass = 0x0108;

// The processors that this board knows, by the family and model bits of the extended signature and the
// package.
constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
// Keeps the family and the extended model, and clears the low model digit and the stepping:
// 0x800F82 becomes 0x800F00.
constexpr uint32_t kSignatureMask = 0x0FFF0F00;
constexpr unsigned kPackageShift = 28;
constexpr uint32_t kPackage = 2;
constexpr uint32_t kFirstFamily = 0x660F00;
constexpr uint32_t kSecondFamily = 0x800F00;
constexpr uint32_t kThirdFamily = 0x810F00;

struct RootPort {
  uint32_t signature;
  PciFunction port;
};
// The first family's entry makes the lookup succeed but its place is not compared, because
// FindController checks kFirstFamilySata for that family.
constexpr RootPort kProcessorSataPorts[] = {
    {kFirstFamily, {0, 0, 0}}, {kSecondFamily, {0, 8, 1}}, {kThirdFamily, {0, 8, 2}}};
constexpr RootPort kChipsetPorts[] = {{kFirstFamily, {0, 2, 4}}, {kSecondFamily, {0, 1, 3}},
                                      {kThirdFamily, {0, 1, 2}}, {0x820F00, {0, 1, 2}},
                                      {0x810F80, {0, 1, 2}},     {0x870F00, {0, 1, 3}}};
// The first family's SATA controller sits on the root bus itself.
constexpr PciFunction kFirstFamilySata = {0, 0x11, 0};

// The root ports that the chipset can hang from, by the chipset's own index of them.
constexpr PciFunction kChipsetRootPorts[] = {{0, 2, 1}, {0, 2, 2}, {0, 2, 3}, {0, 2, 4},
                                             {0, 2, 5}, {0, 1, 1}, {0, 1, 2}, {0, 1, 3}};

// The chipset's own SATA controllers, which are no add-in cards.
constexpr uint32_t kChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022,
                                        0x43B81022, 0x43C81022, 0x43BD1022};
constexpr PciFunction kChipsetSataPlace = {0, 0, 1};

// How channels map to ports: behind the chipset, and on the processor's SATA, whose status bytes tell whether
// a port is wired to the M.2 slot.
constexpr std::array<uint32_t, 8> kChipsetMap = {1, 2, 5, 6, 3, 4, 7, 8};
constexpr std::array<uint32_t, 8> kProcessorMap = {5, 6, 5, 6, 1, 1, 1, 1};
// The channel that can lead to the M.2 slot, indexed by Controller::processor_sata.
constexpr std::array<uint32_t, 3> kM2Ports = {1, 3, 1};
constexpr uint8_t kM2StatusBits = 0x81;
constexpr uint64_t kFirstFamilyStatus = 0xFED81676;
constexpr uint64_t kStatus = 0xFED8161A;
constexpr uint64_t kM2Status = 0xFED816D2;

// IDENTIFY data, by words.
constexpr size_t kIdentifySize = 512;
constexpr size_t kPacketWord = 0;
constexpr uint16_t kPacketDevice = 1u << 15;
constexpr size_t kModelWord = 27;
constexpr size_t kModelLength = 40;
constexpr size_t kSectors28Word = 60;
constexpr size_t kFeaturesWord = 83;
constexpr uint16_t kLba48 = 1u << 10;
constexpr size_t kSectors48Word = 100;
constexpr size_t kSectorSizeInfoWord = 106;
constexpr uint16_t kSectorInfoValid = 1u << 14;
constexpr uint16_t kSectorInfoInvalid = 1u << 15;
constexpr uint16_t kLongSectors = 1u << 12;
constexpr size_t kSectorSizeWord = 117;
constexpr uint64_t kSectorBytes = 512;
constexpr uint64_t kGigabyte = 1'000'000'000;
constexpr uint64_t kTenthGigabyte = 100'000'000;

// The finished lines. GetStoragePortRecord returns pointers into these strings, so a change to one
// can invalidate a pointer given out before.
std::array<std::u16string, kStoragePortCount> ports;

// Labels count from 1, so port 0 is "SATA6G_1: ". A packet device gets a SATA label even at the
// M.2 port number.
std::u16string PortLabel(uint32_t port, bool packet) {
  if (port == kM2Port && !packet) return u"M.2: ";
  return Format(u"SATA6G_%d: ", port + 1);
}

// Grey label, white value, cut to the length of a board text, so an overlong model name loses its
// end.
std::u16string Entry(uint32_t port, bool packet, std::u16string_view value) {
  return BoardTextOf(std::u16string(kGreyText) + PortLabel(port, packet) + std::u16string(kWhiteText) +
                     std::u16string(value));
}

std::optional<PciFunction> RootPortOf(std::span<const RootPort> table, uint32_t signature) {
  for (const RootPort& row : table)
    if (row.signature == signature) return row.port;
  return std::nullopt;
}

struct Processor {
  uint32_t signature;
  PciFunction sata_port;
  PciFunction chipset_port;
};
// Gives none unless the top four bits of EBX show the expected package and both root port tables
// have a row for the signature; without either port the drives cannot be told apart.
std::optional<Processor> IdentifyProcessor() {
  const hw::CpuidResult leaf = hw::Cpuid(kExtendedSignatureLeaf);
  if (leaf.ebx >> kPackageShift != kPackage) return std::nullopt;
  const uint32_t signature = leaf.eax & kSignatureMask;
  const auto sata = RootPortOf(kProcessorSataPorts, signature);
  const auto chipset = RootPortOf(kChipsetPorts, signature);
  if (!sata || !chipset) return std::nullopt;
  return Processor{signature, *sata, *chipset};
}

uint8_t SecondaryBus(PciFunction bridge) { return ReadConfig8(bridge, kSecondaryBusOffset); }

// Where a drive's controller is, which way to count its ports, or none to skip the drive, or to stop.
enum class Verdict { Take, Skip, Stop };
// The default verdict is Skip, so an empty initializer means that the drive is passed over.
// `processor_sata` is 0, 1 or 2 for the three families and has no value behind the chipset.
struct Controller {
  Verdict verdict = Verdict::Skip;
  PciFunction at;
  bool behind_chipset = false;
  std::optional<uint8_t> processor_sata;
};

// Matches the first PCI node of the drive's path, which lies on bus 0, against the places where
// this processor has storage. The controller itself may sit behind a bridge, so its bus number is
// read from the bridge's secondary bus register.
Controller FindController(const Processor& cpu, PciFunction node, const DevicePath& path) {
  if (node == PciFunction{0, cpu.chipset_port.device, cpu.chipset_port.function}) {
    // Add-in cards can hang from the same root port as the chipset, so they are sorted out before
    // the drive is taken as the chipset's.
    if (IsAddInStorageController(path)) return {};
    const auto* chipset = LocateProtocol<ChipsetInfoProtocol>();
    const uint8_t index =
        chipset && chipset->record ? chipset->record->root_port : ChipsetRecord::kNoRootPort;
    // An index beyond the table gives no bridge to read the bus number from, and ends the whole
    // scan instead of skipping this one drive.
    if (index >= std::size(kChipsetRootPorts)) return {.verdict = Verdict::Stop};
    return {Verdict::Take, {SecondaryBus(kChipsetRootPorts[index]), 0, 1}, true, std::nullopt};
  }
  if (cpu.signature == kFirstFamily && node == kFirstFamilySata)
    return {Verdict::Take, kFirstFamilySata, false, 0};
  if ((cpu.signature == kSecondFamily || cpu.signature == kThirdFamily) &&
      node == PciFunction{0, cpu.sata_port.device, cpu.sata_port.function}) {
    // The SATA controller behind the processor's port is function 2 in the second family and
    // function 0 in the third.
    const uint8_t function = cpu.signature == kSecondFamily ? 2 : 0;
    return {Verdict::Take,
            {SecondaryBus(cpu.sata_port), 0, function},
            false,
            static_cast<uint8_t>(cpu.signature == kSecondFamily ? 1 : 2)};
  }
  return {};
}

uint8_t ReadSubclass(efi::PciRootBridgeIoProtocol& bridge, PciFunction at) {
  // Starts as 0, which is not the IDE subclass, so a read that stores nothing leaves the drive
  // counted as not in IDE mode.
  uint8_t subclass = 0;
  bridge.PciRead(&bridge, efi::PciWidth::U8,
                 efi::PciRootBridgeIoProtocol::Address(at.bus, at.device, at.function, kPciSubclassOffset), 1,
                 &subclass);
  return subclass;
}

// Tries with 512 bytes and, when the driver asks for more, once again with the size it reported. A
// failure gives empty data, which StoragePortText turns down as too short.
Bytes ReadIdentify(efi::DiskInfoProtocol& disk) {
  Bytes data(kIdentifySize);
  auto size = static_cast<uint32_t>(data.size());
  Status status = disk.Identify(&disk, data.data(), &size);
  if (status == Status::BufferTooSmall) {
    data.assign(size, 0);
    status = disk.Identify(&disk, data.data(), &size);
  }
  if (IsError(status)) return {};
  // The reported size may be smaller or larger than the buffer; the minimum trims the data without
  // growing it.
  data.resize(std::min<size_t>(size, data.size()));
  return data;
}

// Handles one drive. Each early return leaves the N/A line of its port in place; `stop` tells the
// caller to end the loop.
void ScanDrive(const Processor& cpu, efi::PciRootBridgeIoProtocol& bridge, efi::Handle handle, bool& stop) {
  auto* const disk = HandleProtocol<efi::DiskInfoProtocol>(handle);
  const std::optional<DevicePath> path = DevicePath::OfHandle(handle);
  if (!disk || !path) return;
  const std::optional<DevicePathNode> pci = path->Find(efi::DevicePathKind::Pci);
  // A PCI node holds the function first and the device second, so both bytes must be there before
  // they are read in swapped order below.
  if (!pci || pci->data.size() < 2) return;
  const PciFunction node{0, pci->data[1], pci->data[0]};

  const Controller controller = FindController(cpu, node, *path);
  if (controller.verdict == Verdict::Stop) stop = true;
  if (controller.verdict != Verdict::Take) return;

  DriveLocation location{.ide_mode = ReadSubclass(bridge, controller.at) == kIdeSubclass,
                         .node_function = node.function,
                         .behind_chipset = controller.behind_chipset,
                         .processor_sata = controller.processor_sata};
  if (IsError(disk->WhichIde(disk, &location.channel, &location.device))) return;
  // The status bytes matter for the processor's SATA alone, where they tell whether a channel is
  // wired to the M.2 slot.
  if (location.processor_sata) {
    location.status = hw::Read8(*location.processor_sata == 0 ? kFirstFamilyStatus : kStatus);
    location.m2_status = hw::Read8(kM2Status);
  }
  const std::optional<uint32_t> port = StoragePortOf(location);
  if (!port) return;
  // A drive that maps to a port already filled replaces the earlier text.
  if (auto text = StoragePortText(ReadIdentify(*disk), *port)) ports[*port] = std::move(*text);
}

}  // namespace

// Turns a controller's channel into the board's port number, counted from 0. IDE mode uses
// arithmetic, the other modes use the maps; a number that leads to no port gives none.
std::optional<uint32_t> StoragePortOf(const DriveLocation& drive) {
  uint32_t port = drive.channel;
  if (drive.ide_mode) {
    // Channel and device form a number from 0 to 3 in which 1 and 2 trade places: channel 0,
    // device 1 becomes port 2, and channel 1, device 0 becomes port 1. Function 5 adds 4 to that.
    port = 2 * drive.channel + drive.device;
    if (port == 1 || port == 2) port = 3 - port;
    constexpr uint8_t kSecondController = 5;
    constexpr uint32_t kSecondControllerPorts = 4;
    if (drive.node_function == kSecondController) port += kSecondControllerPorts;
  } else {
    if (drive.behind_chipset) {
      // The channel comes from the driver, so it is checked before it indexes the map.
      if (drive.channel >= kChipsetMap.size()) return std::nullopt;
      port = kChipsetMap[drive.channel] - 1;
    }
    if (drive.processor_sata) {
      // Both status bytes must have bits 0 and 7 clear. In the first family channel 1 is then the
      // M.2 slot; otherwise the map gives 6 for it, which is port 5.
      const bool wired_to_m2 = (drive.status & kM2StatusBits) == 0 && (drive.m2_status & kM2StatusBits) == 0;
      if (wired_to_m2 && *drive.processor_sata < kM2Ports.size() && port == kM2Ports[*drive.processor_sata]) {
        port = kM2Port;
      } else {
        if (port >= kProcessorMap.size()) return std::nullopt;
        port = kProcessorMap[port] - 1;
      }
    }
  }
  // Catches what the arithmetic and the maps may yield beyond the last port, so the caller can
  // index `ports` with the result.
  if (port >= kStoragePortCount) return std::nullopt;
  return port;
}

// The size check comes first because the words read below reach up to word 118, well inside 512
// bytes.
std::optional<std::u16string> StoragePortText(ByteSpan identify, uint32_t port) {
  if (identify.size() < kIdentifySize || port >= kStoragePortCount) return std::nullopt;
  const auto word = [&](size_t index) { return ByteReader(identify).Seek(2 * index).U16(); };
  const auto words = [&](size_t index, size_t count) {
    return ByteReader(identify).Seek(2 * index).Unsigned(2 * count);
  };

  // The bytes of each word are swapped; a NUL ends the name early.
  std::string model;
  // A NUL is not appended, so the length falls behind `i` and the loop ends. The first character
  // is in the high byte: 0x5341 gives "SA". Characters that cannot be printed become '?'.
  for (size_t i = 0; i < kModelLength && model.size() == i; ++i) {
    const uint16_t pair = word(kModelWord + i / 2);
    const auto character = static_cast<char>(i % 2 == 0 ? pair >> 8 : pair & 0xFF);
    if (character != 0) model += character >= ' ' && character <= '~' ? character : '?';
  }
  // For a name of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole name
  // is erased.
  model.erase(model.find_last_not_of(' ') + 1);

  // Packet devices leave here, before the sector counts are used, and show no capacity.
  if (word(kPacketWord) & kPacketDevice) return Entry(port, true, Format(u"%a ATAPI", model));

  uint64_t sectors = words(kSectors28Word, 2);
  uint64_t sector_size = kSectorBytes;
  // The 48-bit count replaces the 28-bit one, which is too small for large drives.
  if (word(kFeaturesWord) & kLba48) {
    sectors = words(kSectors48Word, 4);
    const uint16_t info = word(kSectorSizeInfoWord);
    // The information word counts when bit 14 is set and bit 15 is clear. The sector size is given
    // in 16-bit words, hence the doubling: 2048 words are 4096 bytes.
    if ((info & kSectorInfoValid) && !(info & kSectorInfoInvalid) && (info & kLongSectors))
      sector_size = 2 * words(kSectorSizeWord, 2);
  }
  // Decimal gigabytes with one digit, cut off and not rounded: 976773168 sectors of 512 bytes are
  // 500107862016 bytes and show as "500.1GB".
  const uint64_t bytes = sectors * sector_size;
  return Entry(port, false,
               Format(u"%a (%d.%dGB)", model, bytes / kGigabyte, bytes % kGigabyte / kTenthGigabyte));
}

std::u16string EmptyStoragePortText(uint32_t port) { return Entry(port, false, u"N/A"); }

void BuildStoragePortList() {
  // Filling comes before the checks below, so a return at any of them still leaves a line for
  // every port.
  for (uint32_t port = 0; port < kStoragePortCount; ++port) ports[port] = EmptyStoragePortText(port);
  // The controllers are found through the configuration window and the chipset's bytes.
  if (!ReadPlatformType()) return;
  const std::optional<Processor> cpu = IdentifyProcessor();
  auto* const bridge = LocateProtocol<efi::PciRootBridgeIoProtocol>();
  if (!cpu || !bridge) return;
  bool stop = false;
  for (const efi::Handle handle : LocateHandles<efi::DiskInfoProtocol>()) {
    ScanDrive(*cpu, *bridge, handle, stop);
    if (stop) return;
  }
}

const char16_t* GetStoragePortRecord(uint32_t port) {
  if (port >= kStoragePortCount) return nullptr;
  // Serves callers that come before the list was built, or when it was not built at all.
  if (ports[port].empty()) ports[port] = EmptyStoragePortText(port);
  return ports[port].c_str();
}

// Asks the PCI I/O instance on the path for the controller's real location, since the path itself
// has no bus number. A controller that cannot be located counts as no add-in card.
bool IsAddInStorageController(const DevicePath& path) {
  const std::optional<DevicePath::Match> match = path.Locate(efi::PciIoProtocol::kGuid);
  auto* const pci = match ? HandleProtocol<efi::PciIoProtocol>(match->handle) : nullptr;
  size_t segment = 0, bus = 0, device = 0, function = 0;
  if (!pci || IsError(pci->GetLocation(pci, &segment, &bus, &device, &function))) return false;
  const PciFunction at{static_cast<uint8_t>(bus), static_cast<uint8_t>(device),
                       static_cast<uint8_t>(function)};
  const uint32_t id = ReadConfig32(at, efi::kPciIdOffset);
  const uint16_t type = ReadConfig16(at, kPciClassWordOffset);
  // Place and ID must both match for the chipset's own controller. The ID has the vendor in its
  // low half and the device in its high half, as a 32-bit read returns them.
  if (device == kChipsetSataPlace.device && function == kChipsetSataPlace.function &&
      std::ranges::count(kChipsetSataIds, id) > 0)
    return false;
  return type == kSataAhciClass || type == kNvmeClass;
}

}  // namespace foyer
