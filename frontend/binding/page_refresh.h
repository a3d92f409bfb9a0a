// Replicated rows, rebinding after a form set changed, and the refreshes of the page that is shown.
#pragma once

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"

namespace foyer {

void RefreshCurrentPage();
void RefreshPageRows(GuiNode& node);
// One tick of the timed refresh; true when a question changed.
bool RefreshTimedQuestions(GuiNode& tab);
void OpenPageNode(GuiNode& page_node, PageRecord& page);
void OpenPageByNumber(PageNumber page);
// The node itself when it is a sub-page, else its first sub-page that is visible or has no widget.
GuiNode* FindShownSubpage(GuiNode& node);
void RaiseOneOfRowLevels(GuiNode& node);
void RaiseEditedRowLevels(GuiNode& node);

}  // namespace foyer
