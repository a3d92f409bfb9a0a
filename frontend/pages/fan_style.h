// How the fan control page looks: the tabs of the fans on the left, the curve over its grid, the profiles and
// the buttons below.
#pragma once

#include <array>

#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/frame_style.h"
#include "frontend/pages/summary_style.h"
#include "pictures/fan_page.h"
#include "pictures/frame.h"
#include "pictures/widgets.h"
#include "toolkit/theme.h"
#include "toolkit/widgets/switch.h"

namespace foyer::fan {

// The editor's graph starts this far into it, as the grid picture does.
inline constexpr int kEditorMargin = 10;

using namespace style;
using enum Look;

// Places are relative to the enclosing element: Column stands at x 133 while Tabs and Separator,
// as wide as it, start at 0. Sizes are tied by sums, so move them together. Panel begins at 94,
// where Background ends, and reaches 94 + 610 = 704; ProfileArea also ends there, 555 + 149.
// ActivePicture and DimmedPicture share one rectangle, so that swapping them doesn't shift the
// grid under EditorArea. Tab has no X or Y, since Tabs spaces its children: six take 6 * 29 + 5 *
// 4 = 194 of the 200 available, while seven would need 227. The array's length is deduced, so a
// new record needs no count.
inline constexpr auto kPageRecords = std::to_array<StyleRecord>({
    Style(FanElement::Root, X(0)),
    Style(FanElement::Root, Y(0)),
    Style(FanElement::Root, Width(1024)),
    Style(FanElement::Root, Height(768)),
    Style(FanElement::Root, BackgroundColor(theme::kScreenGround)),
    Style(FanElement::Root, Navigation(NavigationMode::Wrap)),
    Style(FanElement::Background, X(0)),
    Style(FanElement::Background, Y(0)),
    Style(FanElement::Background, Width(1024)),
    Style(FanElement::Background, Height(94)),
    Style(FanElement::Background, BackgroundColor(theme::kPanel)),
    // The band carries the setup's name where the summary page has it.
    Style(FanElement::Logo, X(22)),
    Style(FanElement::Logo, Y(7)),
    Style(FanElement::Logo, Width(89)),
    Style(FanElement::Logo, Height(35)),
    Style(FanElement::Logo, ImageId(picture::kFrameLogo)),
    Style(FanElement::BandTitle, X(126)),
    Style(FanElement::BandTitle, Y(19)),
    Style(FanElement::BandTitle, Width(360)),
    Style(FanElement::BandTitle, Height(19)),
    Style(FanElement::BandTitle, ImageId(picture::kFrameTitle)),
    Style(FanElement::Panel, X(0)),
    Style(FanElement::Panel, Y(94)),
    Style(FanElement::Panel, Width(1024)),
    Style(FanElement::Panel, Height(610)),
    Style(FanElement::Panel, BackgroundColor(theme::kScreenGround)),
    Style(FanElement::ActivePicture, X(304)),
    Style(FanElement::ActivePicture, Y(233)),
    Style(FanElement::ActivePicture, Width(546)),
    Style(FanElement::ActivePicture, Height(289)),
    Style(FanElement::ActivePicture, ImageId(picture::kFanGraph)),
    Style(FanElement::DimmedPicture, X(304)),
    Style(FanElement::DimmedPicture, Y(233)),
    Style(FanElement::DimmedPicture, Width(546)),
    Style(FanElement::DimmedPicture, Height(289)),
    Style(FanElement::DimmedPicture, ImageId(picture::kFanGraphDimmed)),
    Style(FanElement::Title, X(130)),
    Style(FanElement::Title, Y(110)),
    Style(FanElement::Title, Width(300)),
    Style(FanElement::Title, Height(26)),
    Style(FanElement::Title, FontSize(theme::kBody)),
    Style(FanElement::Title, TextColor(theme::kAccent)),
    Style(FanElement::Title, TextAlignX(Alignment::Start)),
    Style(FanElement::Title, Focusable(false)),
    Style(FanElement::Help, X(130)),
    Style(FanElement::Help, Y(140)),
    Style(FanElement::Help, Width(761)),
    Style(FanElement::Help, Height(40)),
    Style(FanElement::Help, FontSize(13)),
    Style(FanElement::Help, TextColor(theme::kQuietText)),
    Style(FanElement::Help, TextAlignX(Alignment::Start)),
    Style(FanElement::Help, TextAlignY(Alignment::Start)),
    Style(FanElement::Help, Focusable(false)),
    Style(FanElement::Column, X(133)),
    Style(FanElement::Column, Y(239)),
    Style(FanElement::Column, Width(128)),
    Style(FanElement::Column, Height(332)),
    Style(FanElement::Column, Navigation(NavigationMode::PassEverything)),
    Style(FanElement::Separator, X(0)),
    Style(FanElement::Separator, Y(39)),
    Style(FanElement::Separator, Width(128)),
    Style(FanElement::Separator, Height(1)),
    Style(FanElement::Separator, BackgroundColor(theme::kValueGround)),
    Style(FanElement::Divider, X(269)),
    Style(FanElement::Divider, Y(230)),
    Style(FanElement::Divider, Width(2)),
    Style(FanElement::Divider, Height(300)),
    Style(FanElement::Divider, BackgroundColor(theme::kPanel)),
    Style(FanElement::Tabs, X(0)),
    Style(FanElement::Tabs, Y(48)),
    Style(FanElement::Tabs, Width(128)),
    Style(FanElement::Tabs, Height(200)),
    Style(FanElement::Tabs, LayoutSpacing(4)),
    // The tab of the fan shown stays marked while the focus is on its curve's controls.
    Style(FanElement::Tabs, ChainHighlight(true)),
    Style(FanElement::Tab, Width(128)),
    Style(FanElement::Tab, Height(29)),
    // Small enough for the longest name of a fan in any language.
    Style(FanElement::Tab, FontSize(13)),
    Style(FanElement::Tab, TextColor(theme::kQuietText)),
    Style(FanElement::Tab, TextColor(Focused, theme::kScreenGround)),
    Style(FanElement::Tab, TextColor(Hover, theme::kText)),
    Style(FanElement::Tab, TextColor(HoverFocused, theme::kScreenGround)),
    Style(FanElement::Tab, BackgroundColor(0)),
    Style(FanElement::Tab, BackgroundColor(Focused, theme::kAccent)),
    Style(FanElement::Tab, BackgroundColor(Hover, theme::kHoverGround)),
    Style(FanElement::Tab, BackgroundColor(HoverFocused, theme::kAccent)),
    Style(FanElement::Tab, HighlightedTextColor(theme::kAccent)),
    Style(FanElement::Tab, TextAlignX(Alignment::Center)),
    Style(FanElement::Tab, ReportHover(true)),
    Style(FanElement::Tab, Focusable(true)),
    Style(FanElement::PresetArea, X(331)),
    Style(FanElement::PresetArea, Y(197)),
    Style(FanElement::PresetArea, Width(496)),
    Style(FanElement::PresetArea, Height(37)),
    Style(FanElement::PresetArea, Navigation(NavigationMode::PassEverything)),
    Style(FanElement::PresetSwitch, X(303)),
    Style(FanElement::PresetSwitch, Y(6)),
    Style(FanElement::PresetSwitch, Width(188)),
    Style(FanElement::PresetSwitch, Height(25)),
    Style(FanElement::PresetSwitch, SwitchLabelMode(CSwitch::kPwmDcLabels)),
    Style(FanElement::PresetSwitch, FontSize(13)),
    Style(FanElement::PresetSwitch, TextColor(theme::kText)),
    Style(FanElement::PresetSwitch, Focusable(true)),
    Style(FanElement::EditorArea, X(325)),
    Style(FanElement::EditorArea, Y(244)),
    Style(FanElement::EditorArea, Width(515)),
    Style(FanElement::EditorArea, Height(266)),
    Style(FanElement::Editor, X(0)),
    Style(FanElement::Editor, Y(0)),
    Style(FanElement::Editor, Width(515)),
    Style(FanElement::Editor, Height(266)),
    Style(FanElement::Editor, ChartLeftMargin(kEditorMargin)),
    Style(FanElement::Editor, ChartTopMargin(kEditorMargin)),
    Style(FanElement::Editor, Focusable(false)),
    Style(FanElement::ProfileArea, X(285)),
    Style(FanElement::ProfileArea, Y(555)),
    Style(FanElement::ProfileArea, Width(739)),
    Style(FanElement::ProfileArea, Height(149)),
    Style(FanElement::ProfileArea, Navigation(NavigationMode::PassEverything)),
    Style(FanElement::ProfileBar, X(4)),
    Style(FanElement::ProfileBar, Y(4)),
    Style(FanElement::ProfileBar, Width(700)),
    Style(FanElement::ProfileBar, Height(85)),
    Style(FanElement::ProfileBar, Navigation(NavigationMode::PassEverything)),
    // The profiles are tiles of their own: the track behind them is not drawn.
    Style(FanElement::SliderTrack, X(39)),
    Style(FanElement::SliderTrack, Y(33)),
    Style(FanElement::SliderTrack, Width(341)),
    Style(FanElement::SliderTrack, Height(15)),
    Style(FanElement::FanOffBox, X(476)),
    Style(FanElement::FanOffBox, Y(26)),
    Style(FanElement::FanOffBox, Width(18)),
    Style(FanElement::FanOffBox, Height(18)),
    Style(FanElement::FanOffBox, ImageId(picture::kTickBox)),
    Style(FanElement::FanOffBox, ImageId(Hover, picture::kTickBoxLit)),
    Style(FanElement::FanOffBox, Focusable(true)),
    Style(FanElement::FanOffLabel, X(504)),
    Style(FanElement::FanOffLabel, Y(24)),
    Style(FanElement::FanOffLabel, Width(120)),
    Style(FanElement::FanOffLabel, Height(22)),
    Style(FanElement::FanOffLabel, FontSize(theme::kSmallFont)),
    Style(FanElement::FanOffLabel, TextColor(theme::kText)),
    Style(FanElement::FanOffLabel, TextColor(Disabled, theme::kDisabledText)),
    Style(FanElement::FanOffLabel, TextAlignX(Alignment::Start)),
    Style(FanElement::FanOffLabel, Focusable(false)),
    Style(FanElement::ButtonBar, X(4)),
    Style(FanElement::ButtonBar, Y(85)),
    Style(FanElement::ButtonBar, Width(711)),
    Style(FanElement::ButtonBar, Height(64)),
    Style(FanElement::ButtonBar, Navigation(NavigationMode::PassEverything)),
});

// A point of the manual curve: a round handle, lit while it is dragged.
constexpr std::array<StyleRecord, 5> Point(ElementId id) {
  // There is no X or Y among these records, so the sheet fixes only the size and look of a handle
  // and its place has to be set elsewhere. The odd size leaves a middle pixel with 10 on either
  // side, the same as kEditorMargin: a handle centred on the graph's left edge, 10 into the
  // editor, starts at 10 - 10 = 0 and is not cut off. A larger handle needs a larger margin, and
  // the grid picture must then agree with it. The return type states the number of records, so
  // adding one here means raising the 5 as well.
  return {Style(id, Width(21)), Style(id, Height(21)), Style(id, ImageId(picture::kFanPoint)),
          Style(id, ImageId(Hover, picture::kFanPointLit)), Style(id, Focusable(false))};
}
// Gives an element its place and lets it take the focus, and nothing more. Width, height, font and
// colours have to come from other records for the same id, joined into the same sheet. The
// coordinates count from the enclosing element, as in kPageRecords.
constexpr std::array<StyleRecord, 3> At(ElementId id, int x, int y) {
  return {Style(id, X(x)), Style(id, Y(y)), Style(id, Focusable(true))};
}
// A profile button: a tile that the focus fills.
constexpr auto Profile(ElementId id, int x) {
  // Only x differs between profile buttons; whatever is changed here changes all five tiles at
  // once. With a width of 80, the tile at 168 ends at 248 and leaves 5 before the next at 253, so
  // a wider tile also needs new x values in kFanSheet. HoverFocused repeats the ground of Focused,
  // which keeps the focused tile filled when the pointer passes over it, where plain Hover would
  // give it another ground. Disabled changes the text colour only and has no ground of its own.
  // The return type is auto because the length follows from the two arrays joined.
  return JoinSheets(
      std::array{Style(id, X(x)), Style(id, Y(0))},
      std::array{Style(id, Width(80)), Style(id, Height(47)), Style(id, FontSize(theme::kSmallFont)),
                 Style(id, TextColor(theme::kText)), Style(id, TextColor(Focused, theme::kScreenGround)),
                 Style(id, TextColor(Disabled, theme::kDisabledText)),
                 Style(id, BackgroundColor(theme::kValueGround)),
                 Style(id, BackgroundColor(Focused, theme::kAccent)),
                 Style(id, BackgroundColor(Hover, theme::kValueHoverGround)),
                 Style(id, BackgroundColor(HoverFocused, theme::kAccent)),
                 Style(id, TextAlignX(Alignment::Center)), Style(id, TextAlignY(Alignment::Center)),
                 Style(id, ReportHover(true)), Style(id, Focusable(true))});
}
// Undo and Apply stand greyed while there is nothing to undo or apply.
constexpr auto Greyable(ElementId id, int x) {
  // Takes the common page button and adds colours for the Disabled state; these records only
  // describe that state, and the page still has to put the button into it. The row is fixed here
  // at y 14, 130 by 35, which ends at 14 + 35 = 49 inside the 64 of ButtonBar. Exit uses the same
  // y, size and font but calls PageButton directly, since it gets no greyed look, so a change to
  // these numbers must be repeated there to keep the three buttons in line.
  return JoinSheets(kz::PageButton(id, x, 14, 130, 35, theme::kSmallFont),
                    std::array{Style(id, TextColor(Disabled, theme::kButtonDisabledText)),
                               Style(id, BackgroundColor(Disabled, theme::kValueDisabledGround))});
}

// The whole style of the page, joined at compile time. Buttons and curve points have no records in
// kPageRecords and get theirs here, so an element added to the enum needs an entry in one of the
// two places. The two bars both start at x 4, so equal x values line up between them: Apply stands
// under Manual at 338, and ends at 468, 8 before Exit at 476. FanElement names just the first
// curve point; the other four use the ids that follow it. Point therefore has to stay last in the
// enum, because an enumerator put after it would share its id with the second handle and receive
// that handle's style.
inline constexpr auto kFanSheet =
    JoinSheets(kPageRecords, kz::PageButton(FanElement::OptimizeAll, 0, 0, 128, 30, theme::kSmallFont),
               Greyable(FanElement::Undo, 14), Greyable(FanElement::Apply, 338),
               kz::PageButton(FanElement::Exit, 476, 14, 130, 35, theme::kSmallFont),
               Profile(FanElement::StandardButton, 0), Profile(FanElement::SilentButton, 83),
               Profile(FanElement::TurboButton, 168), Profile(FanElement::FullSpeedButton, 253),
               Profile(FanElement::ManualButton, 338), Point(FanElement::Point),
               Point(IdAfter(FanElement::Point, 1)), Point(IdAfter(FanElement::Point, 2)),
               Point(IdAfter(FanElement::Point, 3)), Point(IdAfter(FanElement::Point, 4)));

}  // namespace foyer::fan
