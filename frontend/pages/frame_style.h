// How the Advanced frame looks: a header with the clock and the tools, the tabs, the page with its help line,
// the hardware monitor on the right and the bottom bar.
#pragma once

#include <algorithm>
#include <array>

#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "pictures/frame.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/theme.h"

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

// The height of the header band, which the frame and the summary page share.
inline constexpr int kHeaderHeight = 75;

// The elements of the header, which the frame and the summary page share.
struct HeaderIds {
  uint32_t band, header, logo, title, clock_area, clock, divider, bar, buttons;
};

// The header: a band under the logo and the title, the clock, a divider and the bar of tool buttons. The band
// comes before the header, and the logo and the title lie on it.
constexpr auto HeaderRecords(const HeaderIds& ids) {
  return JoinSheets(
      Place(ids.band, 0, 0, kDesignWidth, kHeaderHeight),
      std::array{Style(ids.band, BackgroundColor(theme::kPanel))},
      Place(ids.header, 0, 0, kDesignWidth, kHeaderHeight),
      std::array{Style(ids.header, Navigation(NavigationMode::PassEverything))},
      Place(ids.logo, 22, 7, 89, 35), std::array{Style(ids.logo, ImageId(picture::kFrameLogo))},
      Place(ids.title, 126, 19, 360, 19), std::array{Style(ids.title, ImageId(picture::kFrameTitle))},
      Place(ids.clock_area, 18, 41, 170, 30), Place(ids.clock, 0, 0, 170, 30),
      std::array{Style(ids.clock, FontSize(theme::kSmallFont)), Style(ids.clock, TextColor(theme::kText)),
                 Style(ids.clock, TextColor(Focused, theme::kAccent))},
      Place(ids.divider, 198, 45, 3, 24), std::array{Style(ids.divider, ImageId(picture::kFrameDivider))},
      Place(ids.bar, 202, 41, 822, 30), std::array{Style(ids.bar, BackgroundColor(theme::kHeaderBar))},
      Place(ids.buttons, 208, 46, 816, 20), std::array{Style(ids.buttons, LayoutSpacing(8))});
}

// The bottom bar along the screen, its buttons parted by dividers.
constexpr auto BottomBarRecords(uint32_t bar, uint32_t separator) {
  return JoinSheets(
      Place(bar, 0, 704, kDesignWidth, 29),
      std::array{Style(bar, BackgroundColor(theme::kPanel)), Style(bar, Placement(placement::kCycle)),
                 Style(separator, Width(3)), Style(separator, Height(29)),
                 Style(separator, ImageId(picture::kFrameDivider))});
}

// The inside of a FAQ card: its picture over a body that holds the text.
constexpr std::array<StyleRecord, 15> FaqContentRecords(uint32_t picture, uint32_t body, uint32_t text) {
  return {Style(picture, X(110)),
          Style(picture, Y(16)),
          Style(picture, Width(80)),
          Style(picture, Height(80)),
          Style(picture, ImageId(picture::kFaqPicture)),
          Style(body, X(0)),
          Style(body, Y(104)),
          Style(body, Width(300)),
          Style(body, Height(70)),
          Style(text, X(16)),
          Style(text, Y(0)),
          Style(text, Width(268)),
          Style(text, Height(60)),
          Style(text, FontSize(theme::kSmallFont)),
          Style(text, TextColor(theme::kText))};
}

inline constexpr auto kFrameRecords = std::to_array<StyleRecord>({
    Style(element::kFrameRoot, X(0)),
    Style(element::kFrameRoot, Y(0)),
    Style(element::kFrameRoot, Width(1024)),
    Style(element::kFrameRoot, Height(768)),
    Style(element::kFrameRoot, BackgroundColor(theme::kScreenGround)),
    Style(element::kFrameRoot, Navigation(NavigationMode::Wrap)),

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

    Style(kVersion, X(0)),
    Style(kVersion, Y(738)),
    Style(kVersion, Width(1024)),
    Style(kVersion, Height(26)),
    Style(kVersion, FontSize(14)),
    Style(kVersion, TextColor(theme::kQuietText)),
    Style(kVersion, TextAlignX(Alignment::Center)),
});

inline constexpr auto kSheet = JoinSheets(
    kFrameRecords,
    HeaderRecords(
        {kBackground, kHeader, kLogo, kTitle, kClockArea, kClock, kDivider, kHeaderBar, kHeaderButtons}),
    BottomBarRecords(kBottomBar, kBottomSeparator), ToolButton(kLanguage, 120, 20),
    ToolButton(kMyFavorite, 140, 20), ToolButton(kFanControl, 140, 20), ToolButton(kSearch, 120, 20),
    ToolButton(kLighting, 150, 20), ToolButton(kLastModified, 150, 29), ToolButton(kSummaryMode, 150, 29),
    ToolButton(kHotKeys, 150, 29), ToolButton(kFaq, 150, 29));

// Over its button in the bottom bar, clear of the hardware monitor.
inline constexpr auto kFaqCardRecords = std::to_array<StyleRecord>({
    Style(element::kFaqCard, X(430)),
    Style(element::kFaqCard, Y(516)),
    Style(element::kFaqCard, Width(300)),
    Style(element::kFaqCard, Height(180)),
    Style(element::kFaqCard, BackgroundColor(theme::kPanel)),
});
inline constexpr auto kFaqSheet =
    JoinSheets(kFaqCardRecords, FaqContentRecords(kFaqPicture, kFaqBody, kFaqText));

}  // namespace foyer::frame
