// Rows of engine controls, their value details, and the texts that every element shows.
#pragma once

#include <optional>
#include <string>

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"
#include "toolkit/widgets/values/value_details.h"

namespace foyer {

// The elements of engine item rows in the style sheets: the row of a control, and its prompt and value by
// the type of the control and the page that shows it.
enum class RowElement : uint32_t {
  ItemRow,  // A control's prompt and value.
  RowTitle,
  LinkRow,
  CheckboxValue,
  SubtitleRow,
  TextRow,
  TextValue,
  CheckboxTitle,
  OneOfValue,
  OneOfTitle,
  PasswordValue,
  SubtitleControlPrompt,
  DateValue,
  TimeValue,
  NestedHeaderRow,
  EditValue,
  ReadOutPrompt,  // A prompt beside 1 to 4 read-outs, and beside a voltage: a run of five.
  OneOfReadOutPrompt = ReadOutPrompt + 5,  // The same for a one-of's prompt.
  CompactSubtitlePrompt = OneOfReadOutPrompt + 5,
  CompactTextPrompt,
  CompactTextValue,
  StatementRow,  // Of a subtitle or a text.
  ClockRow,      // Of a date or a time.
  LinkItemRow,   // Of a link, with its arrow.
};
void ElementBlock(RowElement);

// The form of the main page set's top page.
inline constexpr uint16_t kMainPageFormId = 10003;

// Gives a value node the widget, value type, details and style class of its control. A control that no widget
// shows leaves the node as it was.
void MapControlToWidget(GuiNode& node, const ControlRecord& control);
// Appends the group of a control's title and value under `parent`, and returns the group. Every control gets
// one, so that a page's groups pair off with its controls; the group of a control that no widget shows
// (a check, a rule, an ordered list, a reset button) makes no widget and has no children.
GuiNode& BuildEngineItemRow(GuiNode& parent, ControlRecord& control);
void BuildOptionVector(GuiNodeDescriptor& descriptor);

// While one lives, BuildOptionVector gives a one-of whose options no condition decides the list that it made
// before, rather than making it anew for each read of the row's texts and value: such a list is the form's
// alone. A call into a driver, which may change its forms, makes it anew, and so does the next build; lists
// are never kept inside a driver's callback, nor for the pickers that delete boot or driver options.
class OptionReadScope {
 public:
  OptionReadScope();
  ~OptionReadScope();
  OptionReadScope(const OptionReadScope&) = delete;
  OptionReadScope& operator=(const OptionReadScope&) = delete;
};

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
