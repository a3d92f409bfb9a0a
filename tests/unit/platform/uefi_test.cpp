#include <gtest/gtest.h>

#include "platform/uefi/device_path.h"
#include "platform/uefi/event.h"
#include "tests/support/firmware/handles.h"

namespace foyer {
namespace {

TEST(DevicePath, RefusesMalformedBytes) {
  const Bytes malformed[] = {
      {},
      {1, 1, 6, 0, 0, 0},                 // No end.
      {1, 1, 0, 0, 0x7F, 0xFF, 4, 0},     // A node that would never be left.
      {1, 1, 0xFF, 0, 0x7F, 0xFF, 4, 0},  // A node longer than the bytes.
  };
  for (const Bytes& bytes : malformed) EXPECT_FALSE(DevicePath::Validate(bytes));
  EXPECT_EQ(DevicePath::Validate(Bytes{0x7F, 0xFF, 4, 0, 9, 9}), DevicePath());
}

TEST(DevicePath, LocatesTheLongestMatch) {
  const DevicePath bus = DevicePath().With(efi::DevicePathKind::Pci, Bytes{0, 31});
  const DevicePath disk = bus.With(efi::DevicePathKind::Sata, Bytes(6));
  const efi::Handle handle = fake::AddDevice(disk);
  fake::AddDevice(bus);

  const auto match = disk.WithFile(u"\\a.efi").Locate(efi::DevicePathProtocol::kGuid);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->handle, handle);
  EXPECT_EQ(match->remaining, DevicePath().WithFile(u"\\a.efi"));
  EXPECT_EQ(disk.Slice(0, 1), bus);
}

TEST(Event, ATimerWaitsForItsLevelAndMayCloseItself) {
  int ticks = 0;
  Event timer;
  timer = *Event::Every(Milliseconds(10), [&] {
    timer.Close();
    ++ticks;
  });
  const RaisedTpl raised(efi::Tpl::Callback);
  Stall(Milliseconds(50));
  EXPECT_EQ(ticks, 0);
  {
    const ApplicationTpl lowered;
    Stall(Milliseconds(50));
  }
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(CurrentTpl(), efi::Tpl::Callback);
}

}  // namespace
}  // namespace foyer
