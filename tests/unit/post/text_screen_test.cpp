/*
 * Checks the text side of POST: wrapping and drawing into a buffer of cells, sending the changes
 * to the console, and the message area that scrolls on top of both. Drawing changes only the
 * buffer, and a flush compares it with what was sent before. The tests therefore look at the
 * buffer, at the simulated console's cells, or at the strings that Flush records on their way out.
 * The day-of-week calculation is checked here too, on its own.
 */
#include "engine/calendar.h"
#include "engine/text_ui/console_output.h"
#include "engine/text_ui/post_message_area.h"
#include "engine/text_ui/saved_screen.h"
#include "engine/text_ui/text_drawing.h"
#include "engine/text_ui/text_metrics.h"
#include "platform/base/format.h"
#include "platform/uefi/protocols/simple_text_output.h"
#include "platform/uefi/services.h"
#include "post_boot/post/screen/text_console.h"
#include "tests/unit/post/post_rig.h"

namespace foyer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::u16string>;

class TextScreen : public PostRig {
 protected:
  // Flushes the whole screen, and returns the strings that the console was sent.
  static Texts Flush() {
    static Texts sent;
    // Being static, this takes the console's function on the first call only. Later calls would
    // otherwise pick up the recording hook itself and call it without end.
    static const auto output = std::exchange(gST->con_out->OutputString, nullptr);
    gST->con_out->OutputString = [](auto* self, const char16_t* text) {
      sent.emplace_back(text);
      return output(self, text);
    };
    // Marks all rows for checking, so a row that is left out was skipped because its cells had not
    // changed.
    AddAllDirtyRows();
    FlushScreenLines();
    // Empties the record as it is returned, so each call reports its own flush alone.
    return std::exchange(sent, {});
  }
};

TEST_F(TextScreen, WrapsAtBlanksAndCarriesColours) {
  // A word needs room for the blank after it too: "aaa bbb " is 8 cells, so at width 7 "bbb" moves
  // down. CR LF is one break, a lone CR is another, and a final newline adds no empty line. Wide
  // characters count two cells, yet a line of width 1 still takes one, so wrapping moves on. A
  // colour escape has no width and is repeated on the next line.
  const struct {
    std::u16string text;
    size_t width;
    Texts lines;
  } cases[] = {
      {u"aaa bbb ccc", 7, {u"aaa", u"bbb ccc"}},
      {u"abcdefghijkl", 5, {u"abcde", u"fghij", u"kl"}},
      {u"a\r\n\nb\rc\n", 9, {u"a", u"", u"b", u"c"}},
      {u"中文字", 5, {u"中文", u"字"}},
      {u"中文", 1, {u"中", u"文"}},
      {u"a\x1b[1;33;44mb cd", 3, {u"a\x1b[1;33;44mb", u"\x1b[1;33;44mcd"}},
  };
  for (const auto& [text, width, lines] : cases) EXPECT_EQ(WrapStringToWidth(text, width), lines);
}

TEST_F(TextScreen, DrawsColourEscapesAndAlignsByCells) {
  DrawStringAt(0, 0, u"plain\x1b[1;33;44myellow\xFFF1", 0x70);
  DrawAlignedStringAt(0, 100, 1, TextAlignment::Center, u"0123456789", attribute::kNormal);
  DrawAlignedStringAt(0, 100, 2, TextAlignment::Right, u"right side", attribute::kNormal);
  DrawStringAt(97, 3, u"wrapped", attribute::kNormal);
  DrawStringAt(0, 5, u"中x", attribute::kNormal);
  Flush();
  EXPECT_EQ(Row(0), u"plainyellow");
  EXPECT_EQ(ColorsOf(u"plain"), 0x70);
  // The escape sets bright yellow (0xE) on blue (1), replacing the 0x70 that the call asked for.
  EXPECT_EQ(ColorsOf(u"yellow"), 0x1E);
  EXPECT_EQ(Find(u"0123456789")->column, 45u);
  EXPECT_EQ(Find(u"right side")->column, 90u);
  // Three cells are left from column 97, so "wra" stays on row 3 and the rest continues at the
  // start of row 4.
  EXPECT_EQ(Row(4), u"pped");
  // The wide character covers columns 0 and 1.
  EXPECT_EQ(gScreenBuffer[5][2].character, u'x');
}

TEST_F(TextScreen, NothingLeavesTheScreenOrScrollsTheConsole) {
  DrawStringAt(0, 0, u"top", attribute::kNormal);
  // Starts on the last of 31 rows with far more text than fits; if it reached the console in full,
  // row 0 would scroll away.
  DrawStringAt(90, 30, std::u16string(5000, u'x'), attribute::kNormal);
  DrawStringAt(0, 31, u"below", attribute::kNormal);
  DrawShadowedBox({95, 20, 400, 400}, attribute::kWhiteOnBlue);
  Flush();
  EXPECT_EQ(Row(0), u"top");
  // The box is cut to the screen with its blue ending at column 98 and row 29, one short of the
  // last column and row.
  EXPECT_EQ(fake::gCells[29][98].attribute, attribute::kWhiteOnBlue);
  EXPECT_EQ(fake::gCells[29][99].attribute, attribute::kNormal);
  EXPECT_EQ(fake::gCells[30][98].attribute, attribute::kNormal);
}

TEST_F(TextScreen, FlushSendsOnlyWhatChanged) {
  // The first flush sends one string for each of the 31 rows. The second sends none, although all
  // rows are marked again.
  EXPECT_EQ(Flush().size(), 31u);
  EXPECT_THAT(Flush(), IsEmpty());
  DrawStringAt(50, 4, u"x", attribute::kKeep);
  EXPECT_THAT(Flush(), ElementsAre(u"x"));
  FillArea({30, 6, 20, 1}, attribute::kWhiteOnBlue);
  // Only the 20 cells that changed are sent, not the whole row of 100.
  EXPECT_THAT(Flush(), ElementsAre(std::u16string(20, u' ')));
  EXPECT_EQ(Find(u"x")->column, 50u);

  // Somebody else writes on the console; restoring must not trust what it believes to be there.
  SavedScreen saved = SaveScreen();
  fake::gCells[9][9].character = u'?';
  RestoreScreen(std::move(saved));
  EXPECT_FALSE(Shows(u"?"));
}

TEST_F(TextScreen, TheSameTextShowsAgainAfterAClear) {
  // The second round draws the same text in the same place. If clearing left the record of sent
  // cells as it was, the flush would find no difference and send nothing.
  for (int round = 0; round < 2; ++round) {
    ClearScreen();
    DrawStringAt(40, 10, u"again and again", attribute::kNormal);
    FlushScreenLines();
    EXPECT_TRUE(Shows(u"again and again")) << round;
  }
}

TEST_F(TextScreen, ScreenAndConsoleAgreeOnASize) {
  gST->con_out->SetMode(gST->con_out, 0);
  // Here the screen takes the size of the console, mode 0 being 80 by 25. The call below goes the
  // other way and picks a console mode that fits a screen of 90 by 30.
  MatchConsoleToScreen();
  EXPECT_EQ(std::pair(gScreenColumns, gScreenRows), std::pair(size_t{80}, size_t{25}));

  SetScreenSize(90, 30);
  SelectConsoleTextMode();
  EXPECT_EQ(std::pair(gScreenColumns, gScreenRows), std::pair(size_t{80}, size_t{24}));
}

TEST_F(TextScreen, MessagesCollectUntilTheConsoleIsUpAndThenScroll) {
  // CR returns to the first column without clearing, so X replaces only the a.
  post_.PostDisplayMessage(u"abc\rX");
  post_.PostDisplayMessage(u"one\r\ntwo");
  EXPECT_FALSE(Shows(u"Xbc"));
  InitTextConsole();
  post_.PostDisplayMessageAttr(u"Memory: ", PostMessageMode::AtCursor);
  post_.PostDisplayMessageAttr(u"512", PostMessageMode::AtCursor);
  post_.PostDisplayMessage(u" MB");
  // The area is 80 columns wide: the dashes fill row 4, which is not checked, and "rest" moves on
  // to row 5.
  post_.PostDisplayMessage((std::u16string(80, u'-') + u"rest").c_str());
  EXPECT_THAT((Texts{Row(0), Row(1), Row(2), Row(3), Row(5)}),
              ElementsAre(u"Xbc", u"one", u"two", u"Memory: 512 MB", u"rest"));

  for (int line = 0; line < 40; ++line) post_.PostDisplayMessage(Format(u"line %d\nmore", line).c_str());
  // The 40 messages make 80 lines, of which the last 25 stay in rows 0 to 24. Row 0 then holds the
  // second line of a message, and row 25 is outside the area.
  EXPECT_THAT((Texts{Row(0), Row(23), Row(24), Row(25)}), ElementsAre(u"more", u"line 39", u"more", u""));
}

TEST_F(TextScreen, APictureMovesEarlierMessagesDown) {
  for (int line = 0; line < 20; ++line) post_.PostDisplayMessage(Format(u"line %d", line).c_str());
  SetPostMessageAreaTop(15);
  // Rows 15 to 30 have room for 16 messages, so of the 20 the first four, 0 to 3, are lost.
  EXPECT_THAT((Texts{Row(14), Row(15), Row(30)}), ElementsAre(u"", u"line 4", u"line 19"));
}

TEST(Calendar, KnowsTheDayOfTheWeek) {
  // Sunday is 0, so 4 is a Thursday. The dates below cover the leap day of 2000 and the missing
  // one of 1900.
  EXPECT_EQ(GetDayOfWeek({.year = 2019, .month = 3, .day = 7}), 4u);
  EXPECT_EQ(GetDayOfWeek({.year = 2020, .month = 1, .day = 1}), 3u);
  EXPECT_EQ(GetDayOfWeek({.year = 2000, .month = 2, .day = 29}), 2u);
  EXPECT_EQ(GetDayOfWeek({.year = 1900, .month = 3, .day = 1}), 4u);
}

}  // namespace
}  // namespace foyer
