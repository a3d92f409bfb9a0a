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

inline constexpr uint8_t kReadOutsInLine = 4;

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
constexpr std::array<StyleRecord, 8> Prompt(ElementId id, int width, int height, gfx::Color color) {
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
constexpr std::array<StyleRecord, 6> ReadOut(ElementId id, int width) {
  return {Style(id, Width(width)),
          Style(id, Height(kPromptHeight)),
          Style(id, FontSize(theme::kRowFont)),
          Style(id, TextAlignX(Alignment::Center)),
          Style(id, TextAlignY(Alignment::Center)),
          Style(id, TextColor(theme::kQuietText))};
}

// One colour for each look; the focus wins over the pointer.
constexpr std::array<StyleRecord, 5> ByLook(ElementId id, const LookKey<gfx::Color>& key, gfx::Color normal,
                                            gfx::Color focused, gfx::Color hover, gfx::Color disabled) {
  return {Style(id, key(normal)), Style(id, key(Focused, focused)), Style(id, key(Hover, hover)),
          Style(id, key(HoverFocused, focused)), Style(id, key(Disabled, disabled))};
}

// A value: a quiet box that turns to the accent with the focus, lightens under the pointer and greys out
// when it cannot be changed. Boxes draw with their fill and frame, plain values with their background.
constexpr auto Value(ElementId id, int width = kValueWidth) {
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
constexpr std::array<StyleRecord, 10> Row(ElementId id, int margin) {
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
    Style(FrameElement::TabPage, X(0)),
    Style(FrameElement::TabPage, Y(0)),
    Style(FrameElement::TabPage, Width(837)),
    Style(FrameElement::TabPage, Height(466)),
    // Left and Right pass on to the frame, which hands them to the tabs.
    Style(FrameElement::TabPage, Navigation(NavigationMode::Row)),
    // The questions that are read again every so many seconds.
    Style(FrameElement::TabPage, TimerPeriod(10)),
    Style(FrameElement::TabPageBackground, X(0)),
    Style(FrameElement::TabPageBackground, Y(0)),
    Style(FrameElement::TabPageBackground, Width(837)),
    Style(FrameElement::TabPageBackground, Height(466)),
    Style(FrameElement::TabPageBackground, BackgroundColor(theme::kPanel)),
    Style(FrameElement::RowList, X(0)),
    Style(FrameElement::RowList, Y(5)),
    Style(FrameElement::RowList, Width(837)),
    // Whole rows: fourteen rows and their gaps.
    Style(FrameElement::RowList, Height(448)),
    Style(FrameElement::RowList, LayoutInsetX(10)),
    Style(FrameElement::RowList, LayoutSpacing(2)),
    Style(FrameElement::RowList, ClipChildren(true)),
    Style(RowElement::NestedHeaderRow, Width(kRowWidth)),
    Style(RowElement::NestedHeaderRow, Height(kRowHeight)),
    Style(FrameElement::BackArrow, Width(kBackArrowWidth)),
    Style(FrameElement::BackArrow, Height(25)),
    Style(FrameElement::BackArrow, ImageId(picture::kBackArrow)),
    // As wide as the row beside its arrow, so that the focus lights the whole line.
    Style(FrameElement::BackButton, Width(kRowWidth - kBackArrowWidth)),
    Style(FrameElement::BackButton, Height(kPromptHeight)),
    Style(FrameElement::BackButton, FontSize(theme::kRowFont)),
    Style(FrameElement::BackButton, TextAlignX(Alignment::Start)),
    Style(FrameElement::BackButton, TextColor(theme::kAccent)),
    Style(FrameElement::BackButton, TextColor(Focused, theme::kAccent)),
    Style(FrameElement::BackButton, TextColor(Hover, theme::kText)),
    Style(FrameElement::BackButton, TextColor(HoverFocused, theme::kAccent)),
    Style(FrameElement::BackButton, BackgroundColor(Focused, theme::kFocusGround)),
    Style(FrameElement::BackButton, BackgroundColor(Hover, theme::kHoverGround)),
    Style(FrameElement::BackButton, BackgroundColor(HoverFocused, theme::kFocusGround)),
    Style(FrameElement::BackButton, Focusable(true)),
    Style(FrameElement::LinkArrow, Width(15)),
    Style(FrameElement::LinkArrow, Height(kPromptHeight)),
    Style(FrameElement::LinkArrow, ImageId(picture::kRowArrow)),
    Style(FrameElement::SeparatorLine, Width(750)),
    Style(FrameElement::SeparatorLine, Height(10)),
    Style(FrameElement::SeparatorLine, FillColor(theme::kSectionText)),
    Style(RowElement::LinkRow, Width(700)),
    Style(RowElement::LinkRow, Height(kPromptHeight)),
    Style(RowElement::LinkRow, FontSize(theme::kRowFont)),
    Style(RowElement::LinkRow, TextAlignX(Alignment::Start)),
    Style(RowElement::LinkRow, TextColor(theme::kText)),
    Style(RowElement::LinkRow, TextColor(Focused, theme::kAccent)),
    Style(RowElement::LinkRow, TextColor(Hover, theme::kAccent)),
    Style(RowElement::LinkRow, TextColor(Disabled, theme::kDisabledText)),
    Style(RowElement::LinkRow, BackgroundColor(Focused, theme::kFocusGround)),
    Style(RowElement::LinkRow, BackgroundColor(Hover, theme::kHoverGround)),
    Style(RowElement::LinkRow, Focusable(true)),
});

inline constexpr auto kSheet = JoinSheets(
    kPageRecords, Row(RowElement::ItemRow, kRowIndent), Row(RowElement::StatementRow, kRowIndent),
    Row(RowElement::ClockRow, kRowIndent), Row(RowElement::LinkItemRow, kRowIndent),
    Prompt(RowElement::RowTitle, 500, kPromptHeight, theme::kText),
    Prompt(RowElement::SubtitleRow, 300, kPromptHeight, theme::kSectionText),
    Prompt(RowElement::TextRow, 500, kPromptHeight, theme::kQuietText),
    Prompt(RowElement::CheckboxTitle, 500, kPromptHeight, theme::kText),
    Prompt(RowElement::OneOfTitle, 500, kPromptHeight, theme::kText),
    Prompt(RowElement::SubtitleControlPrompt, 550, kPromptHeight, theme::kSectionText),
    Prompt(RowElement::ReadOutPrompt, 450, kPromptHeight, theme::kText),
    Prompt(IdAfter(RowElement::ReadOutPrompt, 1), 400, kPromptHeight, theme::kText),
    Prompt(IdAfter(RowElement::ReadOutPrompt, 2), 350, kPromptHeight, theme::kText),
    Prompt(IdAfter(RowElement::ReadOutPrompt, 3), 300, kPromptHeight, theme::kText),
    Prompt(IdAfter(RowElement::ReadOutPrompt, 4), 440, kPromptHeight, theme::kText),
    Prompt(RowElement::OneOfReadOutPrompt, 450, kPromptHeight, theme::kText),
    Prompt(IdAfter(RowElement::OneOfReadOutPrompt, 1), 400, kPromptHeight, theme::kText),
    Prompt(IdAfter(RowElement::OneOfReadOutPrompt, 2), 350, kPromptHeight, theme::kText),
    Prompt(IdAfter(RowElement::OneOfReadOutPrompt, 3), 300, kPromptHeight, theme::kText),
    Prompt(IdAfter(RowElement::OneOfReadOutPrompt, 4), 440, kPromptHeight, theme::kText),
    Prompt(RowElement::CompactSubtitlePrompt, 800, 20, theme::kSectionText),
    Prompt(RowElement::CompactTextPrompt, 500, 20, theme::kQuietText),
    Prompt(RowElement::CompactTextValue, 250, 20, theme::kText), ReadOut(FrameElement::ReadOutValue, 50),
    ReadOut(IdAfter(FrameElement::ReadOutValue, 1), 50), ReadOut(IdAfter(FrameElement::ReadOutValue, 2), 50),
    ReadOut(IdAfter(FrameElement::ReadOutValue, 3), 50), ReadOut(FrameElement::SingleReadOut, 60),
    ReadOut(FrameElement::VoltageReadOutValue, 60), Value(RowElement::CheckboxValue, kSwitchWidth),
    // A switch shows the focus by its outline; its labels stay readable on the knob.
    ByLook(RowElement::CheckboxValue, TextColor, theme::kText, theme::kText, theme::kText,
           theme::kDisabledText),
    Value(RowElement::TextValue), Value(RowElement::OneOfValue), Value(RowElement::PasswordValue),
    Value(RowElement::DateValue), Value(RowElement::TimeValue), Value(RowElement::EditValue));

// The monitor's entries stand two to a line; the last of an odd group has the line to itself.
constexpr std::array<StyleRecord, 6> MonitorText(ElementId id, int width, gfx::Color color) {
  return {Style(id, Width(width)),
          Style(id, Height(20)),
          Style(id, FontSize(13)),
          Style(id, TextColor(color)),
          Style(id, TextAlignX(Alignment::Start)),
          Style(id, MarginX(6))};
}

inline constexpr auto kMonitorRecords = std::to_array<StyleRecord>({
    Style(FrameElement::MonitorSeparator, Width(162)),
    Style(FrameElement::MonitorSeparator, Height(9)),
    Style(FrameElement::MonitorSeparator, ImageId(picture::kMonitorSeparator)),
    Style(FrameElement::MonitorTitleRow, Width(162)),
    Style(FrameElement::MonitorTitleRow, Height(22)),
    Style(FrameElement::MonitorEntry, Width(78)),
    Style(FrameElement::MonitorEntry, Height(42)),
    Style(FrameElement::MonitorWideEntry, Width(156)),
    Style(FrameElement::MonitorWideEntry, Height(42)),
});

inline constexpr auto kMonitorSheet =
    JoinSheets(kMonitorRecords, MonitorText(FrameElement::MonitorGroupTitle, 156, theme::kAccent),
               MonitorText(FrameElement::MonitorLabel, 78, theme::kQuietText),
               MonitorText(FrameElement::MonitorWideLabel, 156, theme::kQuietText),
               MonitorText(FrameElement::MonitorValue, 78, theme::kText),
               MonitorText(FrameElement::MonitorWideValue, 156, theme::kText));

}  // namespace foyer::row
