/*
 * Drives the start window of tiles, and the bar and panel reached from it, through real clicks,
 * drags and key presses, then checks what shows and what is stored. Tile order passes from a
 * stored variable through the layout build to the screen; a drag changes the screen at once, but
 * the variable only at a save. Option order has to be written and reloaded before the window is
 * opened. Boot attempts are caught by a replaced `LoadImage`, which records the path and refuses
 * it, so control comes back to the test and the page can be examined again.
 */
#include "tests/unit/frontend/pages/front_window_test.h"

#include "platform/uefi/services.h"
#include "post_boot/boot/launch.h"

namespace foyer {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr std::initializer_list<std::u16string_view> kTileNames = {u"Setup", u"Exit", u"UEFI Shell",
                                                                   u"Boot Priority", u"Boot Menu"};

// Sorts by each tile's left edge, so the result is the order on the screen and not a list kept by
// the layout. A name that does not show is left out, which makes a missing tile fail the
// comparison too.
std::vector<std::u16string> ShownTiles() { return FrontWindowTest::InOrder(kTileNames, true); }

// The paths of the images that the firmware was asked to load while `act` ran; none of them loads.
std::vector<DevicePath> PathsLoadedBy(const std::function<void()>& act) {
  // Static storage because the replacement below has to be a plain function pointer: a lambda
  // without captures converts to one, and it can still reach a static. Clearing it keeps the paths
  // of an earlier call out of this one.
  static std::vector<DevicePath> loaded;
  loaded.clear();
  const auto load_image = gBS->LoadImage;
  gBS->LoadImage = [](bool, efi::Handle, const efi::DevicePathProtocol* path, const void*, size_t,
                      efi::Handle*) {
    // Keeps a copy, since the path passed in belongs to the caller. A path that `From` cannot turn
    // into a `DevicePath` is not recorded.
    if (const auto copy = DevicePath::From(path)) loaded.push_back(*copy);
    return Status::NotFound;
  };
  act();
  gBS->LoadImage = load_image;
  return loaded;
}

// A stored order, and the order that `RepairTileOrder` must make of it: valid entries keep their
// places, later repeats and unknown numbers go, and missing tiles follow in ascending order.
struct StoredOrderCase {
  const char* what;
  std::vector<uint16_t> stored;
  std::vector<uint16_t> shown;
};

TEST(TileOrder, EveryTileStandsOnceWhateverWasStored) {
  // Tiles are numbered 5 to 9. For {6, 6, 5} the first 6 stays, the second is dropped, 5 stays,
  // and the missing 7, 8 and 9 are appended. For the seven entries of the last case, the final 9
  // and 5 are repeats, which leaves five.
  const StoredOrderCase cases[] = {
      {"as stored", {9, 8, 7, 6, 5}, {9, 8, 7, 6, 5}},
      {"a first entry that names no tile", {3, 9, 8, 7, 6}, {9, 8, 7, 6, 5}},
      {"nothing", {}, {5, 6, 7, 8, 9}},
      {"too short", {7}, {7, 5, 6, 8, 9}},
      {"a tile twice", {6, 6, 5}, {6, 5, 7, 8, 9}},
      {"too long", {9, 5, 6, 7, 8, 9, 5}, {9, 5, 6, 7, 8}},
  };
  for (const StoredOrderCase& test : cases) EXPECT_EQ(RepairTileOrder(test.stored), test.shown) << test.what;
}

TEST_F(FrontWindowTest, TilesFollowTheStoredOrderAndADragIsStoredAtTheSave) {
  const uint16_t reversed[] = {9, 8, 7, 6, 5};
  // Has to come before `OpenFrontWindow`, whose call to `BuildFrontPageLayout` takes up the stored
  // order.
  WriteVariable(kFpLayoutOrderVariable, kStoredRuntime, BytesOf(reversed));
  OpenFrontWindow();
  ShowFrontPage();
  EXPECT_THAT(ShownTiles(), ElementsAre(u"Boot Menu", u"Boot Priority", u"UEFI Shell", u"Exit", u"Setup"));

  // The Setup tile, last, is dragged to the front.
  Drag(ViewOf(*CurrentRun().gFrontPageRoot, FrontElement::SetupTile),
       ViewOf(*CurrentRun().gFrontPageRoot, FrontElement::BbsMenuTile));
  Settle();
  EXPECT_THAT(ShownTiles(), ElementsAre(u"Setup", u"Boot Menu", u"Boot Priority", u"UEFI Shell", u"Exit"));
  // The screen already shows the new order here, while the variable still holds the old one.
  EXPECT_THAT(StoredOrder(kFpLayoutOrderVariable), ElementsAreArray(reversed)) << "nothing is stored before";

  Do(PromptSaveAndExit);
  Press(u'\r');
  EXPECT_FALSE(IsRunning());
  // Tile 5 moved from the end to the front, and the other four kept their order behind it: 9, 8,
  // 7, 6, 5 became 5, 9, 8, 7, 6.
  EXPECT_THAT(StoredOrder(kFpLayoutOrderVariable), ElementsAre(5, 9, 8, 7, 6));
}

TEST_F(FrontWindowTest, TwoStartsWithoutASaveStillStoreEveryTileOnce) {
  DeleteVariable(kFpLayoutOrderVariable);
  // The layout is built twice with no save between. If the second build added to the order of the
  // first, the save would write ten entries instead of five.
  BuildFrontPageLayout();
  BuildFrontPageLayout();
  SaveFpLayoutOrder();
  EXPECT_THAT(StoredOrder(kFpLayoutOrderVariable), ElementsAre(5, 6, 7, 8, 9));
  SaveFpLayoutOrder();
  EXPECT_THAT(StoredOrder(kFpLayoutOrderVariable), ElementsAre(5, 6, 7, 8, 9))
      << "a second save adds nothing";
}

// The road to the front window is the question that a form exit asks on the Advanced frame.
TEST_F(FrontWindowTest, TheTilesOpenTheBarThePanelAndTheSetupPagesAndLeave) {
  SetBootOptions({{}, {}});
  OpenFrontWindow();
  Do([] { ShowConfirmPopup(kExitWithoutSavingText, ConfirmAction::LeaveAdvancedFrame); });
  ASSERT_TRUE(Shows(u"Quit without saving?"));
  Press(u'\r');
  ASSERT_EQ(gShownTree, CurrentRun().gFrontPageRoot.get());

  // The bar and the panel, each left through its back button's question.
  struct Opened {
    FrontElement tile;
    // Refers to the owning pointer itself, so the checks in the loop read the tree that it holds
    // at that moment.
    const std::unique_ptr<GuiNode>& page;
    const char16_t* shows;
    ElementId back;
  };
  for (const Opened& opened :
       {Opened{FrontElement::BootBarTile, CurrentRun().gBootPriorityBarRoot, u"Option 2",
               BootBarElement::Back},
        Opened{FrontElement::BbsMenuTile, CurrentRun().gFrontPanelRoot, u"BBS Menu", BbsMenuElement::Back}}) {
    Click(ViewOf(*CurrentRun().gFrontPageRoot, opened.tile));
    EXPECT_EQ(gShownTree, opened.page.get());
    EXPECT_TRUE(Shows(opened.shows));
    Click(ViewOf(*opened.page, opened.back));
    ASSERT_TRUE(Shows(u"Save configuration and exit?"));
    Press(u'\r');
    // The next pass clicks a tile of the front page, so the loop stops here if the page did not
    // come back.
    ASSERT_EQ(gShownTree, CurrentRun().gFrontPageRoot.get());
  }

  Click(ViewOf(*CurrentRun().gFrontPageRoot, FrontElement::ExitTile));
  EXPECT_FALSE(IsRunning());
}

// Each line of the panel boots the option that it names, whatever the order of the table.
TEST_F(FrontWindowTest, APanelLineBootsTheOptionThatItNames) {
  SetBootOptions({{}, {}, {}});
  // Puts option 3 first, so that row and number disagree: a line that booted by its row would
  // start another option than the one it names. The reload that follows brings the working values
  // in step with the written order.
  WriteStoredOrder(kBootOrderVariable, {3, 1, 2});
  ASSERT_EQ(ReloadSetupVariables(), Status::Success);
  OpenFrontWindow();
  Do([] { ActivatePage(CurrentRun().gFrontPanelRoot.get(), nullptr); });
  EXPECT_THAT(InOrder({u"Option 1", u"Option 2", u"Option 3"}, false),
              ElementsAre(u"Option 3", u"Option 1", u"Option 2"));

  const std::vector<DevicePath> loaded = PathsLoadedBy([] { Click(u"Option 3"); });
  ASSERT_FALSE(loaded.empty());
  // Compares only the file node, so whatever else the loaded path holds does not decide the
  // result.
  EXPECT_TRUE(loaded.front().Find(efi::DevicePathKind::FilePath) ==
              FindBootOption(3)->device_path.Find(efi::DevicePathKind::FilePath));
}

TEST_F(FrontWindowTest, TheShellTileAsksForTheShellAndComesBackToTheFrontPage) {
  OpenFrontWindow();
  ShowFrontPage();
  const std::vector<DevicePath> loaded =
      PathsLoadedBy([] { Click(ViewOf(*CurrentRun().gFrontPageRoot, FrontElement::ShellTile)); });
  ASSERT_FALSE(loaded.empty());
  const std::optional<DevicePathNode> file = loaded.front().Find(efi::DevicePathKind::FirmwareFile);
  ASSERT_TRUE(file);
  // The shell is asked for by its GUID in a firmware file node, not by a file name on a drive.
  EXPECT_TRUE(SameBytes(file->data, BytesOf(kShellFileGuid)));
  EXPECT_EQ(gShownTree, CurrentRun().gFrontPageRoot.get());
  EXPECT_TRUE(Shows(u"UEFI Shell"));
}

TEST_F(FrontWindowTest, PicturesOfTheFrontWindow) {
  SetBootOptions({{}, {}, {}});
  for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1024, 600}}) {
    OpenFrontWindow(width, height);
    const std::string size = Format("%dx%d", width, height);
    ShowFrontPage();
    EXPECT_TRUE(SavePng(PicturePath("front_page_" + size)));
    // Checks that drawing the screen afresh gives the same pixels as those already sent to the
    // display.
    EXPECT_EQ(StrayPixels(), kNone);
    Do([] { ShowBootPriorityBar(); });
    EXPECT_TRUE(SavePng(PicturePath("boot_bar_" + size)));
    Do([] { ActivatePage(CurrentRun().gFrontPanelRoot.get(), nullptr); });
    EXPECT_TRUE(SavePng(PicturePath("bbs_panel_" + size)));
  }
}

}  // namespace
}  // namespace foyer
