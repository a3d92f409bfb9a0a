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

// The node of that role, which a popup's own table always has.
GuiNode& ToolPopupNode(GuiNode& root, uint32_t role);

// The element ids of a popup that offers one list: a column half the screen wide in the middle of the band,
// with a title, a rule and the list, and Cancel under it on the right.
struct ListPopupIds {
  uint32_t root, backdrop, panel, column, title, separator, list, cancel;
};

constexpr auto ListPopupSheet(const ListPopupIds& id) {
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
  return JoinSheets(Place(id.root, 0, 0, kDesignWidth, kDesignHeight),  //
                    popup::Backdrop(id.backdrop),                       //
                    popup::Panel(id.panel, kBandTop, kBandHeight),      //
                    Place(id.column, kColumnLeft, kColumnTop, kColumnWidth, kColumnHeight),
                    std::array{Style(id.column, style::LayoutSpacingY(kColumnSpacing)),
                               Style(id.column, style::Placement(placement::kPassKeys))},
                    popup::Text(id.title, 0, 0, kColumnWidth, kTitleHeight, theme::kTitleFont),  //
                    Place(id.separator, 0, 0, kColumnWidth, kRuleHeight),
                    std::array{Style(id.separator, style::TextColor(theme::kSeparator))},  //
                    popup::List(id.list, kColumnWidth, kListHeight),                       //
                    popup::Button(id.cancel, kCancelX, kCancelY));
}

}  // namespace foyer
