// How the rows of an engine page look in the Advanced frame, and the hardware monitor beside them.
#pragma once

#include <array>

#include "frontend/binding/item_rows.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/advanced_rows.h"
#include "frontend/pages/frame_style.h"
#include "pictures/frame.h"
#include "toolkit/theme.h"

namespace foyer::row {

inline constexpr uint32_t kStatementRow = 65568;  // of a subtitle or a text
inline constexpr uint32_t kClockRow = 65569;      // of a date or a time
inline constexpr uint32_t kLinkItemRow = 65570;   // of a link, with its arrow
inline constexpr uint32_t kSubtitleControlPrompt = 65549;
inline constexpr uint32_t kReadOutPrompt = 65555;       // and the four after it
inline constexpr uint32_t kOneOfReadOutPrompt = 65560;  // and the four after it
inline constexpr uint32_t kCompactSubtitlePrompt = 65565;
inline constexpr uint32_t kCompactTextPrompt = 65566;
inline constexpr uint32_t kCompactTextValue = 65567;
inline constexpr uint32_t kReadOutValue = 30783;  // of channels 0 to 3
inline constexpr uint32_t kSingleReadOut = 30787;
inline constexpr uint32_t kVoltageReadOutValue = 30788;
inline constexpr uint8_t kReadOutsInLine = 4;

inline constexpr uint32_t kMonitorGroupRow = 30756;
inline constexpr uint32_t kMonitorGroupTitle = 30759;
inline constexpr uint32_t kMonitorEntry = 30760;
inline constexpr uint32_t kMonitorWideEntry = 30761;
inline constexpr uint32_t kMonitorLabel = 30762;
inline constexpr uint32_t kMonitorWideLabel = 30763;
inline constexpr uint32_t kMonitorValue = 30764;
inline constexpr uint32_t kMonitorWideValue = 30765;
inline constexpr uint32_t kMonitorSeparator = 30766;

using namespace style;
using enum Look;

inline constexpr int kRowWidth = 816;
inline constexpr int kRowHeight = 30;
inline constexpr int kRowIndent = 30;
inline constexpr int kPromptHeight = 25;
// Prompt and value stand in the middle of their row.
inline constexpr int kRowInsetY = (kRowHeight - kPromptHeight) / 2;
// A value ends where its row does, less a margin: indent + prompt + value + margin = row.
inline constexpr int kValueWidth = 260;
inline constexpr int kSwitchWidth = 86;
inline constexpr int kValueIndent = 12;
inline constexpr int kOpenButtonSize = 22;
inline constexpr int kBackArrowWidth = 25;

// A prompt: white, grey while greyed out. One-of prompts keep the height of the others, so that every
// prompt stands level with its value.
constexpr std::array<StyleRecord, 8> Prompt(uint32_t id, int width, int height, gfx::Color color) {
  return {Style(id, Width(width)),
          Style(id, Height(height)),
          Style(id, FontSize(theme::kRowFont)),
          Style(id, TextAlignX(Alignment::Start)),
          Style(id, TextAlignY(Alignment::Center)),
          Style(id, TextColor(color)),
          Style(id, TextColor(Focused, theme::kAccent)),
          Style(id, TextColor(Disabled, theme::kDisabledText))};
}

// A reading beside a prompt: quiet, since it only tells what the board does now. Level with the prompt.
constexpr std::array<StyleRecord, 6> ReadOut(uint32_t id, int width) {
  return {Style(id, Width(width)),
          Style(id, Height(kPromptHeight)),
          Style(id, FontSize(theme::kRowFont)),
          Style(id, TextAlignX(Alignment::Center)),
          Style(id, TextAlignY(Alignment::Center)),
          Style(id, TextColor(theme::kQuietText))};
}

// One colour for each look; the focus wins over the pointer.
constexpr std::array<StyleRecord, 5> ByLook(uint32_t id, const LookKey<gfx::Color>& key, gfx::Color normal,
                                            gfx::Color focused, gfx::Color hover, gfx::Color disabled) {
  return {Style(id, key(normal)), Style(id, key(Focused, focused)), Style(id, key(Hover, hover)),
          Style(id, key(HoverFocused, focused)), Style(id, key(Disabled, disabled))};
}

// A value: a quiet box that turns to the accent with the focus, lightens under the pointer and greys out
// when it cannot be changed. Boxes draw with their fill and frame, plain values with their background.
constexpr auto Value(uint32_t id, int width = kValueWidth) {
  using namespace theme;
  return JoinSheets(
      std::to_array<StyleRecord>({
          Style(id, Width(width)),
          Style(id, Height(kPromptHeight)),
          Style(id, FontSize(kRowFont)),
          Style(id, DrawFrame(false)),
          Style(id, DrawShadow(false)),
          Style(id, TextAlignX(Alignment::Center)),
          Style(id, TextX(kValueIndent)),
          // The drop-down's button: its chevron, in the text's colour.
          Style(id, OpenButtonWidth(kOpenButtonSize)),
          Style(id, OpenButtonHeight(kOpenButtonSize)),
          // Its list: the panel's colour, the accent under the choice to be made.
          Style(id, ListBackgroundColor(kPanel)),
          Style(id, ListBackgroundColor(Focused, kAccent)),
          Style(id, ListTextColor(Focused, kScreenGround)),
          Style(id, Focusable(true)),
      }),
      ByLook(id, TextColor, kText, kScreenGround, kText, kDisabledText),
      ByLook(id, BackgroundColor, kValueGround, kAccent, kValueHoverGround, kValueDisabledGround),
      ByLook(id, FillColor, kValueGround, kAccent, kValueHoverGround, kValueDisabledGround),
      ByLook(id, FrameColor, kValueGround, kAccent, kValueHoverGround, kValueDisabledGround));
}

// A row lights up as a whole while one of its widgets has the focus or the pointer. Left and Right go past
// it to the tabs.
constexpr std::array<StyleRecord, 10> Row(uint32_t id, int margin) {
  return {Style(id, Width(kRowWidth)),
          Style(id, Height(kRowHeight)),
          Style(id, LayoutInsetX(margin)),
          Style(id, LayoutInsetY(kRowInsetY)),
          Style(id, BackgroundColor(theme::kRowGround)),
          Style(id, BackgroundColor(Focused, theme::kRowFocusGround)),
          Style(id, BackgroundColor(Hover, theme::kRowHoverGround)),
          Style(id, Placement(placement::kPassKeys)),
          Style(id, ReportHover(true)),
          Style(id, ChainHighlight(true))};
}

inline constexpr auto kPageRecords = std::to_array<StyleRecord>({
    Style(element::kTabPage, X(0)),
    Style(element::kTabPage, Y(0)),
    Style(element::kTabPage, Width(837)),
    Style(element::kTabPage, Height(466)),
    // Left and Right pass on to the frame, which hands them to the tabs.
    Style(element::kTabPage, Navigation(NavigationMode::Row)),
    // The questions that are read again every so many seconds.
    Style(element::kTabPage, TimerPeriod(10)),
    Style(element::kTabPageBackground, X(0)),
    Style(element::kTabPageBackground, Y(0)),
    Style(element::kTabPageBackground, Width(837)),
    Style(element::kTabPageBackground, Height(466)),
    Style(element::kTabPageBackground, BackgroundColor(theme::kPanel)),
    Style(element::kRowList, X(0)),
    Style(element::kRowList, Y(5)),
    Style(element::kRowList, Width(837)),
    // Whole rows: fourteen rows and their gaps.
    Style(element::kRowList, Height(448)),
    Style(element::kRowList, LayoutInsetX(10)),
    Style(element::kRowList, LayoutSpacing(2)),
    Style(element::kRowList, ClipChildren(true)),
    Style(element::kNestedHeaderRow, Width(kRowWidth)),
    Style(element::kNestedHeaderRow, Height(kRowHeight)),
    Style(element::kBackArrow, Width(kBackArrowWidth)),
    Style(element::kBackArrow, Height(25)),
    Style(element::kBackArrow, ImageId(picture::kBackArrow)),
    // As wide as the row beside its arrow, so that the focus lights the whole line.
    Style(element::kBackButton, Width(kRowWidth - kBackArrowWidth)),
    Style(element::kBackButton, Height(kPromptHeight)),
    Style(element::kBackButton, FontSize(theme::kRowFont)),
    Style(element::kBackButton, TextAlignX(Alignment::Start)),
    Style(element::kBackButton, TextColor(theme::kAccent)),
    Style(element::kBackButton, TextColor(Focused, theme::kAccent)),
    Style(element::kBackButton, TextColor(Hover, theme::kText)),
    Style(element::kBackButton, TextColor(HoverFocused, theme::kAccent)),
    Style(element::kBackButton, BackgroundColor(Focused, theme::kFocusGround)),
    Style(element::kBackButton, BackgroundColor(Hover, theme::kHoverGround)),
    Style(element::kBackButton, BackgroundColor(HoverFocused, theme::kFocusGround)),
    Style(element::kBackButton, Focusable(true)),
    Style(element::kLinkArrow, Width(15)),
    Style(element::kLinkArrow, Height(kPromptHeight)),
    Style(element::kLinkArrow, ImageId(picture::kRowArrow)),
    Style(element::kSeparatorLine, Width(750)),
    Style(element::kSeparatorLine, Height(10)),
    Style(element::kSeparatorLine, FillColor(theme::kSectionText)),
    Style(element::kLinkRow, Width(700)),
    Style(element::kLinkRow, Height(kPromptHeight)),
    Style(element::kLinkRow, FontSize(theme::kRowFont)),
    Style(element::kLinkRow, TextAlignX(Alignment::Start)),
    Style(element::kLinkRow, TextColor(theme::kText)),
    Style(element::kLinkRow, TextColor(Focused, theme::kAccent)),
    Style(element::kLinkRow, TextColor(Hover, theme::kAccent)),
    Style(element::kLinkRow, TextColor(Disabled, theme::kDisabledText)),
    Style(element::kLinkRow, BackgroundColor(Focused, theme::kFocusGround)),
    Style(element::kLinkRow, BackgroundColor(Hover, theme::kHoverGround)),
    Style(element::kLinkRow, Focusable(true)),
});

inline constexpr auto kSheet = JoinSheets(
    kPageRecords, Row(element::kItemRow, kRowIndent), Row(kStatementRow, kRowIndent),
    Row(kClockRow, kRowIndent), Row(kLinkItemRow, kRowIndent),
    Prompt(element::kRowTitle, 500, kPromptHeight, theme::kText),
    Prompt(element::kSubtitleRow, 300, kPromptHeight, theme::kSectionText),
    Prompt(element::kTextRow, 500, kPromptHeight, theme::kQuietText),
    Prompt(element::kCheckboxTitle, 500, kPromptHeight, theme::kText),
    Prompt(element::kOneOfTitle, 500, kPromptHeight, theme::kText),
    Prompt(kSubtitleControlPrompt, 550, kPromptHeight, theme::kSectionText),
    Prompt(kReadOutPrompt, 450, kPromptHeight, theme::kText),
    Prompt(kReadOutPrompt + 1, 400, kPromptHeight, theme::kText),
    Prompt(kReadOutPrompt + 2, 350, kPromptHeight, theme::kText),
    Prompt(kReadOutPrompt + 3, 300, kPromptHeight, theme::kText),
    Prompt(kReadOutPrompt + 4, 440, kPromptHeight, theme::kText),
    Prompt(kOneOfReadOutPrompt, 450, kPromptHeight, theme::kText),
    Prompt(kOneOfReadOutPrompt + 1, 400, kPromptHeight, theme::kText),
    Prompt(kOneOfReadOutPrompt + 2, 350, kPromptHeight, theme::kText),
    Prompt(kOneOfReadOutPrompt + 3, 300, kPromptHeight, theme::kText),
    Prompt(kOneOfReadOutPrompt + 4, 440, kPromptHeight, theme::kText),
    Prompt(kCompactSubtitlePrompt, 800, 20, theme::kSectionText),
    Prompt(kCompactTextPrompt, 500, 20, theme::kQuietText), Prompt(kCompactTextValue, 250, 20, theme::kText),
    ReadOut(kReadOutValue, 50), ReadOut(kReadOutValue + 1, 50), ReadOut(kReadOutValue + 2, 50),
    ReadOut(kReadOutValue + 3, 50), ReadOut(kSingleReadOut, 60), ReadOut(kVoltageReadOutValue, 60),
    Value(element::kCheckboxValue, kSwitchWidth),
    // A switch shows the focus by its outline; its labels stay readable on the knob.
    ByLook(element::kCheckboxValue, TextColor, theme::kText, theme::kText, theme::kText,
           theme::kDisabledText),
    Value(element::kTextValue), Value(element::kOneOfValue), Value(element::kPasswordValue),
    Value(element::kDateValue), Value(element::kTimeValue), Value(element::kEditValue));

// The monitor's entries stand two to a line; the last of an odd group has the line to itself.
constexpr std::array<StyleRecord, 6> MonitorText(uint32_t id, int width, gfx::Color color) {
  return {Style(id, Width(width)),
          Style(id, Height(20)),
          Style(id, FontSize(13)),
          Style(id, TextColor(color)),
          Style(id, TextAlignX(Alignment::Start)),
          Style(id, MarginX(6))};
}

inline constexpr auto kMonitorRecords = std::to_array<StyleRecord>({
    Style(kMonitorSeparator, Width(162)),
    Style(kMonitorSeparator, Height(9)),
    Style(kMonitorSeparator, ImageId(picture::kMonitorSeparator)),
    Style(kMonitorGroupRow, Width(162)),
    Style(kMonitorGroupRow, Height(22)),
    Style(kMonitorEntry, Width(78)),
    Style(kMonitorEntry, Height(42)),
    Style(kMonitorWideEntry, Width(156)),
    Style(kMonitorWideEntry, Height(42)),
});

inline constexpr auto kMonitorSheet = JoinSheets(
    kMonitorRecords, MonitorText(kMonitorGroupTitle, 156, theme::kAccent),
    MonitorText(kMonitorLabel, 78, theme::kQuietText), MonitorText(kMonitorWideLabel, 156, theme::kQuietText),
    MonitorText(kMonitorValue, 78, theme::kText), MonitorText(kMonitorWideValue, 156, theme::kText));

}  // namespace foyer::row
