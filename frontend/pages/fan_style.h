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

inline constexpr uint32_t kBackground = 43009, kPanel = 43010, kTitle = 43083, kHelp = 43084,
                          kFanColumn = 43013, kOptimizeAll = 43015, kSeparator = 43016, kDivider = 43018,
                          kProfileArea = 43022, kProfileBar = 43023, kSliderTrack = 43024,
                          kStandardButton = 43025, kSilentButton = 43026, kTurboButton = 43027,
                          kFullSpeedButton = 43028, kManualButton = 43029, kButtonBar = 43032, kLogo = 43085,
                          kBandTitle = 43086;

// The editor's graph starts this far into it, as the grid picture does.
inline constexpr int kEditorMargin = 10;

using namespace style;
using enum Look;

inline constexpr auto kPageRecords = std::to_array<StyleRecord>({
    Style(element::kFanPageRoot, X(0)),
    Style(element::kFanPageRoot, Y(0)),
    Style(element::kFanPageRoot, Width(1024)),
    Style(element::kFanPageRoot, Height(768)),
    Style(element::kFanPageRoot, BackgroundColor(theme::kScreenGround)),
    Style(element::kFanPageRoot, Navigation(NavigationMode::Wrap)),
    Style(kBackground, X(0)),
    Style(kBackground, Y(0)),
    Style(kBackground, Width(1024)),
    Style(kBackground, Height(94)),
    Style(kBackground, BackgroundColor(theme::kPanel)),
    // The band carries the setup's name where the summary page has it.
    Style(kLogo, X(22)),
    Style(kLogo, Y(7)),
    Style(kLogo, Width(89)),
    Style(kLogo, Height(35)),
    Style(kLogo, ImageId(picture::kFrameLogo)),
    Style(kBandTitle, X(126)),
    Style(kBandTitle, Y(19)),
    Style(kBandTitle, Width(360)),
    Style(kBandTitle, Height(19)),
    Style(kBandTitle, ImageId(picture::kFrameTitle)),
    Style(kPanel, X(0)),
    Style(kPanel, Y(94)),
    Style(kPanel, Width(1024)),
    Style(kPanel, Height(610)),
    Style(kPanel, BackgroundColor(theme::kScreenGround)),
    Style(element::kFanActivePicture, X(304)),
    Style(element::kFanActivePicture, Y(233)),
    Style(element::kFanActivePicture, Width(546)),
    Style(element::kFanActivePicture, Height(289)),
    Style(element::kFanActivePicture, ImageId(picture::kFanGraph)),
    Style(element::kFanDimmedPicture, X(304)),
    Style(element::kFanDimmedPicture, Y(233)),
    Style(element::kFanDimmedPicture, Width(546)),
    Style(element::kFanDimmedPicture, Height(289)),
    Style(element::kFanDimmedPicture, ImageId(picture::kFanGraphDimmed)),
    Style(kTitle, X(130)),
    Style(kTitle, Y(110)),
    Style(kTitle, Width(300)),
    Style(kTitle, Height(26)),
    Style(kTitle, FontSize(theme::kBody)),
    Style(kTitle, TextColor(theme::kAccent)),
    Style(kTitle, TextAlignX(Alignment::Start)),
    Style(kTitle, Focusable(false)),
    Style(kHelp, X(130)),
    Style(kHelp, Y(140)),
    Style(kHelp, Width(761)),
    Style(kHelp, Height(40)),
    Style(kHelp, FontSize(13)),
    Style(kHelp, TextColor(theme::kQuietText)),
    Style(kHelp, TextAlignX(Alignment::Start)),
    Style(kHelp, TextAlignY(Alignment::Start)),
    Style(kHelp, Focusable(false)),
    Style(kFanColumn, X(133)),
    Style(kFanColumn, Y(239)),
    Style(kFanColumn, Width(128)),
    Style(kFanColumn, Height(332)),
    Style(kFanColumn, Navigation(NavigationMode::PassEverything)),
    Style(kSeparator, X(0)),
    Style(kSeparator, Y(39)),
    Style(kSeparator, Width(128)),
    Style(kSeparator, Height(1)),
    Style(kSeparator, BackgroundColor(theme::kValueGround)),
    Style(kDivider, X(269)),
    Style(kDivider, Y(230)),
    Style(kDivider, Width(2)),
    Style(kDivider, Height(300)),
    Style(kDivider, BackgroundColor(theme::kPanel)),
    Style(element::kFanTabs, X(0)),
    Style(element::kFanTabs, Y(48)),
    Style(element::kFanTabs, Width(128)),
    Style(element::kFanTabs, Height(200)),
    Style(element::kFanTabs, LayoutSpacing(4)),
    // The tab of the fan shown stays marked while the focus is on its curve's controls.
    Style(element::kFanTabs, ChainHighlight(true)),
    Style(element::kFanTab, Width(128)),
    Style(element::kFanTab, Height(29)),
    // Small enough for the longest name of a fan in any language.
    Style(element::kFanTab, FontSize(13)),
    Style(element::kFanTab, TextColor(theme::kQuietText)),
    Style(element::kFanTab, TextColor(Focused, theme::kScreenGround)),
    Style(element::kFanTab, TextColor(Hover, theme::kText)),
    Style(element::kFanTab, TextColor(HoverFocused, theme::kScreenGround)),
    Style(element::kFanTab, BackgroundColor(0)),
    Style(element::kFanTab, BackgroundColor(Focused, theme::kAccent)),
    Style(element::kFanTab, BackgroundColor(Hover, theme::kHoverGround)),
    Style(element::kFanTab, BackgroundColor(HoverFocused, theme::kAccent)),
    Style(element::kFanTab, HighlightedTextColor(theme::kAccent)),
    Style(element::kFanTab, TextAlignX(Alignment::Center)),
    Style(element::kFanTab, ReportHover(true)),
    Style(element::kFanTab, Focusable(true)),
    Style(element::kPresetArea, X(331)),
    Style(element::kPresetArea, Y(197)),
    Style(element::kPresetArea, Width(496)),
    Style(element::kPresetArea, Height(37)),
    Style(element::kPresetArea, Navigation(NavigationMode::PassEverything)),
    Style(element::kPresetSwitch, X(303)),
    Style(element::kPresetSwitch, Y(6)),
    Style(element::kPresetSwitch, Width(188)),
    Style(element::kPresetSwitch, Height(25)),
    Style(element::kPresetSwitch, SwitchLabelMode(CSwitch::kPwmDcLabels)),
    Style(element::kPresetSwitch, FontSize(13)),
    Style(element::kPresetSwitch, TextColor(theme::kText)),
    Style(element::kPresetSwitch, Focusable(true)),
    Style(element::kFanEditorArea, X(325)),
    Style(element::kFanEditorArea, Y(244)),
    Style(element::kFanEditorArea, Width(515)),
    Style(element::kFanEditorArea, Height(266)),
    Style(element::kFanEditor, X(0)),
    Style(element::kFanEditor, Y(0)),
    Style(element::kFanEditor, Width(515)),
    Style(element::kFanEditor, Height(266)),
    Style(element::kFanEditor, ChartLeftMargin(kEditorMargin)),
    Style(element::kFanEditor, ChartTopMargin(kEditorMargin)),
    Style(element::kFanEditor, Focusable(false)),
    Style(kProfileArea, X(285)),
    Style(kProfileArea, Y(555)),
    Style(kProfileArea, Width(739)),
    Style(kProfileArea, Height(149)),
    Style(kProfileArea, Navigation(NavigationMode::PassEverything)),
    Style(kProfileBar, X(4)),
    Style(kProfileBar, Y(4)),
    Style(kProfileBar, Width(700)),
    Style(kProfileBar, Height(85)),
    Style(kProfileBar, Navigation(NavigationMode::PassEverything)),
    // The profiles are tiles of their own: the track behind them is not drawn.
    Style(kSliderTrack, X(39)),
    Style(kSliderTrack, Y(33)),
    Style(kSliderTrack, Width(341)),
    Style(kSliderTrack, Height(15)),
    Style(element::kFanOffBox, X(476)),
    Style(element::kFanOffBox, Y(26)),
    Style(element::kFanOffBox, Width(18)),
    Style(element::kFanOffBox, Height(18)),
    Style(element::kFanOffBox, ImageId(picture::kTickBox)),
    Style(element::kFanOffBox, ImageId(Hover, picture::kTickBoxLit)),
    Style(element::kFanOffBox, Focusable(true)),
    Style(element::kFanOffLabel, X(504)),
    Style(element::kFanOffLabel, Y(24)),
    Style(element::kFanOffLabel, Width(120)),
    Style(element::kFanOffLabel, Height(22)),
    Style(element::kFanOffLabel, FontSize(theme::kSmallFont)),
    Style(element::kFanOffLabel, TextColor(theme::kText)),
    Style(element::kFanOffLabel, TextColor(Disabled, theme::kDisabledText)),
    Style(element::kFanOffLabel, TextAlignX(Alignment::Start)),
    Style(element::kFanOffLabel, Focusable(false)),
    Style(kButtonBar, X(4)),
    Style(kButtonBar, Y(85)),
    Style(kButtonBar, Width(711)),
    Style(kButtonBar, Height(64)),
    Style(kButtonBar, Navigation(NavigationMode::PassEverything)),
});

// A point of the manual curve: a round handle, lit while it is dragged.
constexpr std::array<StyleRecord, 5> Point(uint32_t id) {
  return {Style(id, Width(21)), Style(id, Height(21)), Style(id, ImageId(picture::kFanPoint)),
          Style(id, ImageId(Hover, picture::kFanPointLit)), Style(id, Focusable(false))};
}
constexpr std::array<StyleRecord, 3> At(uint32_t id, int x, int y) {
  return {Style(id, X(x)), Style(id, Y(y)), Style(id, Focusable(true))};
}
// A profile button: a tile that the focus fills.
constexpr auto Profile(uint32_t id, int x) {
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
constexpr auto Greyable(uint32_t id, int x) {
  return JoinSheets(kz::PageButton(id, x, 14, 130, 35, theme::kSmallFont),
                    std::array{Style(id, TextColor(Disabled, theme::kButtonDisabledText)),
                               Style(id, BackgroundColor(Disabled, theme::kValueDisabledGround))});
}

inline constexpr auto kFanSheet = JoinSheets(
    kPageRecords, kz::PageButton(kOptimizeAll, 0, 0, 128, 30, theme::kSmallFont),
    Greyable(element::kFanUndo, 14), Greyable(element::kFanApply, 338),
    kz::PageButton(element::kFanExit, 476, 14, 130, 35, theme::kSmallFont), Profile(kStandardButton, 0),
    Profile(kSilentButton, 83), Profile(kTurboButton, 168), Profile(kFullSpeedButton, 253),
    Profile(kManualButton, 338), Point(element::kFanPoint), Point(element::kFanPoint + 1),
    Point(element::kFanPoint + 2), Point(element::kFanPoint + 3), Point(element::kFanPoint + 4));

}  // namespace foyer::fan
