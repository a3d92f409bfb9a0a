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
// Builds the rows of a template control's replicas under `rows`.
void ReplicateTemplateControl(GuiNode& rows, ControlRecord& control);
// Brings the replicated rows of a page that is about to be shown up to date, and sets gRowsRebuilt when it
// rebuilt them.
void RebuildReplicatedRows(GuiNode& page_node, PageRecord& page);
void RaiseEditedRowLevels(GuiNode& node);

}  // namespace foyer
