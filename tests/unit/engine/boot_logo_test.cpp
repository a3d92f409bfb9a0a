#include <gmock/gmock.h>

#include <map>
#include <numeric>

#include "engine/boot_logo_table.h"
#include "engine/scale_image.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

using testing::ElementsAre;

TEST(BootLogoTable, KeepsASoundChecksumAndIsForgottenOnceWithdrawn) {
  static std::map<size_t, Bytes> installed;
  static size_t last_key = 0;
  static efi::AcpiTableProtocol acpi = {
      [](efi::AcpiTableProtocol*, const void* table, size_t size, size_t* key) {
        installed[*key = ++last_key] = ToBytes({static_cast<const uint8_t*>(table), size});
        return Status::Success;
      },
      [](efi::AcpiTableProtocol*, size_t key) {
        return installed.erase(key) ? Status::Success : Status::NotFound;
      }};
  InstallProtocol(acpi);
  ASSERT_EQ(
      InstallBootLogoTable({.status = 1, .image_address = reinterpret_cast<uintptr_t>(AllocatePool(16))}),
      Status::Success);

  for (int round = 0; round < 2; ++round) {
    InvalidateBootLogoTable();
    ASSERT_EQ(installed.size(), 1U);
    const Bytes& table = installed.at(last_key);
    EXPECT_EQ(table[38], 0);
    EXPECT_EQ(std::accumulate(table.begin(), table.end(), 0) % 256, 0);
  }

  UninstallBootLogoTable();
  InvalidateBootLogoTable();
  UninstallBootLogoTable();
  EXPECT_TRUE(installed.empty());
}

TEST(ScaleImage, BlendsEachColourAndRepeatsTheFarEdges) {
  const efi::BltPixel source[] = {0x000000, 0x0000F0, 0xF00000, 0x00F000};
  std::vector<efi::BltPixel> scaled(16, 0xAA123456);
  ScaleImageBilinear(source, 2, scaled, 4);
  EXPECT_THAT(std::vector(scaled.begin(), scaled.begin() + 8),
              ElementsAre(0xAA000000, 0xAA000078, 0xAA0000F0, 0xAA0000F0,  //
                          0xAA780000, 0xAA3C3C3C, 0xAA007878, 0xAA007878));
  EXPECT_EQ(scaled[15], 0xAA00F000);
  ScaleImageBilinear(source, 2, {}, 4);
}

}  // namespace
}  // namespace foyer
