// What the tools' popups do alike: they are built afresh from a table at each opening, over what is shown.
#pragma once

#include <memory>
#include <span>

#include "frontend/dialogs/popup_look.h"
#include "frontend/nodes/style_sheet.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/theme.h"

namespace foyer {

// Takes the widgets of the previous popup off the screen and builds the new one for the screen at hand. A
// row's handler becomes its element's event handler as well, which the event handling calls for the
// element's own events.
void RebuildToolPopup(std::unique_ptr<GuiNode>& root, std::span<const GuiNodeTemplate> table,
                      StyleSheet sheet);

// The elements of a popup that offers one list: a column half the screen wide in the middle of the band,
// with a title, a rule and the list, and Cancel under it on the right.
enum class ListPopupElement : uint32_t { Root, Backdrop, Panel, Column, Title, Separator, List, Cancel };
void ElementBlock(ListPopupElement);
enum class ListPopupRole : uint32_t { Column, List };
void RoleBlock(ListPopupRole);

// What makes one such popup: how its root and its list hear keys, its title and its Cancel.
struct ListPopupParts {
  ElementKind root_kind = ElementKind::PopupRoot;
  RowHandler root_handler = nullptr;
  StringId title = 0;
  ElementKind list_kind = ElementKind::FilledList;
  RowHandler cancel = nullptr;
};
std::vector<GuiNodeTemplate> ListPopupTable(const ListPopupParts& parts);

// The node of that role, which a popup's own table always has.
GuiNode& ToolPopupNode(GuiNode& root, ListPopupRole role);

constexpr auto ListPopupSheet() {
  using enum ListPopupElement;
  constexpr int kBandTop = 229;
  constexpr int kBandHeight = 410;
  constexpr int kColumnLeft = 256;
  constexpr int kColumnTop = 239;
  constexpr int kColumnWidth = 512;
  constexpr int kColumnHeight = 340;
  constexpr int kColumnSpacing = 8;
  constexpr int kTitleHeight = 30;
  constexpr int kRuleHeight = 10;
  constexpr int kListHeight = 280;
  constexpr int kCancelX = 638;
  constexpr int kCancelY = 594;
  return JoinSheets(Place(Root, 0, 0, kDesignWidth, kDesignHeight),  //
                    popup::Backdrop(Backdrop),                       //
                    popup::Panel(Panel, kBandTop, kBandHeight),      //
                    Place(Column, kColumnLeft, kColumnTop, kColumnWidth, kColumnHeight),
                    std::array{Style(Column, style::LayoutSpacingY(kColumnSpacing)),
                               Style(Column, style::Placement(placement::kPassKeys))},
                    popup::Text(Title, 0, 0, kColumnWidth, kTitleHeight, theme::kTitleFont),  //
                    Place(Separator, 0, 0, kColumnWidth, kRuleHeight),
                    std::array{Style(Separator, style::TextColor(theme::kSeparator))},  //
                    popup::List(List, kColumnWidth, kListHeight),                       //
                    popup::Button(Cancel, kCancelX, kCancelY));
}
inline constexpr auto kListPopupSheet = ListPopupSheet();

}  // namespace foyer
