/*
 * Checks the boot priority bar from the stored options to the order saved after dragging. Options
 * are written first, then the bar is built or opened on them, and its entries are compared by
 * element or by their place on the screen. A dragged order stays pending on the bar until the user
 * confirms, and only then reaches the boot order variable. Options that the bar does not show must
 * come through that step in their old places.
 */
#include "tests/unit/frontend/pages/front_window_test.h"

namespace foyer {
namespace {

using testing::ElementsAre;

DevicePath BbsPath(efi::BbsDeviceType type) {
  // The data of a BIOS Boot Specification node: 16-bit device type, 16-bit status flags, then a
  // description, here just its terminating zero.
  ByteWriter node;
  node.U16(static_cast<uint16_t>(type)).U16(0).U8(0);
  return DevicePath().With(efi::DevicePathKind::Bbs, node.Take());
}

TEST_F(FrontWindowTest, EachEntryShowsTheIconOfItsDeviceClass) {
  const DevicePath optical = DevicePath().With(efi::DevicePathKind::CdRom, Bytes(24));
  SetBootOptions({{.path = BbsPath(efi::BbsDeviceType::Floppy)},
                  {.path = BbsPath(efi::BbsDeviceType::CdRom)},
                  {.path = BbsPath(efi::BbsDeviceType::Usb)},
                  {.path = BbsPath(efi::BbsDeviceType::Network)},
                  {.path = optical},
                  {}});
  // A network device and an option without a path both fall back to the disk class, while a CD-ROM
  // media node counts as optical just as the BBS type does.
  const BootDeviceClass expected[] = {BootDeviceClass::Floppy,  BootDeviceClass::Optical,
                                      BootDeviceClass::Usb,     BootDeviceClass::Disk,
                                      BootDeviceClass::Optical, BootDeviceClass::Disk};
  for (uint16_t number = 1; number <= std::size(expected); ++number)
    EXPECT_EQ(GetBootDeviceClass(number), expected[number - 1]) << "option " << number;
  EXPECT_EQ(GetBootDeviceClass(99), BootDeviceClass::Disk) << "an option that is gone";

  BuildBootPriorityBar();
  std::vector<ElementId> elements;
  for (const auto& entry :
       FindNodeById(*CurrentRun().gBootPriorityBarRoot, BootBarElement::Options)->children)
    elements.push_back(entry->element_id);
  EXPECT_THAT(elements, ElementsAre(BootBarElement::FloppyEntry, BootBarElement::OpticalEntry,
                                    BootBarElement::UsbEntry, BootBarElement::DiskEntry,
                                    BootBarElement::OpticalEntry, BootBarElement::DiskEntry));
}

// A hidden option is not shown, and keeps its place when the others are dragged.
TEST_F(FrontWindowTest, ADraggedOrderMovesOnlyTheShownOptionsAndIsStoredOnce) {
  // Option 1 is active but hidden, so it occupies the first place of the order without an entry on
  // the bar.
  SetBootOptions({{kActiveOption | kHiddenOption}, {}, {}, {}});
  OpenFrontWindow();
  Do([] { ShowBootPriorityBar(); });
  EXPECT_FALSE(Shows(u"Option 1"));
  const std::initializer_list<std::u16string_view> names = {u"Option 2", u"Option 3", u"Option 4"};
  ASSERT_THAT(InOrder(names, false), ElementsAre(u"Option 2", u"Option 3", u"Option 4"));

  Drag(u"Option 4", u"Option 2");
  Settle();
  EXPECT_THAT(InOrder(names, false), ElementsAre(u"Option 4", u"Option 2", u"Option 3"));
  EXPECT_THAT(StoredOrder(kBootOrderVariable), ElementsAre(1, 2, 3, 4)) << "nothing is stored before Ok";

  // Cancel keeps the dragged order on the bar; Ok stores it and goes back to the front page.
  Click(ViewOf(*CurrentRun().gBootPriorityBarRoot, BootBarElement::Back));
  ASSERT_TRUE(Shows(u"Save configuration and exit?"));
  Click(u"Cancel");
  EXPECT_EQ(gShownTree, CurrentRun().gBootPriorityBarRoot.get());
  EXPECT_THAT(InOrder(names, false), ElementsAre(u"Option 4", u"Option 2", u"Option 3"));
  Click(ViewOf(*CurrentRun().gBootPriorityBarRoot, BootBarElement::Back));
  Press(u'\r');
  EXPECT_EQ(gShownTree, CurrentRun().gFrontPageRoot.get());
  // The bar shows 4, 2, 3 and the hidden option 1 keeps the first place, so the stored order is 1,
  // 4, 2, 3.
  EXPECT_THAT(StoredOrder(kBootOrderVariable), ElementsAre(1, 4, 2, 3));
  // The pending order is dropped once stored, so the later save has no drag left to apply.
  EXPECT_FALSE(gDraggedBootOrder);

  // A later save of every value stores the same order, and the bar opens on it.
  Do([] { SaveSetupChanges(); });
  EXPECT_THAT(StoredOrder(kBootOrderVariable), ElementsAre(1, 4, 2, 3));
  Do([] { ShowBootPriorityBar(); });
  EXPECT_THAT(InOrder(names, false), ElementsAre(u"Option 4", u"Option 2", u"Option 3"));
}

TEST_F(FrontWindowTest, WithMoreThanTenOptionsTheOnesBeyondTheBarKeepTheirPlaces) {
  SetBootOptions(std::vector<Option>(12));
  OpenFrontWindow();
  Do([] { ShowBootPriorityBar(); });
  const GuiNode* list = FindNodeById(*CurrentRun().gBootPriorityBarRoot, BootBarElement::Options);
  ASSERT_EQ(list->children.size(), kMaxBarEntries);
  EXPECT_FALSE(Shows(u"Option 11"));

  // The second is dragged above the first.
  Drag(u"Option 2", u"Option 1");
  Settle();
  Click(ViewOf(*CurrentRun().gBootPriorityBarRoot, BootBarElement::Back));
  Press(u'\r');
  // The drag swaps the first two. Options 11 and 12 have no entry on the bar, yet they must stay
  // in the stored order, at its end.
  EXPECT_THAT(StoredOrder(kBootOrderVariable), ElementsAre(2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
}

}  // namespace
}  // namespace foyer
