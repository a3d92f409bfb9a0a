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

using namespace style;
using enum Look;

// The header's and the bottom bar's buttons: quiet until the focus or the pointer comes.
constexpr std::array<StyleRecord, 14> ToolButton(ElementId id, int width, int height) {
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
  ElementId band, header, logo, title, clock_area, clock, divider, bar, buttons;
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
constexpr auto BottomBarRecords(ElementId bar, ElementId separator) {
  return JoinSheets(
      Place(bar, 0, 704, kDesignWidth, 29),
      std::array{Style(bar, BackgroundColor(theme::kPanel)), Style(bar, Placement(placement::kCycle)),
                 Style(separator, Width(3)), Style(separator, Height(29)),
                 Style(separator, ImageId(picture::kFrameDivider))});
}

// The inside of a FAQ card: its picture over a body that holds the text.
constexpr std::array<StyleRecord, 15> FaqContentRecords(ElementId picture, ElementId body, ElementId text) {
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
    Style(FrameElement::Root, X(0)),
    Style(FrameElement::Root, Y(0)),
    Style(FrameElement::Root, Width(1024)),
    Style(FrameElement::Root, Height(768)),
    Style(FrameElement::Root, BackgroundColor(theme::kScreenGround)),
    Style(FrameElement::Root, Navigation(NavigationMode::Wrap)),

    Style(FrameElement::ContentArea, X(0)),
    Style(FrameElement::ContentArea, Y(81)),
    Style(FrameElement::ContentArea, Width(837)),
    Style(FrameElement::ContentArea, Height(607)),
    Style(FrameElement::ContentArea, Navigation(NavigationMode::Wrap)),
    Style(FrameElement::TabBar, X(44)),
    Style(FrameElement::TabBar, Y(0)),
    Style(FrameElement::TabBar, Width(749)),
    Style(FrameElement::TabBar, Height(29)),
    // A tab opens as soon as Left or Right reaches it.
    Style(FrameElement::TabBar, ActivateFocusedChild(true)),
    Style(FrameElement::TabBar, ChainHighlight(true)),
    Style(FrameElement::TabButton, Width(93)),
    Style(FrameElement::TabButton, Height(29)),
    Style(FrameElement::TabButton, FontSize(theme::kTabFont)),
    Style(FrameElement::TabButton, TextAlignX(Alignment::Center)),
    Style(FrameElement::TabButton, TextColor(theme::kQuietText)),
    Style(FrameElement::TabButton, TextColor(Focused, theme::kScreenGround)),
    Style(FrameElement::TabButton, TextColor(Hover, theme::kText)),
    Style(FrameElement::TabButton, TextColor(HoverFocused, theme::kScreenGround)),
    Style(FrameElement::TabButton, BackgroundColor(0)),
    Style(FrameElement::TabButton, BackgroundColor(Focused, theme::kAccent)),
    Style(FrameElement::TabButton, BackgroundColor(Hover, theme::kHoverGround)),
    Style(FrameElement::TabButton, BackgroundColor(HoverFocused, theme::kAccent)),
    Style(FrameElement::TabButton, HighlightedTextColor(theme::kAccent)),
    Style(FrameElement::TabButton, Focusable(true)),
    Style(FrameElement::PageArea, X(0)),
    Style(FrameElement::PageArea, Y(30)),
    Style(FrameElement::PageArea, Width(837)),
    Style(FrameElement::PageArea, Height(466)),
    Style(FrameElement::PageArea, ClipChildren(true)),
    // Left and Right pass on to the frame, which hands them to the tabs; the focus scope is kept, so that the
    // frame knows which setting has the focus.
    Style(FrameElement::PageArea, Navigation(NavigationMode::Row)),
    Style(FrameElement::HelpIcon, X(11)),
    Style(FrameElement::HelpIcon, Y(518)),
    Style(FrameElement::HelpIcon, Width(26)),
    Style(FrameElement::HelpIcon, Height(26)),
    Style(FrameElement::HelpIcon, ImageId(picture::kHelpIcon)),
    Style(FrameElement::HelpLine, X(50)),
    Style(FrameElement::HelpLine, Y(506)),
    Style(FrameElement::HelpLine, Width(777)),
    Style(FrameElement::HelpLine, Height(96)),
    Style(FrameElement::HelpLine, FontSize(13)),
    Style(FrameElement::HelpLine, TextAlignX(Alignment::Start)),
    Style(FrameElement::HelpLine, TextAlignY(Alignment::Start)),
    Style(FrameElement::HelpLine, TextColor(theme::kQuietText)),

    Style(FrameElement::MonitorPanel, X(844)),
    Style(FrameElement::MonitorPanel, Y(80)),
    Style(FrameElement::MonitorPanel, Width(180)),
    Style(FrameElement::MonitorPanel, Height(608)),
    Style(FrameElement::MonitorPanel, BackgroundColor(theme::kPanel)),
    // One reading a second.
    Style(FrameElement::MonitorPanel, TimerPeriod(10)),
    Style(FrameElement::MonitorRows, X(1)),
    Style(FrameElement::MonitorRows, Y(4)),
    Style(FrameElement::MonitorRows, Width(178)),
    Style(FrameElement::MonitorRows, Height(604)),
    Style(FrameElement::MonitorRows, LayoutSpacingY(4)),
    Style(FrameElement::MonitorTitleRow, Width(162)),
    Style(FrameElement::MonitorTitleRow, Height(24)),
    Style(FrameElement::MonitorTitleRow, MarginX(4)),
    Style(FrameElement::MonitorIcon, Width(18)),
    Style(FrameElement::MonitorIcon, Height(18)),
    Style(FrameElement::MonitorIcon, ImageId(picture::kMonitorIcon)),
    Style(FrameElement::MonitorTitle, Width(141)),
    Style(FrameElement::MonitorTitle, Height(20)),
    // Clear of the icon before it.
    Style(FrameElement::MonitorTitle, MarginX(6)),
    Style(FrameElement::MonitorTitle, FontSize(16)),
    Style(FrameElement::MonitorTitle, TextColor(theme::kAccent)),
    Style(FrameElement::MonitorTitle, TextAlignX(Alignment::Start)),

    Style(FrameElement::Version, X(0)),
    Style(FrameElement::Version, Y(738)),
    Style(FrameElement::Version, Width(1024)),
    Style(FrameElement::Version, Height(26)),
    Style(FrameElement::Version, FontSize(14)),
    Style(FrameElement::Version, TextColor(theme::kQuietText)),
    Style(FrameElement::Version, TextAlignX(Alignment::Center)),
});

inline constexpr auto kSheet =
    JoinSheets(kFrameRecords,
               HeaderRecords({FrameElement::Background, FrameElement::Header, FrameElement::Logo,
                              FrameElement::Title, FrameElement::ClockArea, FrameElement::Clock,
                              FrameElement::Divider, FrameElement::HeaderBar, FrameElement::HeaderButtons}),
               BottomBarRecords(FrameElement::BottomBar, FrameElement::BottomSeparator),
               ToolButton(FrameElement::Language, 120, 20), ToolButton(FrameElement::MyFavorite, 140, 20),
               ToolButton(FrameElement::FanControl, 140, 20), ToolButton(FrameElement::Search, 120, 20),
               ToolButton(FrameElement::Lighting, 150, 20), ToolButton(FrameElement::LastModified, 150, 29),
               ToolButton(FrameElement::SummaryMode, 150, 29), ToolButton(FrameElement::HotKeys, 150, 29),
               ToolButton(FrameElement::Faq, 150, 29));

// Over its button in the bottom bar, clear of the hardware monitor.
inline constexpr auto kFaqCardRecords = std::to_array<StyleRecord>({
    Style(FrameElement::FaqCard, X(430)),
    Style(FrameElement::FaqCard, Y(516)),
    Style(FrameElement::FaqCard, Width(300)),
    Style(FrameElement::FaqCard, Height(180)),
    Style(FrameElement::FaqCard, BackgroundColor(theme::kPanel)),
});
inline constexpr auto kFaqSheet =
    JoinSheets(kFaqCardRecords,
               FaqContentRecords(FrameElement::FaqPicture, FrameElement::FaqBody, FrameElement::FaqText));

}  // namespace foyer::frame
