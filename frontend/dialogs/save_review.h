// The save review, which lists what was changed since setup was first entered and commits it, the change log
// that each review adds to, and the viewer of the log that the last commit stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/nodes/gui_node.h"
#include "frontend/vendor_variables.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The elements of the save review and of the log viewer: a column of the title, the question, a rule and the
// list, and their buttons at the foot.
enum class SaveReviewElement : uint32_t {
  Root,
  Backdrop,
  Panel,
  Content,
  Title,
  Separator,
  Message,
  List,
  FirstButton,
  SecondButton,
};
void ElementBlock(SaveReviewElement);

// The change log.
inline constexpr VariableName kBiosEventLogVariable{u"BiosEventLog", kVendorVariableGuid};

// Builds gSaveReviewRoot afresh. Its list asks for its lines when it is shown.
void BuildSaveReviewPopup();
// The list callback of the review: on kListFill, lists the changes and adds them to the change log.
void ReviewListCallback(GuiNodeDescriptor& list, int32_t selection);
// The lines of the changed settings, and an entry of them in the change log when there are any.
std::vector<std::u16string> BuildChangeList();
// The review's Ok: stores what the user changed, then the change log unless the save was refused, and leaves
// setup with a reset.
void CommitSaveAndExit();

// Builds gLastModifiedRoot afresh.
void BuildLastModifiedViewer();
void LastModifiedListCallback(GuiNodeDescriptor& list, int32_t selection);

// The entries of this boot's reviews, not yet stored: each a time header and its lines, every string with its
// NUL.
inline std::u16string gChangeLog;

}  // namespace foyer
