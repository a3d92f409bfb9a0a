// What fills the Advanced frame: a row for each control of an engine page, the hardware-monitor panel, and
// the board's default favourites.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"

namespace foyer {

// The pages that are built with the frame, besides the start page; the others are built when first opened.
inline constexpr uint16_t kPrebuiltForms[] = {10009, 10010, 10003, 10013, 10015, 10017, 10018};

// The row list of a page node, or null.
GuiNode* FindRowList(GuiNode& page_node);
// Gives the help line to the rows that do not follow it yet, such as the replicas of a template control.
void FollowRowsWithHelp(GuiNode& rows);

// Appends one item row of an engine control, with its prompt and value, as a page of `page` shows it, and
// returns the row.
GuiNode& AddControlRow(GuiNode& rows, ControlRecord& control, const PageRecord& page);
// The same for a replica of a template control, on the page that the control names.
GuiNode& AddReplicaRow(GuiNode& rows, ControlRecord& control);

// A prompt that shares its row with `readouts` read-out values becomes narrower.
void ShrinkPromptForReadOut(GuiNode& prompt, uint8_t readouts);

void BuildMonitorPanelRows();

// A favourite: a control by its keys and its form.
struct SetupItemRef {
  uint16_t key = 0;
  uint16_t second_key = 0;
  uint16_t form_id = 0;

  bool operator==(const SetupItemRef&) const = default;
};
inline constexpr size_t kMaxFavorites = 100;
inline std::vector<SetupItemRef> gFavorites;

// Fills the favourites from the board's list, once a driver's life and only while "MyFav" does not exist;
// `restore` seeds into the current list whatever the state.
void SeedDefaultFavorites(bool restore = false);

}  // namespace foyer
