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
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/theme.h"

namespace foyer::tools {

// The elements that only the sheets know.
inline constexpr uint32_t kFavoritesBackdrop = 38913, kTreePanel = 38914, kFavoritesPanel = 38915,
                          kTreeMapTitle = 38916, kFavoritesTitle = 38917, kPageListArea = 38918,
                          kFavoritesArea = 38923, kTreeButtons = 38926, kFavoritesRule = 38927,
                          kExpandAllText = 38931, kFavoritesButtons = 38937, kFavoritesHelpIcon = 38944,
                          kFavoritesLogo = 38945, kFavoritesPageTitle = 38946;
inline constexpr uint32_t kSearchBackdrop = 13, kSearchPanel = 14, kSearchTitle = 16, kSearchNote = 20,
                          kSearchSeparator = 21;
// The role of a page's row list in the Advanced frame.
inline constexpr uint32_t kRowListRole = 28700;

using namespace style;
using enum Look;

inline constexpr gfx::Color kBackdrop = 0xE0000000;  // over the page that the search came from
inline constexpr gfx::Color kWell = 0xFF1E1F20;      // behind a list inside a panel

// A push button: a quiet box that takes the accent with the focus.
constexpr std::array<StyleRecord, 15> Button(uint32_t id, int x, int y, int width, int height) {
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
constexpr std::array<StyleRecord, 9> PictureButton(uint32_t id, int x, uint16_t normal, uint16_t lit,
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
constexpr std::array<StyleRecord, 13> TreeLine(uint32_t id) {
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
    Style(element::kFavoritesRoot, X(0)),
    Style(element::kFavoritesRoot, Y(0)),
    Style(element::kFavoritesRoot, Width(1024)),
    Style(element::kFavoritesRoot, Height(768)),
    Style(element::kFavoritesRoot, BackgroundColor(theme::kScreenGround)),
    Style(element::kFavoritesRoot, Navigation(NavigationMode::Wrap)),

    Style(kFavoritesBackdrop, X(0)),
    Style(kFavoritesBackdrop, Y(0)),
    Style(kFavoritesBackdrop, Width(1024)),
    Style(kFavoritesBackdrop, Height(70)),
    Style(kFavoritesBackdrop, BackgroundColor(theme::kPanel)),
    // The header of the Advanced frame, whose tool this is.
    Style(kFavoritesLogo, X(22)),
    Style(kFavoritesLogo, Y(7)),
    Style(kFavoritesLogo, Width(89)),
    Style(kFavoritesLogo, Height(35)),
    Style(kFavoritesLogo, ImageId(picture::kFrameLogo)),
    Style(kFavoritesPageTitle, X(126)),
    Style(kFavoritesPageTitle, Y(19)),
    Style(kFavoritesPageTitle, Width(360)),
    Style(kFavoritesPageTitle, Height(19)),
    Style(kFavoritesPageTitle, ImageId(picture::kFrameTitle)),
    Style(kTreePanel, X(8)),
    Style(kTreePanel, Y(76)),
    Style(kTreePanel, Width(606)),
    Style(kTreePanel, Height(588)),
    Style(kTreePanel, BackgroundColor(theme::kPanel)),
    Style(kFavoritesPanel, X(618)),
    Style(kFavoritesPanel, Y(76)),
    Style(kFavoritesPanel, Width(398)),
    Style(kFavoritesPanel, Height(588)),
    Style(kFavoritesPanel, BackgroundColor(theme::kPanel)),

    Style(kTreeMapTitle, X(14)),
    Style(kTreeMapTitle, Y(80)),
    Style(kTreeMapTitle, Width(590)),
    Style(kTreeMapTitle, Height(24)),
    Style(kTreeMapTitle, FontSize(theme::kBody)),
    Style(kTreeMapTitle, TextColor(theme::kAccent)),
    Style(kTreeMapTitle, TextAlignX(Alignment::Start)),
    Style(kFavoritesTitle, X(624)),
    Style(kFavoritesTitle, Y(80)),
    Style(kFavoritesTitle, Width(382)),
    Style(kFavoritesTitle, Height(24)),
    Style(kFavoritesTitle, FontSize(theme::kBody)),
    Style(kFavoritesTitle, TextColor(theme::kAccent)),
    Style(kFavoritesTitle, TextAlignX(Alignment::Start)),

    Style(kPageListArea, X(15)),
    Style(kPageListArea, Y(108)),
    Style(kPageListArea, Width(124)),
    Style(kPageListArea, Height(550)),
    Style(kPageListArea, Navigation(NavigationMode::PassEverything)),
    Style(element::kFavoritePageList, X(0)),
    Style(element::kFavoritePageList, Y(0)),
    Style(element::kFavoritePageList, Width(124)),
    Style(element::kFavoritePageList, Height(550)),
    Style(element::kFavoritePageList, LayoutSpacing(2)),
    Style(element::kFavoritePageEntry, Width(124)),
    Style(element::kFavoritePageEntry, Height(30)),
    Style(element::kFavoritePageEntry, FontSize(theme::kSmallFont)),
    Style(element::kFavoritePageEntry, TextX(10)),
    Style(element::kFavoritePageEntry, TextAlignX(Alignment::Start)),
    Style(element::kFavoritePageEntry, TextColor(theme::kQuietText)),
    Style(element::kFavoritePageEntry, TextColor(Focused, theme::kScreenGround)),
    Style(element::kFavoritePageEntry, TextColor(Hover, theme::kText)),
    Style(element::kFavoritePageEntry, TextColor(HoverFocused, theme::kScreenGround)),
    Style(element::kFavoritePageEntry, BackgroundColor(theme::kRowGround)),
    Style(element::kFavoritePageEntry, BackgroundColor(Focused, theme::kAccent)),
    Style(element::kFavoritePageEntry, BackgroundColor(Hover, theme::kHoverGround)),
    Style(element::kFavoritePageEntry, BackgroundColor(HoverFocused, theme::kAccent)),
    Style(element::kFavoritePageEntry, ReportHover(true)),
    Style(element::kFavoritePageEntry, Focusable(true)),

    Style(element::kTreeMapArea, X(143)),
    Style(element::kTreeMapArea, Y(108)),
    Style(element::kTreeMapArea, Width(465)),
    Style(element::kTreeMapArea, Height(516)),
    Style(element::kTreeMapArea, BackgroundColor(kWell)),
    Style(element::kTreeMapArea, ClipChildren(true)),
    Style(element::kTreeMapArea, Navigation(NavigationMode::PassEverything)),
    Style(element::kTreePage, X(4)),
    Style(element::kTreePage, Y(4)),
    Style(element::kTreePage, Width(457)),
    Style(element::kTreePage, Height(508)),

    Style(kTreeButtons, X(143)),
    Style(kTreeButtons, Y(628)),
    Style(kTreeButtons, Width(465)),
    Style(kTreeButtons, Height(31)),
    Style(kTreeButtons, Navigation(NavigationMode::PassEverything)),
    Style(kExpandAllText, X(94)),
    Style(kExpandAllText, Y(3)),
    Style(kExpandAllText, Width(200)),
    Style(kExpandAllText, Height(24)),
    Style(kExpandAllText, FontSize(12)),
    Style(kExpandAllText, TextColor(theme::kQuietText)),
    Style(kExpandAllText, TextAlignX(Alignment::Start)),

    Style(kFavoritesArea, X(624)),
    Style(kFavoritesArea, Y(108)),
    Style(kFavoritesArea, Width(386)),
    Style(kFavoritesArea, Height(357)),
    Style(kFavoritesArea, BackgroundColor(kWell)),
    Style(kFavoritesArea, ClipChildren(true)),
    Style(kFavoritesArea, Navigation(NavigationMode::PassEverything)),
    Style(element::kFavoritesList, X(4)),
    Style(element::kFavoritesList, Y(4)),
    Style(element::kFavoritesList, Width(378)),
    Style(element::kFavoritesList, Height(349)),
    Style(element::kFavoritesList, LayoutSpacing(2)),
    Style(element::kFavoriteItem, Width(378)),
    Style(element::kFavoriteItem, Height(28)),
    Style(element::kFavoriteItem, FontSize(theme::kSmallFont)),
    Style(element::kFavoriteItem, TextX(10)),
    Style(element::kFavoriteItem, TextAlignX(Alignment::Start)),
    Style(element::kFavoriteItem, TextColor(theme::kText)),
    Style(element::kFavoriteItem, TextColor(Focused, theme::kAccent)),
    Style(element::kFavoriteItem, TextColor(HoverFocused, theme::kAccent)),
    Style(element::kFavoriteItem, BackgroundColor(theme::kRowGround)),
    Style(element::kFavoriteItem, BackgroundColor(Focused, theme::kFocusGround)),
    Style(element::kFavoriteItem, BackgroundColor(Hover, theme::kHoverGround)),
    Style(element::kFavoriteItem, BackgroundColor(HoverFocused, theme::kFocusGround)),
    Style(element::kFavoriteItem, RemoveIconId(picture::kFavoriteRemove)),
    Style(element::kFavoriteItem, RemoveHotIconId(picture::kFavoriteRemoveLit)),
    Style(element::kFavoriteItem, ReportHover(true)),
    Style(element::kFavoriteItem, Focusable(true)),

    Style(kFavoritesRule, X(624)),
    Style(kFavoritesRule, Y(480)),
    Style(kFavoritesRule, Width(386)),
    Style(kFavoritesRule, Height(1)),
    Style(kFavoritesRule, BackgroundColor(theme::kSectionText)),
    Style(kFavoritesHelpIcon, X(623)),
    Style(kFavoritesHelpIcon, Y(515)),
    Style(kFavoritesHelpIcon, Width(26)),
    Style(kFavoritesHelpIcon, Height(26)),
    Style(kFavoritesHelpIcon, ImageId(picture::kHelpIcon)),
    Style(element::kFavoritesHelp, X(657)),
    Style(element::kFavoritesHelp, Y(516)),
    Style(element::kFavoritesHelp, Width(349)),
    Style(element::kFavoritesHelp, Height(100)),
    Style(element::kFavoritesHelp, FontSize(14)),
    Style(element::kFavoritesHelp, TextColor(theme::kQuietText)),
    Style(element::kFavoritesHelp, TextAlignX(Alignment::Start)),
    Style(element::kFavoritesHelp, TextAlignY(Alignment::Start)),

    Style(kFavoritesButtons, X(623)),
    Style(kFavoritesButtons, Y(626)),
    Style(kFavoritesButtons, Width(388)),
    Style(kFavoritesButtons, Height(34)),
    Style(kFavoritesButtons, Navigation(NavigationMode::PassEverything)),
});

inline constexpr auto kExpandAllLook = PictureButton(element::kExpandAllButton, 62, picture::kExpandAll,
                                                     picture::kExpandAllLit, picture::kExpandAllFocused);
inline constexpr auto kCollapseAllLook =
    PictureButton(element::kExpandAllButton, 62, picture::kCollapseAll, picture::kCollapseAllLit,
                  picture::kCollapseAllFocused);

inline constexpr auto kFavoritesSheet =
    JoinSheets(kFavoritesRecords, TreeLine(element::kTreeItem), TreeLine(element::kTreeLinkItem),
               PictureButton(element::kTreePageUp, 0, picture::kTreePageUp, picture::kTreePageUpLit,
                             picture::kTreePageUpLit),
               PictureButton(element::kTreePageDown, 31, picture::kTreePageDown, picture::kTreePageDownLit,
                             picture::kTreePageDownLit),
               kExpandAllLook, Button(element::kRecoverDefaultButton, 0, 2, 124, 30),
               Button(element::kDeleteAllButton, 132, 2, 124, 30),
               Button(element::kFavoritesExitButton, 264, 2, 124, 30));

inline constexpr auto kSearchRecords = std::to_array<StyleRecord>({
    Style(element::kSearchRoot, X(0)),
    Style(element::kSearchRoot, Y(0)),
    Style(element::kSearchRoot, Width(1024)),
    Style(element::kSearchRoot, Height(768)),
    Style(element::kSearchRoot, Navigation(NavigationMode::Wrap)),
    Style(kSearchBackdrop, X(0)),
    Style(kSearchBackdrop, Y(0)),
    Style(kSearchBackdrop, Width(1024)),
    Style(kSearchBackdrop, Height(768)),
    Style(kSearchBackdrop, BackgroundColor(kBackdrop)),
    Style(kSearchPanel, X(0)),
    Style(kSearchPanel, Y(80)),
    Style(kSearchPanel, Width(1024)),
    Style(kSearchPanel, Height(600)),
    Style(kSearchPanel, BackgroundColor(theme::kPanel)),

    Style(element::kSearchQueryArea, X(0)),
    Style(element::kSearchQueryArea, Y(80)),
    Style(element::kSearchQueryArea, Width(1024)),
    Style(element::kSearchQueryArea, Height(140)),
    Style(element::kSearchQueryArea, Navigation(NavigationMode::PassEverything)),
    Style(kSearchTitle, X(110)),
    Style(kSearchTitle, Y(6)),
    Style(kSearchTitle, Width(340)),
    Style(kSearchTitle, Height(22)),
    Style(kSearchTitle, FontSize(theme::kSmallFont)),
    Style(kSearchTitle, TextColor(theme::kAccent)),
    Style(kSearchTitle, TextAlignX(Alignment::Start)),
    Style(kSearchNote, X(430)),
    Style(kSearchNote, Y(36)),
    Style(kSearchNote, Width(515)),
    Style(kSearchNote, Height(22)),
    Style(kSearchNote, FontSize(theme::kSmallFont)),
    Style(kSearchNote, TextColor(theme::kQuietText)),
    Style(kSearchNote, TextAlignX(Alignment::Start)),
    Style(element::kSearchQuery, X(110)),
    Style(element::kSearchQuery, Y(32)),
    Style(element::kSearchQuery, Width(300)),
    Style(element::kSearchQuery, Height(30)),
    Style(element::kSearchQuery, FontSize(theme::kRowFont)),
    Style(element::kSearchQuery, MarginX(8)),
    Style(element::kSearchQuery, MarginY(3)),
    Style(element::kSearchQuery, TextColor(theme::kText)),
    Style(element::kSearchQuery, TextColor(Focused, theme::kText)),
    Style(element::kSearchQuery, BackgroundColor(theme::kValueGround)),
    Style(element::kSearchQuery, BackgroundColor(Hover, theme::kValueHoverGround)),
    Style(element::kSearchQuery, FillColor(theme::kValueGround)),
    Style(element::kSearchQuery, FrameColor(Focused, theme::kAccent)),
    Style(element::kSearchQuery, DrawFrame(true)),
    Style(element::kSearchQuery, Focusable(true)),
    Style(kSearchSeparator, X(95)),
    Style(kSearchSeparator, Y(120)),
    Style(kSearchSeparator, Width(850)),
    Style(kSearchSeparator, Height(10)),
    Style(kSearchSeparator, FillColor(theme::kSectionText)),

    Style(element::kSearchResultsArea, X(0)),
    Style(element::kSearchResultsArea, Y(220)),
    Style(element::kSearchResultsArea, Width(1024)),
    Style(element::kSearchResultsArea, Height(456)),
    Style(element::kSearchResultsArea, Navigation(NavigationMode::PassEverything)),
    Style(element::kSearchResults, X(95)),
    Style(element::kSearchResults, Y(0)),
    Style(element::kSearchResults, Width(850)),
    Style(element::kSearchResults, Height(456)),
    Style(element::kSearchResults, LayoutInsetX(10)),
    Style(element::kSearchResults, LayoutSpacing(2)),
    Style(element::kSearchResults, ClipChildren(true)),
});

inline constexpr auto kSearchSheet = JoinSheets(kSearchRecords, Button(element::kSearchOk, 250, 75, 70, 30),
                                                Button(element::kSearchExit, 330, 75, 70, 30));

}  // namespace foyer::tools
