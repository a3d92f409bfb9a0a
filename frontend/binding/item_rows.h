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

// The form of the main page set's top page.
inline constexpr uint16_t kMainPageFormId = 10003;

// Where the rows of the option popup's list stand in its tree.
inline constexpr uint32_t kOptionPopupListRole = 21;

// Gives a value node the widget, value type, details and style class of its control. A control that no widget
// shows leaves the node as it was.
void MapControlToWidget(GuiNode& node, const ControlRecord& control);
// Appends the group of a control's title and value under `parent`, and returns the group. Every control gets
// one, so that a page's groups pair off with its controls; the group of a control that no widget shows
// (a check, a rule, an ordered list, a reset button) makes no widget and has no children.
GuiNode& BuildEngineItemRow(GuiNode& parent, ControlRecord& control);
void BuildOptionVector(GuiNodeDescriptor& descriptor);
// The value details of the node's widget; none when its element has none.
std::optional<ValueDetails> BuildNodeValueData(GuiNode& node);
// What the element shows. Empty when there is nothing to show.
BoundValue GetItemDisplayText(GuiNodeDescriptor& descriptor);
// The titles of the page's ancestors and the page, joined by "\". With the short path, only the top page and
// the last `gTitlePathLevelLimit` pages down to this one are named.
std::u16string BuildPageTitlePath(PageNumber page);
inline bool gShortTitlePath = false;
inline int gTitlePathLevelLimit = 0;

// The date and time that the date popup edits, field by field.
inline efi::Time gEditedDate{};
PageRecord* FindSetupPageById(uint16_t form_id);
PageRecord* FindRefTargetPage(const ControlRecord& reference);

// A date or time question's value, from where its storage flags keep it: the real-time clock, the wake-up
// time or its variable. None when that cannot be read.
std::optional<efi::Time> ReadDateTimeQuestion(const ControlRecord& control);
// Sets the date fields (a DATE) or the time fields (a TIME) of `fields` in the same place.
Status WriteDateTimeQuestion(const ControlRecord& control, const efi::Time& fields);

}  // namespace foyer
