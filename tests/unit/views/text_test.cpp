/*
 * Follows text from its colour codes to its pixels. Parsing and line breaking are compared with
 * tables of cases, without drawing. Labels and the tool tip are put on a desktop and then judged
 * by their bounds or by what they painted. InkOf turns painted pixels into a rectangle, which
 * gives the place of the glyphs or of the caret.
 */
#include "tests/unit/views/probe.h"
#include "toolkit/text/tool_tip_box.h"
#include "toolkit/views/desktop_widget.h"

namespace foyer {
namespace {

using gfx::Rect;

class Text : public fake::GuiTest {
 protected:
  // Of everything that the label painted.
  static Rect InkOf(const CTextLabel* label) {
    Settle();
    Rect ink;
    const Rect bounds = label->GetView()->GetBounds();
    for (int y = bounds.top; y < bounds.bottom; ++y) {
      for (int x = bounds.left; x < bounds.right; ++x) {
        if (PixelAt({x, y}) != gfx::kBlack) ink = ink.Union(Rect::FromSize(x, y, 1, 1));
      }
    }
    return ink;
  }

  CView* content_ = OpenDesktop();
  const gfx::Font font_{.size = 18};
};

TEST(ColorCodes, AreTakenOutOfTheText) {
  // A change holds an index into the plain text and the colour from there on: in the first case
  // the code stands after the a, so at index 1. A code may begin with the escape character or with
  // that character spelled out, as in the second case. The fourth case loses its codes without a
  // change of colour, an unfinished code is dropped, and a spelling that breaks off stays as text.
  const struct {
    std::u16string_view text;
    std::u16string_view plain;
    std::vector<ColoredText::Change> changes;
  } cases[] = {
      {u"a\x1b[0;31;0mb", u"ab", {{1, 0xFFFF0037}}},
      {u"\x1b[;37;ma\\x1b[;45;mb", u"ab", {{0, 0xFF9E9E9E}, {1, 0xFFFFFFFF}}},
      {u"\x1b[0;99;0ma", u"a", {{0, 0xFF000000}}},
      {u"a\x1b[1;31m\x1b[mb", u"ab", {}},
      {u"a\x1b[1", u"a", {}},
      {u"a\\x1", u"a\\x1", {}},
  };
  for (const auto& [text, plain, changes] : cases) {
    const ColoredText parsed = ParseColorCodes(text);
    EXPECT_EQ(parsed.plain, plain);
    EXPECT_EQ(parsed.changes, changes);
  }
}

TEST_F(Text, BreaksIntoLines) {
  // Spaces at a break stay on the line before it, even past its width, and a newline belongs to
  // the line it ends. A word that is too wide is split, with at least one character to a line. In
  // the eighth case the exclamation mark may not begin a line, so the character before it goes
  // down too.
  const struct {
    std::u16string_view text;
    // The width of this text is the width that a line may have.
    std::u16string_view fits;
    std::vector<std::u16string_view> lines;
    LineBreaks breaks = LineBreaks::AtWords;
  } cases[] = {
      {u"one two three", u"one two three", {u"one two three"}},
      {u"one two three", u"one two th", {u"one two ", u"three"}},
      {u"one    two", u"one ", {u"one    ", u"two"}},
      {u"a\n\nb  \nc", u"wide enough", {u"a\n", u"\n", u"b  \n", u"c"}},
      {u"00000", u"00", {u"00", u"00", u"0"}},
      {u"WW", u"i", {u"W", u"W"}},
      {u"F1 日本語日本語", u"F1 日本語", {u"F1 日本語", u"日本語"}},
      {u"日本語!", u"日本語", {u"日本", u"語!"}},
      {u"00 00", u"00 i", {u"00 0", u"0"}, LineBreaks::AtCharacters},
  };
  for (const auto& [text, fits, lines, breaks] : cases) {
    std::vector<std::u16string_view> found;
    for (const TextLine& line : BreakLines(text, font_, font_.Measure(fits), breaks)) {
      found.push_back(text.substr(line.begin, line.end - line.begin));
    }
    EXPECT_EQ(found, lines);
  }
}

TEST_F(Text, FitsItsViewAndKeepsItsOwnCopy) {
  CTextLabel* label = AddLabel(content_, {0, 0, 200, 0}, u"");
  label->GetView()->SetAutoHeight(true);
  // This string is gone after the statement, while the label is still drawn from its text later.
  // Three lines of 22 and 4 more make 70; a single line makes 26 below.
  label->SetText(std::u16string(u"one\ntwo\nthree"));
  EXPECT_EQ(label->GetView()->GetHeight(), 70);
  EXPECT_FALSE(FindText(u"three")->cut);

  label->GetView()->SetAutoSize(true);
  label->SetText(u"\x1b[;36;mMade to measure");
  EXPECT_EQ(label->GetView()->GetBounds(), (Rect{0, 0, font_.Measure(u"Made to measure"), 26}));
  EXPECT_FALSE(label->IsTextCut());
  EXPECT_EQ(label->GetPlainText(), u"Made to measure");
  // A tab is drawn, and measured, as a space; the plain text keeps it.
  label->SetText(u"Made\tagain");
  EXPECT_EQ(label->GetPlainText(), u"Made\tagain");
  EXPECT_EQ(label->GetTextWidth(), font_.Measure(u"Made again"));

  CToolTipBox* tip = GetDesktopWidget().GetToolTip();
  tip->SetText(u"Tip");
  EXPECT_EQ(tip->GetView()->GetBounds(), (Rect{0, 0, 306, 26}));
}

TEST_F(Text, AToolTipIsAFramedPanelWithWhiteText) {
  CToolTipBox* tip = GetDesktopWidget().GetToolTip();
  tip->GetView()->SetPosition(100, 100);
  tip->SetText(u"HHHH");
  tip->GetView()->SetVisible(true);
  Settle();
  const Rect box = tip->GetView()->GetBounds();
  const Rect inside = box.Inflated(-1);
  // The border is one pixel wide, so its colour covers exactly what the box has beyond its inside.
  EXPECT_EQ(CountPixels(box, theme::kToolTipBorder),
            box.width() * box.height() - inside.width() * inside.height());
  EXPECT_GT(CountPixels(inside, theme::kToolTip), inside.width() * inside.height() / 2);
  EXPECT_GT(CountPixels(inside, theme::kToolTipText), 0);
}

TEST_F(Text, AlignsEveryLine) {
  CTextLabel* label = AddLabel(content_, {0, 0, 200, 100}, u"HHHH HHHH HHHH HHHH");
  label->SetHAlign(Alignment::Center);
  Rect ink = InkOf(label);
  EXPECT_NEAR(ink.left, 200 - ink.right, 2);
  EXPECT_NEAR(ink.top, 100 - ink.bottom, 3);

  label->SetHAlign(Alignment::End);
  label->SetVAlign(Alignment::End);
  ink = InkOf(label);
  EXPECT_NEAR(ink.right, 200, 2);
  // An H has nothing below the baseline, which leaves about 5 pixels free under it.
  EXPECT_NEAR(ink.bottom, 100 - 5, 2);

  label->SetMultiLine(false);
  label->SetVAlign(Alignment::Center);
  ink = InkOf(label);
  EXPECT_LT(ink.height(), 22);
  EXPECT_NEAR(ink.top, 100 - ink.bottom, 3);
  EXPECT_TRUE(label->IsTextCut());
}

TEST_F(Text, ColoursCarryOverLinesAndAShadowFallsToTheRight) {
  CView* ground = AddBox(content_, {0, 0, 200, 100}, 0xFF0000FF);
  CTextLabel* label = AddLabel(ground, {0, 0, 200, 44}, u"H \x1b[;42;mH\nH");
  Settle();
  EXPECT_GT(CountPixels({0, 0, 12, 22}, gfx::kWhite), 0);
  EXPECT_GT(CountPixels({12, 0, 40, 22}, 0xFFFF1010), 0);
  EXPECT_GT(CountPixels({0, 22, 12, 44}, 0xFFFF1010), 0);

  // A strip just right of the H in the second line, where the shadow must cover some of the blue.
  const Rect beside{12, 22, 20, 44};
  const int plain = CountPixels(beside, 0xFF0000FF);
  label->GetView()->SetDrawShadow(true);
  Settle();
  EXPECT_LT(CountPixels(beside, 0xFF0000FF), plain);
}

TEST_F(Text, TheCaretFollowsTheIndex) {
  CTextLabel* label = AddLabel(content_, {0, 0, 200, 100}, u"");
  label->SetVAlign(Alignment::Start);
  label->SetMarginX(5);
  label->SetCaret(0);
  const Rect first = InkOf(label);
  EXPECT_EQ(first, Rect::FromSize(5, font_.Metrics().ascent - 16, 1, 16));

  // Spaces and a newline paint nothing, so the ink is the caret alone. Index 2 lies two spaces
  // along; 99 is held at the end of the text, which is the start of the next line, 22 lower.
  label->SetText(u"  \n");
  label->SetCaret(2);
  EXPECT_EQ(InkOf(label), first.Translated(font_.Measure(u"  "), 0));
  label->SetCaret(99);
  EXPECT_EQ(InkOf(label), first.Translated(0, 22));

  // Where a text of the alignment would begin, and never past the view's edge.
  label->SetText(u"");
  label->SetHAlign(Alignment::Center);
  EXPECT_EQ(InkOf(label), first.Translated(100 - first.left, 0));
  label->SetHAlign(Alignment::End);
  // The caret is one pixel wide, so its last place in a view of 200 is 199.
  EXPECT_EQ(InkOf(label), first.Translated(199 - first.left, 0));
}

}  // namespace
}  // namespace foyer
