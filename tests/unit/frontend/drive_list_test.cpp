#include "frontend/pages/drive_list.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "tests/support/firmware/drives.h"

namespace foyer {
namespace {

// A drive behind the nodes of `path`.
fake::Drive& AddDriveAt(const DevicePath& path) {
  static std::deque<DevicePath> paths;
  efi::Handle handle = nullptr;
  InstallProtocol(handle, efi::DevicePathProtocol::kGuid,
                  const_cast<efi::DevicePathProtocol*>(paths.emplace_back(path).get()));
  return fake::AddDrive(handle);
}

TEST(DriveList, NamesUsbDrivesByTheirOrdinalAndPathsByTheirPlace) {
  fake::PowerOn();
  const DevicePath pci = DevicePath().With(efi::DevicePathKind::Pci, Bytes{0, 0x14});
  const Bytes port = {1, 0};
  AddDriveAt(pci.With(efi::DevicePathKind::Sata, Bytes(6)));
  AddDriveAt(pci.With(efi::DevicePathKind::Usb, port).With(efi::DevicePathKind::CdRom, Bytes(20)));
  AddDriveAt(pci.With(efi::DevicePathKind::Sata, Bytes(6)).With(efi::DevicePathKind::Usb, port));
  fake::Drive& stick = AddDriveAt(pci.With(efi::DevicePathKind::Usb, port));
  stick.capacity = size_t{64} << 20;

  DriveList list;
  ASSERT_TRUE(EnumerateFileSystems(list));
  ASSERT_EQ(list.drives.size(), 4u);
  EXPECT_FALSE(list.drives[1].usb) << "a CD-ROM behind USB";
  EXPECT_FALSE(list.drives[2].usb) << "a USB node behind another bus";
  EXPECT_TRUE(list.drives[3].usb);
  EXPECT_EQ(list.drives[3].name, u"fs3:\\");
  EXPECT_EQ(list.usb_places, std::vector<size_t>{3});
  EXPECT_EQ(list.usb_labelled_names, std::vector<std::u16string>{u"fs0:\\ [USB 64 MB]"});
  EXPECT_EQ(list.drives[0].labelled_name, u"fs0:\\ [256 MB]");
  EXPECT_EQ(DriveVolumes(list)[3], stick.handle);
}

TEST(DriveList, IsEmptyWithoutVolumes) {
  fake::PowerOn();
  DriveList list;
  EXPECT_FALSE(EnumerateFileSystems(list));
  EXPECT_TRUE(list.drives.empty());
}

}  // namespace
}  // namespace foyer
