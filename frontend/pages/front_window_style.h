// How the front window looks: a band with the page's title over the dark ground, large tiles on the front
// page, and lists of wide rows on the boot-priority bar and the BBS menu panel.
#pragma once

#include <array>

#include "frontend/dialogs/popup_look.h"
#include "frontend/pages/boot_priority_bar.h"
#include "frontend/pages/front_window.h"
#include "pictures/front_window.h"
#include "toolkit/fonts.h"
#include "toolkit/theme.h"

namespace foyer::front_window {

using namespace style;
using enum Look;

inline constexpr int kBandHeight = 150;
inline constexpr int kTileWidth = 156;
inline constexpr int kTileSpacing = 16;
inline constexpr int kEntryWidth = 530;
inline constexpr int kEntryHeight = 50;
inline constexpr int kEntryIcon = 32;
inline constexpr int kBackSize = 48;

// The whole screen, and the band at its top. An element's records stand together, or only the first group
// counts.
constexpr auto Ground(ElementId page, ElementId band) {
  return JoinSheets(Place(page, 0, 0, kDesignWidth, kDesignHeight),
                    std::array{Style(page, BackgroundColor(theme::kScreenGround))},
                    Place(band, 0, 0, kDesignWidth, kBandHeight),
                    std::array{Style(band, BackgroundColor(theme::kPanel))});
}

constexpr auto Title(ElementId id, int x, int y, int font_size) {
  return JoinSheets(Place(id, x, y, 600, font_size + 16),
                    std::array{Style(id, FontSize(font_size)), Style(id, Font(kHeadingFontGuid)),
                               Style(id, TextColor(theme::kText)), Style(id, TextAlignX(Alignment::Start)),
                               Style(id, TextAlignY(Alignment::Center))});
}

// A round arrow that leads back, lit while it has the focus or the pointer.
constexpr auto BackButton(ElementId id) {
  return JoinSheets(
      Place(id, 40, 80, kBackSize, kBackSize),
      std::array{Style(id, ImageId(picture::kPageBack)), Style(id, ImageId(Focused, picture::kPageBackLit)),
                 Style(id, ImageId(Hover, picture::kPageBackLit)),
                 Style(id, ImageId(HoverFocused, picture::kPageBackLit)), Style(id, Focusable(true))});
}

// A wide row of a list: quiet until the focus or the pointer comes, with an icon of its own when it has one.
constexpr auto Row(ElementId id, int width, int height, int font_size) {
  return JoinSheets(
      Place(id, 25, 0, width, height),
      std::array{Style(id, FontSize(font_size)), Style(id, Font(kTextFontGuid)),
                 Style(id, TextAlignX(Alignment::Start)), Style(id, TextX(16)),
                 Style(id, TextColor(theme::kText)), Style(id, TextColor(Focused, theme::kAccent)),
                 Style(id, BackgroundColor(theme::kPanel)),
                 Style(id, BackgroundColor(Focused, theme::kRowFocusGround)),
                 Style(id, BackgroundColor(Hover, theme::kValueGround)),
                 Style(id, BackgroundColor(HoverFocused, theme::kRowFocusGround))});
}

constexpr auto Entry(ElementId id, uint16_t icon, uint16_t lit_icon) {
  return JoinSheets(
      Row(id, kEntryWidth, kEntryHeight, theme::kWidgetFont),
      std::array{Style(id, IconId(icon)), Style(id, IconId(Focused, lit_icon)),
                 Style(id, IconId(HoverFocused, lit_icon)), Style(id, IconPosition(IconPlacement::Left)),
                 Style(id, IconSize(kEntryIcon))});
}

// A tile: its card above its name, in the accent while it has the focus.
constexpr auto Tile(ElementId id, uint16_t card, uint16_t lit_card, uint16_t hover_card) {
  return JoinSheets(
      Place(id, 0, 24, kTileWidth, 196),
      std::array{Style(id, IconId(card)), Style(id, IconId(Focused, lit_card)),
                 Style(id, IconId(Hover, hover_card)), Style(id, IconId(HoverFocused, lit_card)),
                 Style(id, IconPosition(IconPlacement::Above)), Style(id, IconSize(kTileWidth)),
                 Style(id, ValueWidth(kTileWidth)), Style(id, FontSize(18)), Style(id, Font(kTextFontGuid)),
                 Style(id, TextAlignX(Alignment::Center)), Style(id, TextColor(theme::kQuietText)),
                 Style(id, TextColor(Focused, theme::kAccent)), Style(id, TextColor(Hover, theme::kText))});
}

inline constexpr auto kFrontPageSheet = JoinSheets(
    Ground(FrontElement::Page, FrontElement::Background), Title(FrontElement::Title, 90, 50, 50),
    Place(FrontElement::Tiles, 90, 200, 844, 260),
    std::array{Style(FrontElement::Tiles, LayoutOrientation(1)), Style(FrontElement::Tiles, LayoutStart(0)),
               Style(FrontElement::Tiles, LayoutSpacing(kTileSpacing))},
    Tile(FrontElement::SetupTile, picture::kSetupTile, picture::kSetupTileLit, picture::kSetupTileHover),
    Tile(FrontElement::ExitTile, picture::kExitTile, picture::kExitTileLit, picture::kExitTileHover),
    Tile(FrontElement::ShellTile, picture::kShellTile, picture::kShellTileLit, picture::kShellTileHover),
    Tile(FrontElement::BootBarTile, picture::kBootPriorityTile, picture::kBootPriorityTileLit,
         picture::kBootPriorityTileHover),
    Tile(FrontElement::BbsMenuTile, picture::kBootMenuTile, picture::kBootMenuTileLit,
         picture::kBootMenuTileHover),
    Place(FrontElement::Notice, 90, 705, 844, 24),
    std::array{Style(FrontElement::Notice, FontSize(14)), Style(FrontElement::Notice, Font(kTextFontGuid)),
               Style(FrontElement::Notice, TextColor(theme::kQuietText)),
               Style(FrontElement::Notice, TextAlignX(Alignment::Start))});

inline constexpr auto kBarSheet =
    JoinSheets(Ground(BootBarElement::Bar, BootBarElement::Background), BackButton(BootBarElement::Back),
               Title(BootBarElement::Title, 100, 72, 40), Place(BootBarElement::Side, 0, 170, 320, 530),
               std::array{Style(BootBarElement::Side, BackgroundColor(theme::kPanel))},
               Row(BootBarElement::SideItem, 320, 40, theme::kWidgetFont),
               Place(BootBarElement::Options, 340, 170, 580, 530),
               std::array{Style(BootBarElement::Options, LayoutOrientation(0)),
                          Style(BootBarElement::Options, LayoutStart(0)),
                          Style(BootBarElement::Options, LayoutSpacing(10))},
               Entry(BootBarElement::DiskEntry, picture::kDiskEntry, picture::kDiskEntryLit),
               Entry(BootBarElement::UsbEntry, picture::kUsbEntry, picture::kUsbEntryLit),
               Entry(BootBarElement::OpticalEntry, picture::kOpticalEntry, picture::kOpticalEntryLit),
               Entry(BootBarElement::FloppyEntry, picture::kFloppyEntry, picture::kFloppyEntryLit));

inline constexpr auto kPanelSheet =
    JoinSheets(Ground(BbsMenuElement::Panel, BbsMenuElement::Background), BackButton(BbsMenuElement::Back),
               Title(BbsMenuElement::Title, 100, 72, 40), Place(BbsMenuElement::Items, 340, 170, 580, 530),
               std::array{Style(BbsMenuElement::Items, LayoutSpacingY(10))},
               Row(BbsMenuElement::Item, kEntryWidth, kEntryHeight, theme::kWidgetFont));

}  // namespace foyer::front_window
