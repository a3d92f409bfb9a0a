// How the My Favorite and search pages look: panels on the dark ground, the tree map beside the favourites,
// and the query above the rows that it found.
#pragma once

#include <array>

#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/frame_style.h"
#include "frontend/tools/favorites_page.h"
#include "frontend/tools/search_page.h"
#include "pictures/frame.h"
#include "pictures/tools.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/theme.h"

namespace foyer::tools {

using namespace style;
using enum Look;

inline constexpr gfx::Color kBackdrop = 0xE0000000;  // over the page that the search came from
inline constexpr gfx::Color kWell = 0xFF1E1F20;      // behind a list inside a panel

// A push button: a quiet box that takes the accent with the focus.
constexpr std::array<StyleRecord, 15> Button(ElementId id, int x, int y, int width, int height) {
  return {Style(id, X(x)),
          Style(id, Y(y)),
          Style(id, Width(width)),
          Style(id, Height(height)),
          Style(id, FontSize(theme::kSmallFont)),
          Style(id, TextAlignX(Alignment::Center)),
          Style(id, TextColor(theme::kText)),
          Style(id, TextColor(Focused, theme::kScreenGround)),
          Style(id, TextColor(HoverFocused, theme::kScreenGround)),
          Style(id, BackgroundColor(theme::kValueGround)),
          Style(id, BackgroundColor(Hover, theme::kValueHoverGround)),
          Style(id, BackgroundColor(Focused, theme::kAccent)),
          Style(id, BackgroundColor(HoverFocused, theme::kAccent)),
          Style(id, ReportHover(true)),
          Style(id, Focusable(true))};
}

// A small button that is only its picture, lit under the pointer and with the focus.
constexpr std::array<StyleRecord, 9> PictureButton(ElementId id, int x, uint16_t normal, uint16_t lit,
                                                   uint16_t focused) {
  return {Style(id, X(x)),
          Style(id, Y(3)),
          Style(id, Width(24)),
          Style(id, Height(24)),
          Style(id, ImageId(normal)),
          Style(id, ImageId(Hover, lit)),
          Style(id, ImageId(Focused, focused)),
          Style(id, ImageId(HoverFocused, focused)),
          Style(id, Focusable(true))};
}

// A line of the tree map, and an entry of the favourites: white, with a lit band under the focus.
constexpr std::array<StyleRecord, 13> TreeLine(ElementId id) {
  return {Style(id, Width(455)),
          Style(id, Height(CTreeNodeContainer::kLineHeight)),
          Style(id, AutoHeight(true)),
          Style(id, FontSize(theme::kSmallFont)),
          Style(id, TextColor(theme::kText)),
          Style(id, TextAlignX(Alignment::Start)),
          Style(id, TextX(20)),
          Style(id, CollapsedIconId(picture::kTreeCollapsed)),
          Style(id, ExpandedIconId(picture::kTreeExpanded)),
          Style(id, TreeActionIconId(picture::kTreeAdd)),
          Style(id, TreeActionHotIconId(picture::kTreeAddLit)),
          Style(id, ReportHover(true)),
          Style(id, Focusable(true))};
}

inline constexpr auto kFavoritesRecords = std::to_array<StyleRecord>({
    Style(FavoritesElement::Root, X(0)),
    Style(FavoritesElement::Root, Y(0)),
    Style(FavoritesElement::Root, Width(kDesignWidth)),
    Style(FavoritesElement::Root, Height(kDesignHeight)),
    Style(FavoritesElement::Root, BackgroundColor(theme::kScreenGround)),
    Style(FavoritesElement::Root, Navigation(NavigationMode::Wrap)),

    Style(FavoritesElement::Backdrop, X(0)),
    Style(FavoritesElement::Backdrop, Y(0)),
    Style(FavoritesElement::Backdrop, Width(kDesignWidth)),
    Style(FavoritesElement::Backdrop, Height(70)),
    Style(FavoritesElement::Backdrop, BackgroundColor(theme::kPanel)),
    // The header of the Advanced frame, whose tool this is.
    Style(FavoritesElement::Logo, X(22)),
    Style(FavoritesElement::Logo, Y(7)),
    Style(FavoritesElement::Logo, Width(89)),
    Style(FavoritesElement::Logo, Height(35)),
    Style(FavoritesElement::Logo, ImageId(picture::kFrameLogo)),
    Style(FavoritesElement::PageTitle, X(126)),
    Style(FavoritesElement::PageTitle, Y(19)),
    Style(FavoritesElement::PageTitle, Width(360)),
    Style(FavoritesElement::PageTitle, Height(19)),
    Style(FavoritesElement::PageTitle, ImageId(picture::kFrameTitle)),
    Style(FavoritesElement::TreePanel, X(8)),
    Style(FavoritesElement::TreePanel, Y(76)),
    Style(FavoritesElement::TreePanel, Width(606)),
    Style(FavoritesElement::TreePanel, Height(588)),
    Style(FavoritesElement::TreePanel, BackgroundColor(theme::kPanel)),
    Style(FavoritesElement::FavoritesPanel, X(618)),
    Style(FavoritesElement::FavoritesPanel, Y(76)),
    Style(FavoritesElement::FavoritesPanel, Width(398)),
    Style(FavoritesElement::FavoritesPanel, Height(588)),
    Style(FavoritesElement::FavoritesPanel, BackgroundColor(theme::kPanel)),

    Style(FavoritesElement::TreeMapTitle, X(14)),
    Style(FavoritesElement::TreeMapTitle, Y(80)),
    Style(FavoritesElement::TreeMapTitle, Width(590)),
    Style(FavoritesElement::TreeMapTitle, Height(24)),
    Style(FavoritesElement::TreeMapTitle, FontSize(theme::kBody)),
    Style(FavoritesElement::TreeMapTitle, TextColor(theme::kAccent)),
    Style(FavoritesElement::TreeMapTitle, TextAlignX(Alignment::Start)),
    Style(FavoritesElement::FavoritesTitle, X(624)),
    Style(FavoritesElement::FavoritesTitle, Y(80)),
    Style(FavoritesElement::FavoritesTitle, Width(382)),
    Style(FavoritesElement::FavoritesTitle, Height(24)),
    Style(FavoritesElement::FavoritesTitle, FontSize(theme::kBody)),
    Style(FavoritesElement::FavoritesTitle, TextColor(theme::kAccent)),
    Style(FavoritesElement::FavoritesTitle, TextAlignX(Alignment::Start)),

    Style(FavoritesElement::PageListArea, X(15)),
    Style(FavoritesElement::PageListArea, Y(108)),
    Style(FavoritesElement::PageListArea, Width(124)),
    Style(FavoritesElement::PageListArea, Height(550)),
    Style(FavoritesElement::PageListArea, Navigation(NavigationMode::PassEverything)),
    Style(FavoritesElement::PageList, X(0)),
    Style(FavoritesElement::PageList, Y(0)),
    Style(FavoritesElement::PageList, Width(124)),
    Style(FavoritesElement::PageList, Height(550)),
    Style(FavoritesElement::PageList, LayoutSpacing(2)),
    Style(FavoritesElement::PageEntry, Width(124)),
    Style(FavoritesElement::PageEntry, Height(30)),
    Style(FavoritesElement::PageEntry, FontSize(theme::kSmallFont)),
    Style(FavoritesElement::PageEntry, TextX(10)),
    Style(FavoritesElement::PageEntry, TextAlignX(Alignment::Start)),
    Style(FavoritesElement::PageEntry, TextColor(theme::kQuietText)),
    Style(FavoritesElement::PageEntry, TextColor(Focused, theme::kScreenGround)),
    Style(FavoritesElement::PageEntry, TextColor(Hover, theme::kText)),
    Style(FavoritesElement::PageEntry, TextColor(HoverFocused, theme::kScreenGround)),
    Style(FavoritesElement::PageEntry, BackgroundColor(theme::kRowGround)),
    Style(FavoritesElement::PageEntry, BackgroundColor(Focused, theme::kAccent)),
    Style(FavoritesElement::PageEntry, BackgroundColor(Hover, theme::kHoverGround)),
    Style(FavoritesElement::PageEntry, BackgroundColor(HoverFocused, theme::kAccent)),
    Style(FavoritesElement::PageEntry, ReportHover(true)),
    Style(FavoritesElement::PageEntry, Focusable(true)),

    Style(FavoritesElement::TreeMapArea, X(143)),
    Style(FavoritesElement::TreeMapArea, Y(108)),
    Style(FavoritesElement::TreeMapArea, Width(465)),
    Style(FavoritesElement::TreeMapArea, Height(516)),
    Style(FavoritesElement::TreeMapArea, BackgroundColor(kWell)),
    Style(FavoritesElement::TreeMapArea, ClipChildren(true)),
    Style(FavoritesElement::TreeMapArea, Navigation(NavigationMode::PassEverything)),
    Style(FavoritesElement::TreePage, X(4)),
    Style(FavoritesElement::TreePage, Y(4)),
    Style(FavoritesElement::TreePage, Width(457)),
    Style(FavoritesElement::TreePage, Height(508)),

    Style(FavoritesElement::TreeButtons, X(143)),
    Style(FavoritesElement::TreeButtons, Y(628)),
    Style(FavoritesElement::TreeButtons, Width(465)),
    Style(FavoritesElement::TreeButtons, Height(31)),
    Style(FavoritesElement::TreeButtons, Navigation(NavigationMode::PassEverything)),
    Style(FavoritesElement::ExpandAllText, X(94)),
    Style(FavoritesElement::ExpandAllText, Y(3)),
    Style(FavoritesElement::ExpandAllText, Width(200)),
    Style(FavoritesElement::ExpandAllText, Height(24)),
    Style(FavoritesElement::ExpandAllText, FontSize(12)),
    Style(FavoritesElement::ExpandAllText, TextColor(theme::kQuietText)),
    Style(FavoritesElement::ExpandAllText, TextAlignX(Alignment::Start)),

    Style(FavoritesElement::FavoritesArea, X(624)),
    Style(FavoritesElement::FavoritesArea, Y(108)),
    Style(FavoritesElement::FavoritesArea, Width(386)),
    Style(FavoritesElement::FavoritesArea, Height(357)),
    Style(FavoritesElement::FavoritesArea, BackgroundColor(kWell)),
    Style(FavoritesElement::FavoritesArea, ClipChildren(true)),
    Style(FavoritesElement::FavoritesArea, Navigation(NavigationMode::PassEverything)),
    Style(FavoritesElement::FavoritesList, X(4)),
    Style(FavoritesElement::FavoritesList, Y(4)),
    Style(FavoritesElement::FavoritesList, Width(378)),
    Style(FavoritesElement::FavoritesList, Height(349)),
    Style(FavoritesElement::FavoritesList, LayoutSpacing(2)),
    Style(FavoritesElement::FavoriteItem, Width(378)),
    Style(FavoritesElement::FavoriteItem, Height(28)),
    Style(FavoritesElement::FavoriteItem, FontSize(theme::kSmallFont)),
    Style(FavoritesElement::FavoriteItem, TextX(10)),
    Style(FavoritesElement::FavoriteItem, TextAlignX(Alignment::Start)),
    Style(FavoritesElement::FavoriteItem, TextColor(theme::kText)),
    Style(FavoritesElement::FavoriteItem, TextColor(Focused, theme::kAccent)),
    Style(FavoritesElement::FavoriteItem, TextColor(HoverFocused, theme::kAccent)),
    Style(FavoritesElement::FavoriteItem, BackgroundColor(theme::kRowGround)),
    Style(FavoritesElement::FavoriteItem, BackgroundColor(Focused, theme::kFocusGround)),
    Style(FavoritesElement::FavoriteItem, BackgroundColor(Hover, theme::kHoverGround)),
    Style(FavoritesElement::FavoriteItem, BackgroundColor(HoverFocused, theme::kFocusGround)),
    Style(FavoritesElement::FavoriteItem, RemoveIconId(picture::kFavoriteRemove)),
    Style(FavoritesElement::FavoriteItem, RemoveHotIconId(picture::kFavoriteRemoveLit)),
    Style(FavoritesElement::FavoriteItem, ReportHover(true)),
    Style(FavoritesElement::FavoriteItem, Focusable(true)),

    Style(FavoritesElement::FavoritesRule, X(624)),
    Style(FavoritesElement::FavoritesRule, Y(480)),
    Style(FavoritesElement::FavoritesRule, Width(386)),
    Style(FavoritesElement::FavoritesRule, Height(1)),
    Style(FavoritesElement::FavoritesRule, BackgroundColor(theme::kSectionText)),
    Style(FavoritesElement::HelpIcon, X(623)),
    Style(FavoritesElement::HelpIcon, Y(515)),
    Style(FavoritesElement::HelpIcon, Width(26)),
    Style(FavoritesElement::HelpIcon, Height(26)),
    Style(FavoritesElement::HelpIcon, ImageId(picture::kHelpIcon)),
    Style(FavoritesElement::Help, X(657)),
    Style(FavoritesElement::Help, Y(516)),
    Style(FavoritesElement::Help, Width(349)),
    Style(FavoritesElement::Help, Height(100)),
    Style(FavoritesElement::Help, FontSize(14)),
    Style(FavoritesElement::Help, TextColor(theme::kQuietText)),
    Style(FavoritesElement::Help, TextAlignX(Alignment::Start)),
    Style(FavoritesElement::Help, TextAlignY(Alignment::Start)),

    Style(FavoritesElement::Buttons, X(623)),
    Style(FavoritesElement::Buttons, Y(626)),
    Style(FavoritesElement::Buttons, Width(388)),
    Style(FavoritesElement::Buttons, Height(34)),
    Style(FavoritesElement::Buttons, Navigation(NavigationMode::PassEverything)),
});

inline constexpr auto kExpandAllLook =
    PictureButton(FavoritesElement::ExpandAllButton, 62, picture::kExpandAll, picture::kExpandAllLit,
                  picture::kExpandAllFocused);
inline constexpr auto kCollapseAllLook =
    PictureButton(FavoritesElement::ExpandAllButton, 62, picture::kCollapseAll, picture::kCollapseAllLit,
                  picture::kCollapseAllFocused);

inline constexpr auto kFavoritesSheet = JoinSheets(
    kFavoritesRecords, TreeLine(FavoritesElement::TreeItem), TreeLine(FavoritesElement::TreeLinkItem),
    PictureButton(FavoritesElement::PageUpButton, 0, picture::kTreePageUp, picture::kTreePageUpLit,
                  picture::kTreePageUpLit),
    PictureButton(FavoritesElement::PageDownButton, 31, picture::kTreePageDown, picture::kTreePageDownLit,
                  picture::kTreePageDownLit),
    kExpandAllLook, Button(FavoritesElement::RecoverDefaultButton, 0, 2, 124, 30),
    Button(FavoritesElement::DeleteAllButton, 132, 2, 124, 30),
    Button(FavoritesElement::ExitButton, 264, 2, 124, 30));

inline constexpr auto kSearchRecords = std::to_array<StyleRecord>({
    Style(SearchElement::Root, X(0)),
    Style(SearchElement::Root, Y(0)),
    Style(SearchElement::Root, Width(kDesignWidth)),
    Style(SearchElement::Root, Height(kDesignHeight)),
    Style(SearchElement::Root, Navigation(NavigationMode::Wrap)),
    Style(SearchElement::Backdrop, X(0)),
    Style(SearchElement::Backdrop, Y(0)),
    Style(SearchElement::Backdrop, Width(kDesignWidth)),
    Style(SearchElement::Backdrop, Height(kDesignHeight)),
    Style(SearchElement::Backdrop, BackgroundColor(kBackdrop)),
    Style(SearchElement::Panel, X(0)),
    Style(SearchElement::Panel, Y(80)),
    Style(SearchElement::Panel, Width(kDesignWidth)),
    Style(SearchElement::Panel, Height(600)),
    Style(SearchElement::Panel, BackgroundColor(theme::kPanel)),

    Style(SearchElement::QueryArea, X(0)),
    Style(SearchElement::QueryArea, Y(80)),
    Style(SearchElement::QueryArea, Width(kDesignWidth)),
    Style(SearchElement::QueryArea, Height(140)),
    Style(SearchElement::QueryArea, Navigation(NavigationMode::PassEverything)),
    Style(SearchElement::Title, X(110)),
    Style(SearchElement::Title, Y(6)),
    Style(SearchElement::Title, Width(340)),
    Style(SearchElement::Title, Height(22)),
    Style(SearchElement::Title, FontSize(theme::kSmallFont)),
    Style(SearchElement::Title, TextColor(theme::kAccent)),
    Style(SearchElement::Title, TextAlignX(Alignment::Start)),
    Style(SearchElement::Note, X(430)),
    Style(SearchElement::Note, Y(36)),
    Style(SearchElement::Note, Width(515)),
    Style(SearchElement::Note, Height(22)),
    Style(SearchElement::Note, FontSize(theme::kSmallFont)),
    Style(SearchElement::Note, TextColor(theme::kQuietText)),
    Style(SearchElement::Note, TextAlignX(Alignment::Start)),
    Style(SearchElement::Query, X(110)),
    Style(SearchElement::Query, Y(32)),
    Style(SearchElement::Query, Width(300)),
    Style(SearchElement::Query, Height(30)),
    Style(SearchElement::Query, FontSize(theme::kRowFont)),
    Style(SearchElement::Query, MarginX(8)),
    Style(SearchElement::Query, MarginY(3)),
    Style(SearchElement::Query, TextColor(theme::kText)),
    Style(SearchElement::Query, TextColor(Focused, theme::kText)),
    Style(SearchElement::Query, BackgroundColor(theme::kValueGround)),
    Style(SearchElement::Query, BackgroundColor(Hover, theme::kValueHoverGround)),
    Style(SearchElement::Query, FillColor(theme::kValueGround)),
    Style(SearchElement::Query, FrameColor(Focused, theme::kAccent)),
    Style(SearchElement::Query, DrawFrame(true)),
    Style(SearchElement::Query, Focusable(true)),
    Style(SearchElement::Separator, X(95)),
    Style(SearchElement::Separator, Y(120)),
    Style(SearchElement::Separator, Width(850)),
    Style(SearchElement::Separator, Height(10)),
    Style(SearchElement::Separator, FillColor(theme::kSectionText)),

    Style(SearchElement::ResultsArea, X(0)),
    Style(SearchElement::ResultsArea, Y(220)),
    Style(SearchElement::ResultsArea, Width(kDesignWidth)),
    Style(SearchElement::ResultsArea, Height(456)),
    Style(SearchElement::ResultsArea, Navigation(NavigationMode::PassEverything)),
    Style(SearchElement::Results, X(95)),
    Style(SearchElement::Results, Y(0)),
    Style(SearchElement::Results, Width(850)),
    Style(SearchElement::Results, Height(456)),
    Style(SearchElement::Results, LayoutInsetX(10)),
    Style(SearchElement::Results, LayoutSpacing(2)),
    Style(SearchElement::Results, ClipChildren(true)),
});

inline constexpr auto kSearchSheet = JoinSheets(kSearchRecords, Button(SearchElement::Ok, 250, 75, 70, 30),
                                                Button(SearchElement::Exit, 330, 75, 70, 30));

}  // namespace foyer::tools
