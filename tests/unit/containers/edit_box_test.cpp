/*
 * Types into edit boxes for numbers, texts and passwords and checks what they show, what they
 * commit to their owner and where the caret stands. The fixture installs a replacement message
 * service and a page; AddBox then stacks boxes on that page and focuses the newest, so typed keys
 * reach it. Commits arrive at owner_ as Activated events, and refusals of a number end up in
 * gMessages. Handlers set through owner_.on_event run while the box is still dealing with the key
 * or the loss of focus.
 */
#include "toolkit/widgets/edit_box.h"

#include <set>

#include "engine/strings/hii_strings.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/protocol.h"
#include "post_boot/edit_key_flags.h"
#include "tests/support/gui/widget_test.h"
#include "toolkit/containers/page_container.h"

namespace foyer {
namespace {

using efi::ScanCode;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The replacement message box captures nothing, so it leaves its text at namespace scope. The list
// outlives a test, so whoever provokes a message has to empty it.
std::vector<std::u16string> gMessages;

class EditBox : public fake::WidgetTest {
 protected:
  EditBox() {
    RegisterOwnStrings();
    // Set before the protocol is installed; the other members of services_ stay zero from its
    // initialiser.
    services_.PostDisplayMessageBox = [](const char16_t* title, const char16_t* text, MessageBoxType,
                                         uint8_t*) {
      gMessages.push_back(std::u16string(title) + u": " + text);
      return Status::Success;
    };
    InstallProtocol(services_);
    page_ = Add<CPageContainer>(OpenDesktop(), Box(0, 0, 1024, 768));
  }

  CEditBox* AddBox(ValueType type, ValueDetails details, BoundValue value, bool commit_on_change = true) {
    // Boxes are 34 high and start 40 apart, the first at y = 40, so they never overlap and a later
    // box lies below an earlier one, which the tests that press Up rely on.
    auto* box = Add<CEditBox>(page_->GetBodyView(), Box(100, next_y_ += 40, 200, 34),
                              {style::Focusable(true), style::CommitOnChange(commit_on_change)});
    owner_.Own(box);
    // Range and type go in before the value, so the value meets a box that already has both. The
    // focus comes last.
    box->SetUserData(std::move(details));
    box->SetValueType(type);
    box->SetData(std::move(value));
    Focus(box);
    return box;
  }

  // The column of the caret within the box, if it shows.
  static std::optional<int> CaretOf(const CEditBox* box, gfx::Color color = theme::kCaret) {
    // Pending drawing has to finish before pixels are read. The box's bounds serve directly as
    // screen coordinates because the page starts at 0, 0.
    Settle();
    std::set<int> columns;
    const gfx::Rect bounds = box->GetView()->GetBounds();
    for (int y = bounds.top; y < bounds.bottom; ++y) {
      for (int x = bounds.left; x < bounds.right; ++x) {
        if (PixelAt({x, y}) == color) columns.insert(x);
      }
    }
    // A set of columns, not of pixels: a caret one pixel wide yields one entry however tall it is,
    // and a wider one fails here.
    EXPECT_LE(columns.size(), 1u);
    return columns.empty() ? std::nullopt : std::optional(*columns.begin());
  }
  // Where the entry's text ends on the screen.
  static int EndOfText(const CEditBox* box) {
    return box->GetLabel()->GetView()->GetAbsoluteX() + box->GetLabel()->GetTextBounds().right;
  }

  // Use it for number boxes only: the number of each event is read without a check that there is
  // one.
  std::vector<uint64_t> TakeNumbers() {
    std::vector<uint64_t> numbers;
    for (const auto& event : owner_.Take(WidgetEventCode::Activated))
      numbers.push_back(*event.value.number());
    return numbers;
  }

  PostServicesProtocol services_{};
  CPageContainer* page_;
  int next_y_ = 0;
};

TEST_F(EditBox, CommitsWhatIsInRangeOnItsStepsAndRefusesTheRest) {
  constexpr NumberRange kPercent = {0, 100, 5, NumberDisplay::Unsigned};
  // The lower limit is stored as the bit pattern of the signed byte, -100 as 156, and the Signed8
  // type of the rows gives it back its sign.
  constexpr NumberRange kOffset = {static_cast<uint8_t>(-100), 100, 1, NumberDisplay::Signed};
  constexpr NumberRange kAddress = {0, 0xFFFF, 0, NumberDisplay::Hexadecimal};
  constexpr NumberRange kHuge = {0, UINT64_MAX, 1, NumberDisplay::Unsigned};
  // Every row starts from 50, and the first digit typed replaces it. With step 5, 12 becomes 10.
  // In "a1 0.07" the letter, space and point are dropped, and so is the 7, as a fourth digit for a
  // limit of 100. 999 has three digits, so it can be typed but is refused on Enter. The last
  // number is 2^64 + 5, which would pass as 5 if it wrapped.
  const struct {
    ValueType type;
    NumberRange range;
    std::u16string keys;
    std::u16string shown;
    // Empty where the entry must be refused: the old value returns, one message appears and
    // nothing is committed.
    std::optional<int64_t> committed;
  } kCases[] = {
      {ValueType::Unsigned8, kPercent, u"12\r", u"10", 10},
      {ValueType::Unsigned8, kPercent, u"999\r", u"50", std::nullopt},
      {ValueType::Unsigned8, kPercent, u"a1 0.07\r", u"100", 100},
      {ValueType::Unsigned8, kPercent, u"+", u"55", 55},
      {ValueType::Unsigned8, {0, 55, 10, NumberDisplay::Unsigned}, u"+", u"50", 50},
      {ValueType::Signed8, kOffset, u"7\r", u"7", 7},
      {ValueType::Signed8, kOffset, u"\b\b-100\r", u"-100", -100},
      {ValueType::Signed8, kOffset, u"\b\b-\r", u"50", std::nullopt},
      {ValueType::Unsigned16, kAddress, u"gbeef1\r", u"BEEF", 0xBEEF},
      {ValueType::Unsigned64, kHuge, u"18446744073709551621\r", u"50", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    const CEditBox* box = AddBox(c.type, c.range, BoundValue::Number(50));
    Type(c.keys);
    EXPECT_EQ(box->GetLabel()->GetText(), c.shown);
    if (c.committed) {
      // Negative values travel sign-extended to 64 bits, so -100 is compared as 2^64 - 100.
      EXPECT_THAT(TakeNumbers(), ElementsAre(static_cast<uint64_t>(*c.committed)));
      EXPECT_THAT(gMessages, IsEmpty());
    } else {
      EXPECT_THAT(TakeNumbers(), IsEmpty());
      // The exchange also empties the list, so the next row starts without messages.
      EXPECT_THAT(std::exchange(gMessages, {}), ElementsAre(u"ERROR: Invalid Input Range"));
    }
  }
}

TEST_F(EditBox, CommitsOnceOnLeavingAndShowsTheOwnersCorrection) {
  const CEditBox* other = AddBox(ValueType::Text, LengthRange{0, 4}, BoundValue::Text(u""));
  CEditBox* day = AddBox(ValueType::Signed16, NumberRange{1, 31, 1}, BoundValue::Number(9));
  // The owner answers the commit by setting another value from within the event. That must not
  // count as a second commit, so 31 is reported once while 28 is shown.
  owner_.on_event = [&](const WidgetEvent& event) {
    if (event.code == WidgetEventCode::Activated) day->SetData(BoundValue::Number(28));
  };
  Type(u"31");
  Click(other->GetView());
  EXPECT_THAT(TakeNumbers(), ElementsAre(31));
  EXPECT_TRUE(Shows(u"28"));

  Focus(day);
  // An emptied entry is no number; leaving the box brings back the last value, 28.
  Type(u"\b\b");
  Press(ScanCode::Up);
  EXPECT_EQ(Focused(), other);
  EXPECT_EQ(day->GetText(), u"28");
}

TEST_F(EditBox, KeepsATextWithinItsLengths) {
  // Without commit on change, plus and minus are ordinary characters here. "ab" has room for four
  // more, so "more" is dropped.
  const CEditBox* box = AddBox(ValueType::Text, LengthRange{2, 6}, BoundValue::Text(u"ab"), false);
  Type(u"+ -kmore\r");
  EXPECT_EQ(*owner_.Take(WidgetEventCode::Activated).at(0).value.text(), u"ab+ -k");

  Type(u"\b\b\b\b\b");
  // This is the sole box on the page, so Shift+Tab has nowhere else to go and the short entry
  // stays. Enter then refuses it, one character being below the minimum of two, and restores the
  // last committed text.
  Press(u'\t', efi::ShiftState::LeftShift);
  EXPECT_EQ(box->GetText(), u"a");
  Type(u"\r");
  EXPECT_THAT(owner_.Take(WidgetEventCode::Activated), IsEmpty());
  EXPECT_EQ(box->GetText(), u"ab+ -k");
}

TEST_F(EditBox, ShowsTheEndOfALongEntry) {
  const CEditBox* box = AddBox(ValueType::Text, LengthRange{0, 60}, BoundValue::Text(u""));
  Type(u"a text that is far too long for its box");
  // All 39 characters fit the length limit of 60 but not the width of 200 pixels, so the label
  // holds the tail of the entry, which is not clipped.
  EXPECT_TRUE(box->GetLabel()->GetText().ends_with(u"its box"));
  EXPECT_FALSE(FindText(u"its box")->cut);
}

TEST_F(EditBox, TellsTheDriverWhichKeySteppedAText) {
  AddBox(ValueType::Text, LengthRange{0, 8}, BoundValue::Text(u"Auto"));
  std::vector<uint64_t> flags;
  // The flag is sampled inside the handler, while the event of that very key is being delivered.
  // Enter commits with no flag set.
  owner_.on_event = [&](const WidgetEvent&) { flags.push_back(gEditKeyFlags); };
  Type(u"+-\r");
  EXPECT_THAT(flags, ElementsAre(kEditKeyPlus, kEditKeyMinus, 0));
}

TEST_F(EditBox, MasksAPasswordAndLetsItsOwnerFilterEveryKey) {
  CEditBox* first = AddBox(ValueType::Password, LengthRange{0, 20}, BoundValue::Text(u""), false);
  const CEditBox* second = AddBox(ValueType::Password, LengthRange{0, 20}, BoundValue::Text(u""), false);
  std::u16string heard;
  owner_.on_event = [&](WidgetEvent& event) {
    if (event.code != WidgetEventCode::Key) return;
    // Clearing the character swallows the key: the hash sign never reaches the entry. Space and
    // plus do, and the x is deleted again, which leaves four masked characters.
    if (event.character == u'#') event.character = 0;
    if (event.character != 0) heard += event.character;
  };
  Focus(first);
  Type(u"a #b+x\b\r");
  EXPECT_EQ(heard, u"a b+x\b");
  EXPECT_EQ(first->GetLabel()->GetText(), u"****");
  EXPECT_EQ(Focused(), second);
  EXPECT_THAT(owner_.Take(WidgetEventCode::Activated), IsEmpty());

  // Until this is set, Enter just moves on to the next box without an Activated event; from here
  // on the text is handed over.
  owner_.takes_password_text = true;
  Type(u"s t\r");
  EXPECT_EQ(*owner_.Take(WidgetEventCode::Activated).at(0).value.text(), u"s t");
}

TEST_F(EditBox, ShowsASteadyCaretBehindTheEntryOnlyWhileItIsEdited) {
  const CEditBox* box = AddBox(ValueType::Text, LengthRange{0, 20}, BoundValue::Text(u"ab"), false);
  EXPECT_EQ(CaretOf(box), EndOfText(box));
  Type(u"cd");
  EXPECT_EQ(CaretOf(box), EndOfText(box));
  // Throws away the count so far, so that the two seconds measure the caret alone; a blinking one
  // would send pixels.
  TakePixelsSent();
  Wait(fake::Milliseconds(2000));
  EXPECT_EQ(TakePixelsSent(), 0u);

  // Enter and Escape both end the editing and hide the caret, and the next character typed brings
  // it back.
  Type(u"\r");
  EXPECT_EQ(CaretOf(box), std::nullopt);
  Type(u"e");
  EXPECT_EQ(CaretOf(box), EndOfText(box));
  Press(ScanCode::Escape);
  EXPECT_EQ(CaretOf(box), std::nullopt);

  Type(u"f");
  const CEditBox* password = AddBox(ValueType::Password, LengthRange{0, 20}, BoundValue::Text(u""), false);
  EXPECT_EQ(CaretOf(box), std::nullopt);
  EXPECT_EQ(CaretOf(password), password->GetLabel()->GetView()->GetAbsoluteX());
  Type(u"pwd");
  EXPECT_EQ(password->GetLabel()->GetText(), u"***");
  EXPECT_EQ(CaretOf(password), EndOfText(password));

  // On a ground of the accent it takes the text's colour.
  constexpr gfx::Color kDarkText = 0xFF101112;
  CEditBox* field =
      Add<CEditBox>(page_->GetBodyView(), Box(100, 300, 200, 34),
                    {style::Focusable(true), style::BackgroundColor(Look::Focused, theme::kAccent),
                     style::TextColor(Look::Focused, kDarkText)});
  // The empty text matters: no letter in kDarkText can be mistaken for the caret.
  Focus(WithText(field, u""));
  EXPECT_EQ(CaretOf(field, kDarkText), field->GetLabel()->GetView()->GetAbsoluteX());
}

TEST_F(EditBox, TakesNoKeysOnceGreyed) {
  CEditBox* box = AddBox(ValueType::Unsigned8, NumberRange{0, 100, 1}, BoundValue::Number(5));
  SetState(box, WidgetState::Disabled);
  EXPECT_EQ(CaretOf(box), std::nullopt);
  Type(u"7+\r");
  EXPECT_THAT(owner_.events, IsEmpty());
  EXPECT_EQ(box->GetText(), u"5");
}

TEST_F(EditBox, SurvivesAnOwnerThatRemovesThePageWhenItIsLeft) {
  AddBox(ValueType::Text, LengthRange{0, 4}, BoundValue::Text(u""));
  // The first box gives Up a place to go. Leaving this one commits "x", and the handler removes
  // the page with both boxes in the middle of that commit, so the weak pointer must be empty
  // afterwards and page_ must not be used again.
  const WeakPtr<CEditBox> box = AddBox(ValueType::Text, LengthRange{0, 4}, BoundValue::Text(u""));
  Type(u"x");
  owner_.on_event = [&](const WidgetEvent&) { page_->GetView()->RemoveFromParent(); };
  Press(ScanCode::Up);
  EXPECT_THAT(owner_.Take(WidgetEventCode::Activated), SizeIs(1));
  EXPECT_FALSE(box);
}

}  // namespace
}  // namespace foyer
