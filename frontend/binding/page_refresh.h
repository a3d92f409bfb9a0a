// Replicated rows, rebinding after a form set changed, and the refreshes of the page that is shown.
// RebindRefreshedPages is declared in the engine's upcalls.
#pragma once

#include "engine/model/records.h"
#include "frontend/binding/item_rows.h"
#include "frontend/nodes/gui_node.h"
#include "frontend/nodes/style_sheet.h"

namespace foyer {

// Re-reads the rows of the current page, or the texts of everything after a change of language, and shows
// them.
void RefreshCurrentPage();
void RefreshPageRows(GuiNode& node);
// The group's state and its children's, and with `with_values` also the titles' texts; raises the dirty
// levels of what changed.
void RefreshRowGroup(GuiNode& group, bool with_values);
// One tick of the timed refresh; true when a question changed.
bool RefreshTimedQuestions(GuiNode& tab);
// Starts the timed refresh of an engine element whose control has a refresh interval.
void ArmTimedRefresh(GuiNodeDescriptor& descriptor);
void OpenPageNode(GuiNode& page_node, PageRecord& page);
void OpenPageByNumber(PageNumber page);
// The node itself when it is a sub-page, else its first sub-page that is visible or has no widget.
GuiNode* FindShownSubpage(GuiNode& node);
void RaiseOneOfRowLevels(GuiNode& node);
void RaiseEditedRowLevels(GuiNode& node);

// Brings the replicated rows of a shown page to the present counts, and styles its rows anew with
// gPageRowsSheet; true when it changed the page.
bool RebuildReplicatedRows(GuiNode& page_node, PageRecord& page);
// The sheet of the rows of engine pages, and the builder of a replica's row, which the page set that builds
// them sets; without a builder the rows are those of BuildEngineItemRow.
inline StyleSheet gPageRowsSheet;
using RowBuilder = GuiNode& (*)(GuiNode& rows, ControlRecord& control);
inline RowBuilder gPageRowBuilder = nullptr;
// Replicates a template control: under `cursor` as new rows, or into the existing rows from `cursor` on.
enum class ReplicaMode : uint8_t { Rebind = 0, Append = 1 };
void ReplicateTemplateControl(GuiNode*& cursor, ControlRecord& control, ReplicaMode mode);

// Set by RebuildReplicatedRows when it changed the page.
inline bool gRowsRebuilt = false;
// Whether the last control of the page shown picks an option to delete.
inline bool gDeletePickerShown = false;

}  // namespace foyer
