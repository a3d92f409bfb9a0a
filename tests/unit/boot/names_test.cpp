#include "platform/uefi/device_path_text.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols/component_name.h"
#include "platform/uefi/protocols/disk_info.h"
#include "platform/uefi/protocols/pci_io.h"
#include "post_boot/boot/disks/option_names.h"
#include "tests/support/firmware/drives.h"
#include "tests/support/firmware/hardware.h"
#include "tests/unit/boot/machine.h"

namespace fake {
namespace {

// A driver has Disk IO of every disk open, and calls each "Model".
class Names : public Machine {
 protected:
  Names() {
    names.GetControllerName = [](efi::ComponentName2Protocol*, efi::Handle, efi::Handle, const char* language,
                                 const char16_t** name) {
      *name = u"Model   ";
      return language == std::string_view("en") ? Status::Success : Status::Unsupported;
    };
    InstallProtocol(driver, names);
    gBS->OpenProtocolInformation = [](efi::Handle, const Guid*, efi::OpenProtocolInformationEntry** users,
                                      size_t* count) {
      const efi::OpenProtocolInformationEntry user{.agent = driver,
                                                   .attributes = efi::OpenAttribute::ByDriver};
      *users = reinterpret_cast<efi::OpenProtocolInformationEntry*>(PoolCopy(BytesOf(user)).release());
      *count = 1;
      return Status::Success;
    };
    info.WhichIde = [](efi::DiskInfoProtocol*, uint32_t* first, uint32_t* second) {
      std::tie(*first, *second) = std::pair(port, 1);
      return Status::Success;
    };
    pci.ConfigRead = [](efi::PciIoProtocol*, efi::PciWidth, uint32_t, size_t, void* buffer) {
      std::memcpy(buffer, &pci_id, sizeof(pci_id));
      return Status::Success;
    };
  }

  static inline efi::Handle driver = nullptr;
  static inline efi::ComponentName2Protocol names{};
  static inline efi::DiskInfoProtocol info{};
  static inline efi::PciIoProtocol pci{};
  static inline uint32_t port = 0, pci_id = 0;
};

TEST_F(Names, AnOptionNamesItsConnectorAndModel) {
  gPhysicalMemory[0xFED81676] = 0x80;
  const struct {
    uint8_t device, function;
    uint32_t id;
    Kind bus;
    uint32_t port;
    std::u16string name;
  } kCases[] = {
      {0, 1, 0x43B5'1022, Kind::Sata, 1, u"OS (SATA6G_2: Model)"},
      {0, 1, 0x43C8'1022, Kind::Sata, 2, u"OS (SATA6G_5: Model)"},
      {0, 1, 0x43B5'1022, Kind::Sata, 8, u"OS (Model)"},
      {0, 1, 0x43B5'8086, Kind::Sata, 1, u"OS (Model)"},
      {0, 2, 0x7901'1022, Kind::Sata, 3, u"OS (M.2: Model)"},
      {0, 0, 0x7904'1022, Kind::Sata, 0, u"OS (SATA6G_5: Model)"},
      {0x11, 0, 0, Kind::Sata, 1, u"OS (SATA6G_6: Model)"},
      {0, 1, 0x43B5'1022, Kind::Nvme, 1, u"OS (Model)"},
      {1, 0, 0, Kind::Atapi, 1, u"OS (SATA6G_4: Model)"},
      {1, 5, 0, Kind::Atapi, 0, u"OS (SATA6G_8: Model)"},
      {1, 5, 0, Kind::Atapi, 2, u"OS (Model)"},
  };
  uint8_t serial = 0;
  for (const auto& test : kCases) {
    const DevicePath controller = PciPath(++serial).With(Kind::Pci, Bytes{test.function, test.device});
    const DevicePath disk = controller.With(test.bus, Bytes(6));
    efi::Handle controller_handle = AddDevice(controller), disk_handle = AddBlockDevice(disk, false);
    InstallProtocol(controller_handle, pci);
    InstallProtocol(disk_handle, info);
    AddDrive(AddBlockDevice(disk.With(PartitionPath(serial)), true));
    std::tie(port, pci_id) = std::pair(test.port, test.id);
    EXPECT_EQ(DecorateHardDriveOptionName(PartitionPath(serial).WithFile(u"a.efi"), u"OS"), test.name)
        << +serial;
  }
}

TEST_F(Names, OnlyOptionsOnAKnownPartitionAreRenamed) {
  AddBlockDevice(PciPath(1).With(PartitionPath(1)), true);
  AddOption(1, u"Unformatted", PartitionPath(1));
  AddOption(2, u"Unknown", PartitionPath(2));
  Enumerate({});
  DecorateBootOptionNames();
  EXPECT_EQ(FindBootOption(1)->name, u"Unformatted (Drive not present)");
  EXPECT_EQ(FindBootOption(2)->name, u"Unknown");
}

TEST(DevicePathText, ShowsEachNode) {
  const efi::HardDriveNode mbr{2, 0, 0, {0x78, 0x56, 0x34, 0x02}, 1, efi::PartitionSignatureType::Mbr};
  const DevicePath path = PciPath(0x1F, 2)
                              .With(Kind::Atapi, Bytes{1, 0})
                              .With(Kind::HardDrive, BytesOf(mbr))
                              .WithFile(u"\\a.efi")
                              .With(Kind::EndInstance, {})
                              .With(Kind::Usb, Bytes{10})
                              .With(Kind::Sata, {});
  EXPECT_EQ(DevicePathToText(path),
            uR"(PCI(1F|2)\ATA(Sec,Ma)\HD(Part2,Sig02345678)\a.efi|USB(a,0)\DevicePath(Type 3, SubType 12))");
}

}  // namespace
}  // namespace fake
