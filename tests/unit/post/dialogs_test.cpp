/*
 * Drives the POST dialogs on a simulated console and checks what they draw, what they answer and
 * what they leave behind. A dialog that waits for a key blocks its caller, so a test first hands
 * keystrokes and mid-dialog checks to User and then makes the call, during whose wait they run.
 * The answer is judged by the status, by the caller's variables and by the texts and colours on
 * the console. Several outcomes hang on the global gPostStatus, which the fixture sets to Post and
 * some tests change before they call.
 */
#include "engine/state.h"
#include "engine/text_ui/console_output.h"
#include "engine/text_ui/popups/message_box.h"
#include "engine/text_ui/popups/popup_input.h"
#include "platform/base/format.h"
#include "platform/protocols/post_ui_override.h"
#include "platform/uefi/protocol.h"
#include "post_boot/post/dialogs/password_prompt.h"
#include "post_boot/post/dialogs/security_violation.h"
#include "post_boot/post/hot_keys.h"
#include "post_boot/post/post_state.h"
#include "strings/common.h"
#include "strings/post.h"
#include "tests/support/firmware/hii.h"
#include "tests/unit/post/post_rig.h"

namespace foyer {
namespace {

using enum ScanCode;
constexpr char16_t kEnter = u'\r';
constexpr TextAttribute kHighlight = attribute::kWhiteOnBlack;

class Dialogs : public PostRig {
 protected:
  static constexpr StringId kTitle = 2;
  static constexpr StringId kFirstItem = 10;

  // Ids 10 to 49 read "Item 00" to "Item 39", so the screen tells a test which entry it is looking
  // at.
  Dialogs() {
    gPostStatus = PostStatus::Post;
    std::map<StringId, std::u16string> texts = {{kTitle, u"A title"}};
    for (StringId i = 0; i < 40; ++i) texts[kFirstItem + i] = Format(u"Item %02d", i);
    strings_ = fake::AddPackageList({}, texts);
  }

  // Entry i shows the text "Item i", which ties a highlighted text to its index. The package has
  // texts for 40 entries at most.
  static std::vector<PostMenuItem> Items(StringId count) {
    std::vector<PostMenuItem> items(count);
    for (StringId i = 0; i < count; ++i) items[i].text = kFirstItem + i;
    return items;
  }

  Status Menu(std::vector<PostMenuItem>& items, uint16_t& selection) {
    return post_.PostDisplayMenu(strings_, kTitle, 0, items.data(), items.size(), &selection);
  }

  // The check runs when the step does, while the dialog is still open. The text is captured by
  // value because the step outlives this call. A text that is not shown has colour 0 and so fails
  // as well.
  static Step Highlights(std::u16string text) {
    return [text] { EXPECT_EQ(ColorsOf(text), kHighlight) << std::string(text.begin(), text.end()); };
  }

  HiiHandle strings_;
};

// Yes is button 0 and No is button 1. Left and Right stop at the ends: Right twice stays on No,
// where wrapping round would be back on Yes. Escape answers 1, as No does, even with Yes
// highlighted.
TEST_F(Dialogs, MessageBoxAnswersWithItsButtonEveryTime) {
  const struct {
    std::vector<Step> keys;
    uint8_t button;
  } cases[] = {
      {{Highlights(u"Yes"), kEnter}, 0},
      {{Right, Right, Highlights(u"No"), kEnter}, 1},
      {{Right, Left, Left, kEnter}, 0},
      {{Highlights(u"Yes"), Escape}, 1},
  };
  // As a driver's notification would, which cannot wait on events unless the box sees to it.
  const RaisedTpl notification(efi::Tpl::Callback);
  for (const auto& [keys, expected] : cases) {
    User(keys);
    // No button has the number 9, so an answer that was never written shows up.
    uint8_t button = 9;
    EXPECT_EQ(post_.PostDisplayMessageBox(u"Title", u"Go on?", MessageBoxType::YesNo, &button),
              Status::Success);
    EXPECT_EQ(button, expected);
    EXPECT_FALSE(Shows(u"Go on?"));
    EXPECT_EQ(CurrentTpl(), efi::Tpl::Callback);
  }
}

// Four columns and four rows surround the message, and buttons take two more rows. The
// 21-character line thus gives 25 columns, and three lines with buttons give 3 + 4 + 2 = 9 rows.
// Text wraps at 41 columns, so 60 characters make two lines in a box of 45 by 6. Far longer texts
// stop at 30 rows on the 31-row console.
TEST_F(Dialogs, MessageBoxIsSizedByItsTextsAndClippedToTheScreen) {
  const std::u16string long_text(9000, u'w');
  const struct {
    MessageBoxContent content;
    size_t width;
    size_t height;
  } cases[] = {
      {{.message = u"first line\r\nsecond\r\nthird"}, 14, 7},
      {{.message = u"the longest line here\r\n2\r\n3", .type = MessageBoxType::YesNo}, 25, 9},
      {{.message = u"?", .type = MessageBoxType::OkCancel}, 24, 7},
      {{.message = std::u16string_view(long_text).substr(0, 60)}, 45, 6},
      {{long_text, long_text, long_text, MessageBoxType::Custom, {}, {long_text, u"", long_text}}, 45, 30},
      {{.type = MessageBoxType::Progress}, 22, 6},
      {{.type = MessageBoxType::Custom}, 4, 6},
  };
  for (const auto& [content, width, height] : cases) {
    MessageBox box(content);
    box.Draw();
    const CellRect& area = box.bounds();
    EXPECT_EQ(std::pair(area.width, area.height), std::pair(width, height));
    EXPECT_EQ(fake::gCells[area.row][area.column].character, u'┌');
    // bottom() and right() lie one past the box, hence the 1 taken off to reach its corner cell.
    EXPECT_EQ(fake::gCells[area.bottom() - 1][area.right() - 1].character, u'┘');
  }
}

TEST_F(Dialogs, OnlyABoxInsideSetupTakesItselfOffTheScreen) {
  // InSetup goes first, while no notice from the Post round is on the console to be found by
  // mistake.
  for (const PostStatus status : {PostStatus::InSetup, PostStatus::Post}) {
    gPostStatus = status;
    // The box is a temporary, so its destructor has run by the end of this statement, before the
    // screen is searched.
    MessageBox({.message = u"Notice"}).Draw();
    EXPECT_EQ(Shows(u"Notice"), status == PostStatus::Post);
  }
}

TEST_F(Dialogs, BoxWithButtonsAndEndKeys) {
  const StringId labels[] = {str::kOk, str::kYes, str::kCancel, str::kNo, str::kNo};
  const PostKey end_keys[] = {{.scan_code = F5}, {.character = u'q'}};
  uint8_t button = 9;
  PostKey key;
  const auto show = [&](MessageBoxType type, uint16_t label_count, uint16_t key_count) {
    return post_.PostDisplayMessageBoxEx(u"Title", u"Text", u"Legend", MessageBoxStyle::Error, type, labels,
                                         label_count, end_keys, key_count, &button, &key);
  };
  // Custom takes neither five labels nor none. No key is scheduled for these two calls, so both
  // must return without waiting.
  EXPECT_EQ(show(MessageBoxType::Custom, 5, 0), Status::Unsupported);
  EXPECT_EQ(show(MessageBoxType::Custom, 0, 0), Status::InvalidParameter);

  // With end keys given, other keys are ignored: x leaves the box open for the colour check, and q
  // closes it. Lacking buttons, the box leaves the caller's 9 alone.
  User({u'x', [] { EXPECT_EQ(ColorsOf(u"Legend"), attribute::kWhiteOnRed); }, u'q'});
  EXPECT_EQ(show(MessageBoxType::None, 0, 2), Status::Success);
  EXPECT_EQ(key.character, u'q');
  EXPECT_EQ(button, 9);

  // With neither buttons nor end keys, the x that was ignored above closes the box.
  User({u'x'});
  EXPECT_EQ(show(MessageBoxType::None, 0, 0), Status::Success);

  // Only three labels are passed, so the third Right has nowhere to go and the choice stays at
  // index 2.
  User({Right, Right, Right, Highlights(u"Cancel"), kEnter});
  EXPECT_EQ(show(MessageBoxType::Custom, 3, 0), Status::Success);
  EXPECT_EQ(button, 2);
}

// Open leaves a handle in box, by which the later calls find the box again. No call waits for a
// key; one pressed in between is handed out by the next Update.
TEST_F(Dialogs, ProgressBoxFillsGrowsAndReportsKeys) {
  void* box = nullptr;
  PostKey key;
  const auto call = [&](ProgressBoxAction action, const char16_t* message, size_t percent) {
    return post_.PostDisplayProgressMessageBox(action, u"Title", message, u"Wait", percent, &box, &key);
  };
  call(ProgressBoxAction::Open, u"Copying", 0);
  call(ProgressBoxAction::Update, nullptr, 37);
  EXPECT_TRUE(Shows(u" 37% "));
  EXPECT_TRUE(Shows(u"│████████ "));

  fake::PressKey(Escape);
  // The longer message widens the box, and 250 percent is taken as 100, which fills the bar up to
  // the frame.
  call(ProgressBoxAction::Update, u"A message that is longer than the first", 250);
  EXPECT_TRUE(Shows(u"│ A message that is longer than the first │"));
  EXPECT_TRUE(Shows(u" 100% ") && Shows(u"█│"));
  EXPECT_EQ(key.scan_code, Escape);

  EXPECT_EQ(call(ProgressBoxAction::Close, nullptr, 0), Status::Success);
  EXPECT_EQ(call(ProgressBoxAction::Update, nullptr, 0), Status::Unsupported);
  EXPECT_EQ(call(ProgressBoxAction::Close, nullptr, 0), Status::Unsupported);
}

TEST_F(Dialogs, TheTimerOfAReplacedInfoBoxLeavesItsSuccessorAlone) {
  gPostStatus = PostStatus::InSetup;
  efi::Event first = nullptr;
  post_.PostDisplayInfoBox(u"Title", u"The first", 1, &first);
  // This box replaces the first before that one's single second is over. At 2 seconds the old
  // timer has run out and Second must still stand; at 2 + 4 = 6 its own 5 seconds have passed.
  post_.PostDisplayInfoBox(u"Title", u"Second", 5, nullptr);
  EXPECT_NE(first, nullptr);
  fake::Advance(Seconds(2));
  EXPECT_TRUE(Shows(u"Second"));
  fake::Advance(Seconds(4));
  EXPECT_FALSE(Shows(u"Second") || Shows(u"first"));
}

TEST_F(Dialogs, LongMenuKeepsItsHighlightInSight) {
  auto items = Items(40);
  // Out of range for 40 items, so the menu starts on the first one.
  uint16_t selection = 500;
  std::vector<Step> steps = {Highlights(u"Item 00"),
                             [] { EXPECT_EQ(Find(u"▼")->row - Find(u"▲")->row, 18u); }};
  // After 25 moves the list has scrolled, with Item 25 in view and Item 06 gone at the top.
  // PageDown does not move the highlight, so Enter still answers 25.
  steps.insert(steps.end(), 25, Down);
  steps.insert(steps.end(),
               {Highlights(u"Item 25"), [] { EXPECT_FALSE(Shows(u"Item 06")); }, PageDown, kEnter});
  User(steps);
  EXPECT_EQ(Menu(items, selection), Status::Success);
  EXPECT_EQ(selection, 25);
  EXPECT_FALSE(Shows(u"Item"));

  selection = 0;
  // Unlike the buttons of a message box, the menu wraps round: Up from the first item reaches the
  // last, and Down returns.
  User({Up, Highlights(u"Item 39"), Down, Highlights(u"Item 00"), Escape});
  EXPECT_EQ(Menu(items, selection), Status::Aborted);
}

TEST_F(Dialogs, MenuSkipsWhatCannotBeChosenAndAnswersInTheCallersOrder) {
  auto items = Items(7);
  items[0].text = PostMenuItem::kUnusable;
  items[1].text = PostMenuItem::kSeparator;
  items[3].kind = PostMenuItemKind::Inactive;
  items[4].text = PostMenuItem::kSeparator;
  items[6].kind = PostMenuItemKind::Hidden;
  // Entry 6 is hidden, so the highlight starts on 2, the first of the two entries that can be
  // chosen, 2 and 5. Down twice goes to 5 and round to 2, and Up goes back to 5. The answer counts
  // the skipped entries too, as it is an index into the caller's array.
  uint16_t selection = 6;
  User({Highlights(u"Item 02"), Down, Highlights(u"Item 05"), Down, Highlights(u"Item 02"), Up, kEnter});
  EXPECT_EQ(Menu(items, selection), Status::Success);
  EXPECT_EQ(selection, 5);

  // With nothing left to choose, the menu returns at once. The same items give NotReady while the
  // logo is shown, so that state is looked at before the items are.
  items[2].kind = items[5].kind = PostMenuItemKind::Inactive;
  EXPECT_EQ(Menu(items, selection), Status::Unsupported);
  gPostStatus = PostStatus::LogoShown;
  EXPECT_EQ(Menu(items, selection), Status::NotReady);
}

TEST_F(Dialogs, MenuKeysCallbacksAndEndKeys) {
  auto items = Items(4);
  items[1].key = {.character = u'b'};
  // A hidden entry still answers to its key. F2 runs the callback, which receives user_data first
  // and gives entry 0 the id 10 + 39, "Item 39". The highlight check then proves that the menu was
  // redrawn.
  items[2] = {.text = kTitle, .key = {F2}, .user_data = 39, .kind = PostMenuItemKind::Hidden};
  items[2].callback = [](uint64_t text, PostMenuItem* menu, uint16_t*, uint64_t) {
    menu[0].text = kFirstItem + text;
  };
  // An EndKey entry takes over from Escape: the menu stays open on Escape until b picks entry 1,
  // while F10 ends it with Aborted.
  items[3] = {.text = kTitle, .key = {F10}, .kind = PostMenuItemKind::EndKey};
  uint16_t selection = 0;
  User({F2, Highlights(u"Item 39"), Escape, u'b'});
  EXPECT_EQ(Menu(items, selection), Status::Success);
  EXPECT_EQ(selection, 1);
  User({F10});
  EXPECT_EQ(Menu(items, selection), Status::Aborted);
}

TEST_F(Dialogs, TextBoxFiltersMasksAndStoresOnlyWhenConfirmed) {
  // Each buffer holds its field's limit and a terminator: 3 + 1, 8 + 1 and 4 + 1.
  char16_t number[4] = u"7";
  char16_t secret[9] = u"";
  char16_t checked[5] = u"";
  PostTextBoxItem items[] = {{kFirstItem, 3, TextBoxInput::Digits, 0, number},
                             {kFirstItem + 1, 8, TextBoxInput::Any, 1, secret},
                             {kFirstItem + 2, 4, TextBoxInput::Validated, 0, checked}};
  // The callback accepts a key by returning true, and only the Validated field heeds it. It
  // refuses a repeat of the field's first character: x enters the empty field, the second x is
  // refused and y is taken, which leaves xy.
  const auto show = [&] {
    return post_.PostDisplayTextBox(
        strings_, kTitle, items, 3,
        [](uint16_t field, char16_t key, const char16_t* text) { return field == 2 && key != text[0]; });
  };
  // The hot-key poll runs meanwhile, and would take the full stop for itself.
  StartPostHotKeyTimer();
  // Signalling the timer right after the key gives the poll its chance while the full stop is
  // still unread.
  const Step full_stop = [] { fake::PressKey(u'.'), gPostKeyTimer.Signal(); };
  // Field 0 starts as 7, refuses a, takes 1 and 2 and is full when 3 comes. Tab leads to the
  // masked field, where é is refused and z erased, so two stars remain. End jumps to the last
  // field.
  User({u'a', u'1', u'2', u'3', u'\t', u'k', u'é', full_stop, u'z', u'\b',
        [] { EXPECT_TRUE(Shows(u"712") && Shows(u" ** ")); }, End, u'x', u'x', u'y', kEnter});
  EXPECT_EQ(show(), Status::Success);
  EXPECT_EQ(Format(u"%s %s %s", +number, +secret, +checked), u"712 k. xy");
  EXPECT_FALSE(gEnterSetup);

  // Edits stay apart from the caller's buffers until Enter, so both deletions vanish with Escape.
  User({u'\b', Down, u'\b', Escape});
  EXPECT_EQ(show(), Status::Aborted);
  EXPECT_EQ(Format(u"%s %s", +number, +secret), u"712 k.");
  EXPECT_FALSE(Shows(u"Item"));

  char16_t wide[91] = u"";
  items[0] = {kFirstItem, 90, TextBoxInput::Any, 0, wide};
  EXPECT_EQ(show(), Status::Unsupported);
  // The length is still 90, so the null buffer is noticed before the length is turned down.
  items[0].value = nullptr;
  EXPECT_EQ(show(), Status::InvalidParameter);
}

TEST_F(Dialogs, PopupInputUndoesAnEditAndGrowsWithItsText) {
  {
    // Here é is accepted, and the backspace removes it. Were it refused, the b would go instead
    // and leave olda.
    PopupInput input(u"Name", u"old", 20, InputMode::Plain);
    for (const char16_t key : std::u16string_view(u"abé\b")) input.HandleKey({.character = key});
    input.Draw();
    FlushScreenLines();
    EXPECT_TRUE(Shows(u"│oldab  "));
    EXPECT_EQ(std::pair(input.bounds().width, input.bounds().height), std::pair(size_t{24}, size_t{3}));
    input.HandleKey({.scan_code = Escape});
    EXPECT_EQ(input.text(), u"old");
    EXPECT_EQ(input.state(), PopupInput::State::Cancelled);
  }
  // The popup's scope has ended, and its destructor took the title off the screen.
  EXPECT_FALSE(Shows(u"Name"));

  PopupInput input(u"Key", std::u16string(300, u's'), 200, InputMode::Password);
  input.Draw();
  FlushScreenLines();
  // The 300 characters are cut to the limit of 200. That is more than a 100-column row holds, so
  // the stars are counted over the whole console.
  EXPECT_EQ(std::ranges::count(fake::ConsoleText(), u'*'), 200);
}

TEST_F(Dialogs, PasswordPromptTakesWhatFitsAndForgetsItOnEsc) {
  const RaisedTpl notification(efi::Tpl::Callback);
  const CellPosition entry = ShowPostMessageWindow(str::kSecureBootViolation, 20);
  EXPECT_EQ(entry.row, Find(u"Secure Boot")->row + 2);

  char16_t buffer[5];
  // é is refused, the backspace takes x, and c and d fill the four places before the terminator,
  // so e is dropped.
  User({[] { fake::Type(u"abéx\bcde"); }, [] { EXPECT_TRUE(Shows(u" **** ")); }, kEnter});
  EXPECT_EQ(ReadPostPassword(buffer, entry), Status::Success);
  EXPECT_EQ(std::u16string(buffer), u"abcd");
  User({u'a', Escape});
  EXPECT_EQ(ReadPostPassword(buffer, entry), Status::Aborted);
  // All five elements are checked, since a terminator at the front alone would leave typed
  // characters behind it.
  EXPECT_THAT(buffer, testing::Each(0));

  User({u'x', [] { EXPECT_TRUE(Shows(u"Cancel")); }, kEnter});
  ShowPostErrorBox(20, str::kCancel, entry, true);
  EXPECT_FALSE(Shows(u"Cancel"));
}

TEST_F(Dialogs, OnlyARefusedLoaderGetsTheViolationMessage) {
  gPostStatus = PostStatus::Booting;
  // No key is scheduled for this call or the next, so both have to return without waiting for one.
  ShowBootSecurityViolation(Status::NotFound);
  ShowSecurityViolationMessage(Status::AccessDenied);
  User({[] { EXPECT_EQ(ColorsOf(u"Secure Boot Violation"), attribute::kWhiteOnRed); }, kEnter});
  ShowBootSecurityViolation(Status::AccessDenied);
  EXPECT_FALSE(Shows(u"Violation"));
  EXPECT_EQ(gPostStatus, PostStatus::Booting);
}

TEST_F(Dialogs, ABoardsOverrideIsToldAboutTheEngineAndGetsTheCalls) {
  // Static because the protocol holds plain function pointers, and a lambda turned into one cannot
  // capture.
  static std::map<SharedEngineItem, void*> shared;
  static PostUiOverrideProtocol board_ui = {
      .DisplayMessageBox = [](const char16_t*, const char16_t* text, MessageBoxType,
                              uint8_t* button) { return *button = text[0], Status::Timeout; },
      .UpdateProgressBar = [] { return Status::MediaChanged; },
      .ReadPassword = [](char16_t*, size_t length, size_t, size_t,
                         size_t*) { return length == 20 ? Status::Timeout : Status::Aborted; },
      .SetImage = [](efi::Handle, efi::SystemTable*) { return Status::Success; },
      .ShareItem = [](SharedEngineItem item, size_t, void*,
                      void* second) { return shared[item] = second, Status::Success; },
  };
  InstallProtocol(board_ui);
  uint8_t button = 0;
  char16_t buffer[21];
  EXPECT_EQ(post_.PostDisplayMessageBox(u"", u"x", MessageBoxType::Ok, &button), Status::Timeout);
  EXPECT_EQ(button, 'x');
  EXPECT_EQ(post_.PostUpdateProgressBar(), Status::MediaChanged);
  // The array has 21 elements and the board is told 20, which leaves room for the terminator.
  // Another length would give Aborted.
  EXPECT_EQ(ReadPostPassword(buffer, {}), Status::Timeout);
  EXPECT_EQ(shared.size(), 10u);
  EXPECT_EQ(shared[SharedEngineItem::PostStatus], &gPostStatus);

  gST->con_out = nullptr;
  // Without console output the call is refused before the board is asked, as the board would have
  // answered Timeout.
  EXPECT_EQ(post_.PostDisplayMessageBox(u"", u"x", MessageBoxType::Ok, &button), Status::NotReady);
}

}  // namespace
}  // namespace foyer
