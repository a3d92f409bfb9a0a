// The list of paths that a special control boots, tried in turn.
#include <gtest/gtest.h>

#include "frontend/binding/boot_from_setup.h"

namespace foyer {
namespace {

TEST(BootPaths, SplitAtBarsKeepingOrderAndInnerEmptyPaths) {
  using Paths = std::vector<std::u16string_view>;
  const struct {
    std::u16string_view list;
    Paths paths;
  } cases[] = {
      {u"", {}},
      {u"\\EFI\\BOOT\\BOOTX64.EFI", {u"\\EFI\\BOOT\\BOOTX64.EFI"}},
      {u"\\a.efi|\\b.efi|\\c.efi", {u"\\a.efi", u"\\b.efi", u"\\c.efi"}},
      {u"\\a.efi|", {u"\\a.efi"}},
      {u"|\\a.efi", {u"", u"\\a.efi"}},
      {u"\\a.efi||\\b.efi", {u"\\a.efi", u"", u"\\b.efi"}},
  };
  for (const auto& [list, paths] : cases) EXPECT_EQ(SplitBootPaths(list), paths);
}

}  // namespace
}  // namespace foyer
