/*
 * Opens the option menu with forty entries and checks how the highlighted row becomes the caller's
 * index. ShowOptionMessageBox returns once the menu is answered, so the tests call Open, press
 * keys and then read status_ and selection_. Hidden entries take no row, and equal texts share one
 * answer, so row and index can differ.
 */
#include <array>
#include <functional>

#include "platform/base/format.h"
#include "post_boot/upcalls.h"

#include "tests/unit/frontend/dialogs/dialogs_test.h"

namespace foyer {
namespace {

using efi::ScanCode;

constexpr size_t kEntries = 40;
// Beyond the forty valid indexes and not 0, so a test can see that the call wrote 0 when nothing
// was chosen.
constexpr uint16_t kNotChosen = 0xABCD;

class OptionPopup : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Texts count from 1 and indexes from 0: "USB drive 1" is items_[0].
    for (size_t i = 0; i < kEntries; ++i)
      items_[i].text = HiiAddStringAllLanguages(gOwnHiiHandle, Format(u"USB drive %u", i + 1));
    title_ = HiiAddStringAllLanguages(gOwnHiiHandle, u"Choose a drive");
    OpenSetup();
  }

  // As another driver asks, through the POST services' menu.
  void Open() {
    Do([this] {
      status_ = ShowOptionMessageBox(nullptr, title_, kNoString, items_.data(), kEntries, &selection_);
    });
  }

  std::array<PostMenuItem, kEntries> items_{};
  StringId title_ = 0;
  uint16_t selection_ = kNotChosen;
  Status status_ = Status::NotStarted;
};

TEST_F(OptionPopup, FortyEntriesAreChosenByKeyAndAnUnusableOneIsHidden) {
  items_[2].text = PostMenuItem::kUnusable;
  Open();
  ASSERT_TRUE(Shows(u"Choose a drive"));
  EXPECT_TRUE(Shows(u"USB drive 1"));
  EXPECT_FALSE(Shows(u"USB drive 40"));
  EXPECT_TRUE(SavePng(PicturePath("option_popup")));

  // The third visible entry is the caller's fourth, since the unusable one is left out.
  for (int i = 0; i < 27; ++i) Press(ScanCode::Down);
  // Entry 2, "USB drive 3", takes no row, so from the third row on the drive number is the row
  // plus 2, counting rows from 0. Row 27 is therefore "USB drive 29".
  EXPECT_TRUE(Shows(u"USB drive 29")) << "the list scrolls to the highlighted entry";
  Press(ScanCode::End);
  EXPECT_TRUE(Shows(u"USB drive 40"));
  Press(ScanCode::Home);
  Press(ScanCode::Down);
  Press(ScanCode::Down);
  Press(u'\r');
  EXPECT_EQ(status_, Status::Success);
  EXPECT_EQ(selection_, 3);
  EXPECT_EQ(items_[2].kind, PostMenuItemKind::Hidden);
  EXPECT_TRUE(PageShown());
  EXPECT_FALSE(gDialogOpen);
}

TEST_F(OptionPopup, NeitherButtonNorEscChooses) {
  using Ending = std::function<void()>;
  for (const Ending& end : {Ending([] { Click(u"Ok"); }), Ending([] { Click(u"Cancel"); }),
                            Ending([] { Press(ScanCode::Escape); })}) {
    selection_ = kNotChosen;
    Open();
    Press(ScanCode::Down);
    end();
    EXPECT_EQ(status_, Status::Unsupported);
    // The selection is 0 here too, which is also a valid index, so a caller has to look at the
    // status first.
    EXPECT_EQ(selection_, 0);
    EXPECT_TRUE(PageShown());
  }
}

TEST_F(OptionPopup, TwoEntriesOfOneTextMapBackToTheFirst) {
  items_[5].text = items_[1].text;
  Open();
  // Five steps down reach items_[5], but the answer is looked up by text and the first match is
  // items_[1].
  for (int i = 0; i < 5; ++i) Press(ScanCode::Down);
  Press(u'\r');
  EXPECT_EQ(selection_, 1);
}

TEST_F(OptionPopup, WithoutVisibleEntriesItSaysSoAndReturnsAtOnce) {
  for (PostMenuItem& item : items_) item.kind = PostMenuItemKind::Hidden;
  Open();
  // Checked before any key is pressed: the call has already returned while its notice is still on
  // the screen.
  EXPECT_EQ(status_, Status::Unsupported);
  EXPECT_EQ(selection_, 0);
  EXPECT_TRUE(Shows(u"No Valid File Available in the Selected File System"));
  Press(u'\r');
  EXPECT_TRUE(PageShown());
  EXPECT_EQ(ShowOptionMessageBox(nullptr, 0, 0, nullptr, 0, &selection_), Status::InvalidParameter);
}

}  // namespace
}  // namespace foyer
