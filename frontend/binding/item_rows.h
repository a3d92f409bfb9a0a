// Rows of engine controls, their value details, and the texts that every element shows.
#pragma once

#include <optional>
#include <string>

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"
#include "toolkit/widgets/values/value_details.h"

namespace foyer {

// The element ids of engine item rows in the style sheets.
namespace element {
inline constexpr uint32_t kRowGroup = 65536;
inline constexpr uint32_t kRowTitle = 65537;
inline constexpr uint32_t kLinkRow = 65538;
inline constexpr uint32_t kCheckboxValue = 65540;
inline constexpr uint32_t kSubtitleRow = 65541;
inline constexpr uint32_t kTextRow = 65542;
inline constexpr uint32_t kTextValue = 65543;
inline constexpr uint32_t kCheckboxTitle = 65545;
inline constexpr uint32_t kOneOfValue = 65546;
inline constexpr uint32_t kOneOfTitle = 65547;
inline constexpr uint32_t kPasswordValue = 65548;
inline constexpr uint32_t kDateValue = 65551;
inline constexpr uint32_t kTimeValue = 65552;
inline constexpr uint32_t kEditValue = 65554;
}  // namespace element

void MapControlToWidget(GuiNode& node, const ControlRecord& control);
// Appends the group of a control's title and value under `parent`, and returns the group.
GuiNode& BuildEngineItemRow(GuiNode& parent, ControlRecord& control);
void BuildOptionVector(GuiNodeDescriptor& descriptor);
// The value details of the node's widget; none when its element has none.
std::optional<ValueDetails> BuildNodeValueData(GuiNode& node);
// What the element shows. Empty when there is nothing to show.
BoundValue GetItemDisplayText(GuiNodeDescriptor& descriptor);
// The titles of the page's ancestors and the page, joined by "\".
std::u16string BuildPageTitlePath(PageNumber page);
PageRecord* FindSetupPageById(uint16_t form_id);
PageRecord* FindRefTargetPage(const ControlRecord& reference);

}  // namespace foyer
