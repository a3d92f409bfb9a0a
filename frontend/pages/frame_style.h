// How the Advanced frame looks: a header with the clock and the tools, the tabs, the page with its help line,
// the hardware monitor on the right and the bottom bar.
#pragma once

#include <algorithm>
#include <array>

#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "pictures/frame.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/theme.h"

namespace foyer {

// Joins groups of records into one sheet.
template <size_t... Counts>
constexpr auto JoinSheets(const std::array<StyleRecord, Counts>&... parts) {
  std::array<StyleRecord, (Counts + ...)> sheet{};
  size_t next = 0;
  ((std::copy(parts.begin(), parts.end(), sheet.begin() + next), next += Counts), ...);
  return sheet;
}

}  // namespace foyer

namespace foyer::frame {

// The frame's elements that only its style sheet knows.
inline constexpr uint32_t kBackground = 30721, kBackdrop = 30722, kBackdropTop = 30723, kLogo = 30724,
                          kTitle = 30725, kVersion = 30726, kHeader = 30727, kClockArea = 30728,
                          kClock = 30729, kDivider = 30730, kHeaderBar = 30731, kHeaderButtons = 30732,
                          kHotKeys = 30733, kSearch = 30734, kMyFavorite = 30735, kLanguage = 30738,
                          kFanControl = 30739, kLighting = 30742, kHelpIcon = 30752, kMonitorTitleRow = 30756,
                          kMonitorIcon = 30757, kMonitorTitle = 30758, kBottomBar = 30767,
                          kLastModified = 30770, kBottomSeparator = 30771, kSummaryMode = 30772, kFaq = 30773,
                          kFaqPicture = 30775, kFaqBody = 30776, kFaqLink = 30777, kFaqText = 30778;

using namespace style;
using enum Look;

// The header's and the bottom bar's buttons: quiet until the focus or the pointer comes.
constexpr std::array<StyleRecord, 14> ToolButton(uint32_t id, int width, int height) {
  return {Style(id, Width(width)),
          Style(id, Height(height)),
          Style(id, FontSize(theme::kSmallFont)),
          Style(id, TextColor(theme::kQuietText)),
          Style(id, TextColor(Focused, theme::kAccent)),
          Style(id, TextColor(Hover, theme::kText)),
          Style(id, TextColor(HoverFocused, theme::kAccent)),
          Style(id, BackgroundColor(0)),
          Style(id, BackgroundColor(Focused, theme::kFocusGround)),
          Style(id, BackgroundColor(Hover, theme::kHoverGround)),
          Style(id, BackgroundColor(HoverFocused, theme::kFocusGround)),
          Style(id, TextAlignX(Alignment::Center)),
          Style(id, ReportHover(true)),
          Style(id, Focusable(true))};
}

inline constexpr auto kFrameRecords = std::to_array<StyleRecord>({
    Style(element::kFrameRoot, X(0)),
    Style(element::kFrameRoot, Y(0)),
    Style(element::kFrameRoot, Width(1024)),
    Style(element::kFrameRoot, Height(768)),
    Style(element::kFrameRoot, BackgroundColor(theme::kScreenGround)),
    Style(element::kFrameRoot, Navigation(NavigationMode::Wrap)),

    // The header's band lies under the logo and the title, which come before the header itself.
    Style(kBackground, X(0)),
    Style(kBackground, Y(0)),
    Style(kBackground, Width(1024)),
    Style(kBackground, Height(75)),
    Style(kBackground, BackgroundColor(theme::kPanel)),
    Style(kHeader, X(0)),
    Style(kHeader, Y(0)),
    Style(kHeader, Width(1024)),
    Style(kHeader, Height(75)),
    Style(kHeader, Navigation(NavigationMode::PassEverything)),

    Style(kLogo, X(22)),
    Style(kLogo, Y(7)),
    Style(kLogo, Width(89)),
    Style(kLogo, Height(35)),
    Style(kLogo, ImageId(picture::kFrameLogo)),
    Style(kTitle, X(126)),
    Style(kTitle, Y(19)),
    Style(kTitle, Width(360)),
    Style(kTitle, Height(19)),
    Style(kTitle, ImageId(picture::kFrameTitle)),

    Style(kClockArea, X(18)),
    Style(kClockArea, Y(41)),
    Style(kClockArea, Width(170)),
    Style(kClockArea, Height(30)),
    Style(kClock, X(0)),
    Style(kClock, Y(0)),
    Style(kClock, Width(170)),
    Style(kClock, Height(30)),
    Style(kClock, FontSize(theme::kSmallFont)),
    Style(kClock, TextColor(theme::kText)),
    Style(kClock, TextColor(Focused, theme::kAccent)),
    Style(kDivider, X(198)),
    Style(kDivider, Y(45)),
    Style(kDivider, Width(3)),
    Style(kDivider, Height(24)),
    Style(kDivider, ImageId(picture::kFrameDivider)),
    Style(kHeaderBar, X(202)),
    Style(kHeaderBar, Y(41)),
    Style(kHeaderBar, Width(822)),
    Style(kHeaderBar, Height(30)),
    Style(kHeaderBar, BackgroundColor(theme::kHeaderBar)),
    Style(kHeaderButtons, X(208)),
    Style(kHeaderButtons, Y(46)),
    Style(kHeaderButtons, Width(816)),
    Style(kHeaderButtons, Height(20)),
    Style(kHeaderButtons, LayoutSpacing(8)),

    Style(element::kContentArea, X(0)),
    Style(element::kContentArea, Y(81)),
    Style(element::kContentArea, Width(837)),
    Style(element::kContentArea, Height(607)),
    Style(element::kContentArea, Navigation(NavigationMode::Wrap)),
    Style(element::kTabBar, X(44)),
    Style(element::kTabBar, Y(0)),
    Style(element::kTabBar, Width(749)),
    Style(element::kTabBar, Height(29)),
    // A tab opens as soon as Left or Right reaches it.
    Style(element::kTabBar, ActivateFocusedChild(true)),
    Style(element::kTabBar, ChainHighlight(true)),
    Style(element::kTabButton, Width(93)),
    Style(element::kTabButton, Height(29)),
    Style(element::kTabButton, FontSize(theme::kTabFont)),
    Style(element::kTabButton, TextAlignX(Alignment::Center)),
    Style(element::kTabButton, TextColor(theme::kQuietText)),
    Style(element::kTabButton, TextColor(Focused, theme::kScreenGround)),
    Style(element::kTabButton, TextColor(Hover, theme::kText)),
    Style(element::kTabButton, TextColor(HoverFocused, theme::kScreenGround)),
    Style(element::kTabButton, BackgroundColor(0)),
    Style(element::kTabButton, BackgroundColor(Focused, theme::kAccent)),
    Style(element::kTabButton, BackgroundColor(Hover, theme::kHoverGround)),
    Style(element::kTabButton, BackgroundColor(HoverFocused, theme::kAccent)),
    Style(element::kTabButton, HighlightedTextColor(theme::kAccent)),
    Style(element::kTabButton, Focusable(true)),
    Style(element::kPageArea, X(0)),
    Style(element::kPageArea, Y(30)),
    Style(element::kPageArea, Width(837)),
    Style(element::kPageArea, Height(466)),
    Style(element::kPageArea, ClipChildren(true)),
    // Left and Right pass on to the frame, which hands them to the tabs; the focus scope is kept, so that the
    // frame knows which setting has the focus.
    Style(element::kPageArea, Navigation(NavigationMode::Row)),
    Style(kHelpIcon, X(11)),
    Style(kHelpIcon, Y(518)),
    Style(kHelpIcon, Width(26)),
    Style(kHelpIcon, Height(26)),
    Style(kHelpIcon, ImageId(picture::kHelpIcon)),
    Style(element::kHelpLine, X(50)),
    Style(element::kHelpLine, Y(506)),
    Style(element::kHelpLine, Width(777)),
    Style(element::kHelpLine, Height(96)),
    Style(element::kHelpLine, FontSize(13)),
    Style(element::kHelpLine, TextAlignX(Alignment::Start)),
    Style(element::kHelpLine, TextAlignY(Alignment::Start)),
    Style(element::kHelpLine, TextColor(theme::kQuietText)),

    Style(element::kMonitorPanel, X(844)),
    Style(element::kMonitorPanel, Y(80)),
    Style(element::kMonitorPanel, Width(180)),
    Style(element::kMonitorPanel, Height(608)),
    Style(element::kMonitorPanel, BackgroundColor(theme::kPanel)),
    // One reading a second.
    Style(element::kMonitorPanel, TimerPeriod(10)),
    Style(element::kMonitorRows, X(1)),
    Style(element::kMonitorRows, Y(4)),
    Style(element::kMonitorRows, Width(178)),
    Style(element::kMonitorRows, Height(604)),
    Style(element::kMonitorRows, LayoutSpacingY(4)),
    Style(kMonitorTitleRow, Width(162)),
    Style(kMonitorTitleRow, Height(24)),
    Style(kMonitorTitleRow, MarginX(4)),
    Style(kMonitorIcon, Width(18)),
    Style(kMonitorIcon, Height(18)),
    Style(kMonitorIcon, ImageId(picture::kMonitorIcon)),
    Style(kMonitorTitle, Width(141)),
    Style(kMonitorTitle, Height(20)),
    // Clear of the icon before it.
    Style(kMonitorTitle, MarginX(6)),
    Style(kMonitorTitle, FontSize(16)),
    Style(kMonitorTitle, TextColor(theme::kAccent)),
    Style(kMonitorTitle, TextAlignX(Alignment::Start)),

    Style(kBottomBar, X(0)),
    Style(kBottomBar, Y(704)),
    Style(kBottomBar, Width(1024)),
    Style(kBottomBar, Height(29)),
    Style(kBottomBar, BackgroundColor(theme::kPanel)),
    Style(kBottomBar, Placement(placement::kCycle)),
    Style(kBottomSeparator, Width(3)),
    Style(kBottomSeparator, Height(29)),
    Style(kBottomSeparator, ImageId(picture::kFrameDivider)),
    Style(kVersion, X(0)),
    Style(kVersion, Y(738)),
    Style(kVersion, Width(1024)),
    Style(kVersion, Height(26)),
    Style(kVersion, FontSize(14)),
    Style(kVersion, TextColor(theme::kQuietText)),
    Style(kVersion, TextAlignX(Alignment::Center)),
});

inline constexpr auto kSheet =
    JoinSheets(kFrameRecords, ToolButton(kLanguage, 120, 20), ToolButton(kMyFavorite, 140, 20),
               ToolButton(kFanControl, 140, 20), ToolButton(kSearch, 120, 20), ToolButton(kLighting, 150, 20),
               ToolButton(kLastModified, 150, 29), ToolButton(kSummaryMode, 150, 29),
               ToolButton(kHotKeys, 150, 29), ToolButton(kFaq, 150, 29));

inline constexpr StyleRecord kFaqSheet[] = {
    // Over its button in the bottom bar, clear of the hardware monitor.
    Style(element::kFaqCard, X(430)),
    Style(element::kFaqCard, Y(516)),
    Style(element::kFaqCard, Width(300)),
    Style(element::kFaqCard, Height(180)),
    Style(element::kFaqCard, BackgroundColor(theme::kPanel)),
    Style(kFaqPicture, X(110)),
    Style(kFaqPicture, Y(16)),
    Style(kFaqPicture, Width(80)),
    Style(kFaqPicture, Height(80)),
    Style(kFaqPicture, ImageId(picture::kFaqPicture)),
    Style(kFaqBody, X(0)),
    Style(kFaqBody, Y(104)),
    Style(kFaqBody, Width(300)),
    Style(kFaqBody, Height(70)),
    Style(kFaqText, X(16)),
    Style(kFaqText, Y(0)),
    Style(kFaqText, Width(268)),
    Style(kFaqText, Height(60)),
    Style(kFaqText, FontSize(theme::kSmallFont)),
    Style(kFaqText, TextColor(theme::kText)),
};

}  // namespace foyer::frame
