/*
 * Tests the drop-down box and the option list, alone, in rows of a page and in a dialog. Bind
 * gives a widget its options and choice, keys and clicks then work on it, and the owner records
 * the choices as Activated events that carry an index. An open box shows its list over the page
 * and holds back the live refresh; once closed, it must leave the page and that flag as they were.
 */
#include "toolkit/widgets/options/drop_down.h"

#include "platform/base/format.h"
#include "tests/support/gui/widget_test.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

using efi::ScanCode;
using testing::ElementsAre;
using testing::IsEmpty;
using Code = WidgetEventCode;

OptionData Numbered(int count) {
  OptionData options;
  for (int i = 0; i < count; ++i) options.entries.push_back(Format(u"Option %03d", i));
  return options;
}

class Options : public fake::WidgetTest {
 protected:
  Options() : page_(Add<CPageContainer>(OpenDesktop(), Box(0, 0, 1024, 768))) {}

  template <typename Widget>
  Widget* Bind(Widget* widget, const OptionData& options, uint64_t choice = 0) {
    owner_.Own(widget);
    widget->SetValueType(ValueType::Choice);
    widget->SetUserData(options);
    widget->SetData(BoundValue::Number(choice));
    Settle();
    return widget;
  }

  static CDropDown* AddDropDown(CView* parent) {
    return Add<CDropDown>(parent, Box(0, 0, 240, 32),
                          {style::Focusable(true), style::FontSize(14), style::TextColor(theme::kText)});
  }
  COptionList* AddList(std::initializer_list<WidgetProperty> properties = {style::Focusable(true)}) {
    return Add<COptionList>(page_->GetBodyView(), Box(100, 100, 300, 300), properties);
  }

  // A page of rows with a drop-down of 25 options in each.
  std::vector<CDropDown*> AddRows(int count) {
    rows_ = Add<CVerticalListContainer>(page_->GetBodyView(), Box(50, 100, 700, 600))->GetBodyView();
    std::vector<CDropDown*> boxes;
    for (int i = 0; i < count; ++i) {
      auto* row =
          Add<CFocusFlowPanel>(rows_, Box(0, 0, 680, 0), {style::AutoHeight(true), style::LayoutInsetY(4)});
      boxes.push_back(Bind(AddDropDown(row->GetBodyView()), Numbered(25)));
    }
    return boxes;
  }

  std::vector<uint64_t> TakeChoices() {
    std::vector<uint64_t> choices;
    for (const WidgetEvent& event : owner_.Take(Code::Activated)) choices.push_back(*event.value.number());
    return choices;
  }

  // Counts the texts in view that lie under the list, which come to one for each row shown.
  static size_t CountRowsShown(const COptionList* list) {
    return static_cast<size_t>(std::ranges::count_if(Texts(), [list](const fake::VisibleText& text) {
      return text.label->GetView()->IsDescendantOf(list->GetView());
    }));
  }

  CPageContainer* page_;
  CView* rows_ = nullptr;
};

TEST_F(Options, DropDownShowsTenRowsAndLeavesThePageAsItWas) {
  const auto boxes = AddRows(15);
  const auto order = rows_->GetChildren();
  // The box near the top opens its list below itself, with a gap of 2; the last box opens it
  // above.
  for (const size_t index : {1u, 14u}) {
    CDropDown* box = boxes[index];
    const gfx::Rect bounds = box->GetView()->GetBounds();
    Focus(box);
    Press(u'\r');
    ASSERT_TRUE(box->IsOpen());
    EXPECT_FALSE(gLiveRefreshAllowed);
    EXPECT_EQ(CountRowsShown(box->GetList()), 10u);
    const gfx::Rect list = box->GetList()->GetView()->GetBounds();
    EXPECT_TRUE(index == 1 ? list.top == bounds.bottom + 2 : list.bottom <= bounds.top);
    EXPECT_EQ(StrayPixels(), kNone);

    // From here on the page's events are recorded too: Escape must close the list without a word
    // from the page.
    owner_.Own(page_);
    Press(ScanCode::Down);
    Press(ScanCode::Escape);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_TRUE(gLiveRefreshAllowed);
    EXPECT_THAT(owner_.TakeCodes(), IsEmpty());
    EXPECT_EQ(box->GetView()->GetBounds(), bounds);
    EXPECT_EQ(rows_->GetChildren(), order);
    EXPECT_EQ(StrayPixels(), kNone);
  }
}

TEST_F(Options, DropDownTakesKeys) {
  CDropDown* box = AddRows(2)[0];
  Focus(box);
  Press(u'\r');
  Press(ScanCode::End);
  EXPECT_TRUE(Shows(u"Option 024"));
  Press(u'\r');
  EXPECT_THAT(TakeChoices(), ElementsAre(24));

  box->SetData(BoundValue::Number(24));
  // From the last of 25 options, + wraps to 0, - wraps back to 24, and another - gives 23. The box
  // sends each step at once, without opening.
  Type(u"+--");
  EXPECT_THAT(TakeChoices(), ElementsAre(0, 24, 23));
  EXPECT_FALSE(box->IsOpen());

  // It opens where the choice is.
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Option 023"));
  Press(ScanCode::PageUp);
  // The expected rows fit a list that shows 14 to 23: a page up shows 4 to 13 and highlights the
  // first, and a page down shows 14 to 23 again and highlights the last.
  EXPECT_EQ(box->GetList()->GetHighlightedRow(), 4u);
  Press(ScanCode::PageDown);
  EXPECT_EQ(box->GetList()->GetHighlightedRow(), 23u);
  Press(ScanCode::Left);
  EXPECT_FALSE(box->IsOpen());
  EXPECT_THAT(TakeChoices(), IsEmpty());
}

TEST_F(Options, DropDownTakesThePointer) {
  const auto boxes = AddRows(3);
  Click(boxes[0]->GetView());
  Click(u"Option 004");
  EXPECT_THAT(TakeChoices(), ElementsAre(4));
  for (const fake::Spot away : {fake::Spot(boxes[0]->GetView()), fake::Spot(900, 50)}) {
    Click(boxes[0]->GetView());
    EXPECT_TRUE(boxes[0]->IsOpen());
    Click(away);
    EXPECT_FALSE(boxes[0]->IsOpen());
  }
  SetState(boxes[0], WidgetState::Disabled);
  Click(boxes[0]->GetView());
  Type(u"\r+");
  EXPECT_FALSE(boxes[0]->IsOpen());
  EXPECT_THAT(TakeChoices(), IsEmpty());
}

TEST_F(Options, DropDownMayBeDestroyedAtAnyMoment) {
  const auto boxes = AddRows(5);
  CDropDown* doomed = nullptr;
  // Destroys the box from inside its own event, while it is still sending it.
  owner_.on_event = [&](WidgetEvent&) { doomed->GetView()->GetParent()->RemoveChild(doomed->GetView()); };
  // One way for each of the five boxes, by index: a step while closed, a step after opening, a
  // choice by pointer, and the removal of the box or of the whole page while the list is open. The
  // page comes last, since it takes the boxes with it.
  const std::function<void()> ways[] = {
      [] { Type(u"+"); },
      [] { Type(u"\r-"); },
      [] { Type(u"\r"), Click(u"Option 002"); },
      [&] { Type(u"\r"), doomed->GetView()->RemoveFromParent(); },
      [this] { Type(u"\r"), page_->GetView()->RemoveFromParent(); },
  };
  for (size_t i = 0; i < boxes.size(); ++i) {
    Focus(doomed = boxes[i]);
    ways[i]();
    Settle();
    // The boxes that remain show option 0, so this text could come only from a list left behind.
    EXPECT_FALSE(Shows(u"Option 001")) << i;
    EXPECT_TRUE(gLiveRefreshAllowed) << i;
    EXPECT_EQ(StrayPixels(), kNone) << i;
  }
}

TEST_F(Options, TagsColorTheBoxOrReplaceItsText) {
  constexpr gfx::Color kGreen = 0xFF00FF00;
  // The two digits give the length of the text: 05 cuts "Alarm!" to "Alarm", while 09 is more than
  // "Hi" has, and that entry stays plain text. Entries tagged S or N take no row; the S entry with
  // 05 also replaces the text of the box and removes its frame. A C tag colours its own entry, and
  // lower-case digits count as 0, so FFff00FF gives 0xFF0000FF.
  const struct {
    std::vector<std::u16string> entries;
    std::u16string text;
    gfx::Color color;
    bool framed;
    size_t rows;
  } cases[] = {
      {{u"A", u"B", u"[:S_05_R____]Alarm!"}, u"Alarm", theme::kAlarmText, false, 2},
      {{u"A", u"B", u"[:N_05_R____]Alarm"}, u"A", theme::kText, true, 2},
      {{u"[:C_05_FF00FF00_FF000080]Hello", u"B"}, u"Hello", kGreen, true, 2},
      {{u"[:C_02_FFff00FF_FF000080]Hi"}, u"Hi", 0xFF0000FF, true, 1},
      {{u"A", u"B", u"[:S_FF_R____]Short"}, u"A", theme::kText, true, 2},
      {{u"[:C_09_FF00FF00_FF000080]Hi", u"", u"[:"}, u"[:C_09_FF00FF00_FF000080]Hi", theme::kText, true, 3},
  };
  CDropDown* box = AddDropDown(page_->GetBodyView());
  for (const auto& test : cases) {
    Bind(box, {.entries = test.entries});
    EXPECT_EQ(box->GetLabel()->GetText(), test.text);
    EXPECT_EQ(box->GetLabel()->GetView()->GetColor(), test.color);
    EXPECT_EQ(box->GetView()->GetDrawFrame(), test.framed);
    box->Open();
    EXPECT_EQ(box->GetList()->GetRowCount(), test.rows);
    box->Close();
  }

  Bind(AddList(), {.entries = {u"First", u"[:C_05_FF00FF00_FF000080]Green"}});
  const auto row = FindText(u"Green");
  EXPECT_EQ(row->color, kGreen);
  // A point to the right of the text, where the second colour of the tag fills the row.
  EXPECT_EQ(PixelAt({row->rect.right + 20, row->rect.top + 4}), 0xFF000080);
}

// A box out of sight makes its text only when it is first drawn: what it was given before shows then as in a
// box that was drawn before it was given the same.
TEST_F(Options, BoxFirstDrawnLaterLooksAsOneDrawnAtOnce) {
  // Thirty boxes of 32 need 960, more than the 600 of the container, so box 30 is out of sight at
  // first.
  constexpr size_t kRows = 40, kFar = 30;
  // The box above the focused one is greyed out, and the focus passes over it.
  const auto change = [](CDropDown* box, bool greyed) {
    const WidgetProperty restyle[] = {style::TextX(24),
                                      style::FontSize(18),
                                      style::TextRightInset(6),
                                      style::TextAlignX(Alignment::End),
                                      style::TextColor(Look::Focused, 0xFF00A000),
                                      style::TextColor(Look::Disabled, 0xFF800000)};
    box->ApplyProperties(restyle);
    box->SetData(BoundValue::Number(greyed ? 8 : 7));
    if (greyed) box->SetState(WidgetState::Disabled);
  };
  // By keys, as a page is scrolled.
  const auto go = [](ScanCode key, size_t rows) {
    for (size_t row = 0; row < rows; ++row) Press(key);
  };
  const auto shown = [&](bool drawn_first) {
    page_->GetBodyView()->RemoveChild(page_->GetBodyView()->GetFirstChild());
    const auto boxes = AddRows(kRows);
    CDropDown* box = boxes[kFar];
    CDropDown* above = boxes[kFar - 1];
    Focus(boxes[0]);
    // Scrolls to the box and back, so that it has been drawn but is out of sight again when it is
    // changed.
    if (drawn_first) {
      go(ScanCode::Down, kFar);
      go(ScanCode::Up, kFar);
    }
    change(box, false);
    change(above, true);
    // 28 steps reach row 28, and one more reaches row 30, since the disabled row 29 is passed
    // over.
    go(ScanCode::Down, kFar - 1);
    EXPECT_TRUE(box->IsFocused());
    const gfx::Rect bounds = above->GetView()->GetBounds().Union(box->GetView()->GetBounds());
    std::vector<gfx::Color> pixels;
    for (int y = bounds.top; y < bounds.bottom; ++y)
      for (int x = bounds.left; x < bounds.right; ++x) pixels.push_back(PixelAt({x, y}));
    EXPECT_TRUE(Shows(u"Option 007"));
    EXPECT_TRUE(Shows(u"Option 008"));
    EXPECT_EQ(StrayPixels(), kNone);
    return std::pair{bounds, pixels};
  };
  const auto late = shown(false);
  EXPECT_EQ(shown(true), late);
}

TEST_F(Options, ListFollowsItsOptionsAndSurvivesAWrongIndex) {
  COptionList* list = Bind(AddList(), Numbered(300), 299);
  Focus(list);
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Option 299"));
  EXPECT_THAT(TakeChoices(), ElementsAre(299));

  // Choice 7 does not exist among two options. The list then behaves as if at row 0: + goes to 1
  // and sends it, and Enter sends 1 again.
  Bind(list, Numbered(2), 7);
  EXPECT_EQ(CountRowsShown(list), 2u);
  Press(ScanCode::Escape);
  EXPECT_THAT(owner_.TakeCodes(), ElementsAre(Code::Cancelled));
  Type(u"+\r");
  EXPECT_THAT(TakeChoices(), ElementsAre(1, 1));

  // Without options even the default choice of 0 is out of range, and no key may send anything.
  Bind(list, {});
  for (const ScanCode key : {ScanCode::Up, ScanCode::Down, ScanCode::End, ScanCode::PageUp}) Press(key);
  Type(u"+-\r");
  EXPECT_THAT(TakeChoices(), IsEmpty());
}

TEST_F(Options, ListThatClosesOnADropStillTakesAClick) {
  Focus(Bind(AddList({style::Focusable(true), style::CloseOnDrop(true)}), Numbered(3)));
  // The choice inside the list comes without a Cancelled event, and the click outside adds one.
  Click(u"Option 002");
  Click({900, 50});
  EXPECT_THAT(owner_.TakeCodes(), ElementsAre(Code::Activated, Code::Cancelled));
}

TEST_F(Options, ChoiceInADialogEndsItsLoopInstead) {
  Focus(Bind(AddList(), Numbered(3)));
  gDialogOpen = true;
  // Do returns while the modal loop still runs, so the keys below are pressed inside it.
  Do([] { GetGuiApplication().RunModalLoop(); });
  Press(ScanCode::Down);
  Press(u'\r');
  EXPECT_FALSE(GetGuiApplication().InModalLoop());
  EXPECT_TRUE(gOptionChosen);
  // The choice arrives in these globals and ends the loop, while the owner hears nothing.
  EXPECT_EQ(gOptionChoice, 1);
  EXPECT_THAT(owner_.TakeCodes(), IsEmpty());
}

}  // namespace
}  // namespace foyer
