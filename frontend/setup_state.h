// The state of one run of the graphical setup that several of its screens share. There is one thread; these
// stand in for locks. The engine's own flags (gInSetup, gResetPending, ...) are in engine/state.h, the screen
// size and scale in toolkit/app/gui_scale.h, gDialogOpen and gOptionChosen in
// toolkit/widgets/options/option_choice.h and gLiveRefreshAllowed and gLanguageChanged in
// toolkit/app/application.h. In names, `Kz` is the summary page, `Fp` the front page (the front window) and
// `Oc` the board's overclocking settings (frontend/README.md).
#pragma once

#include <memory>

#include "frontend/nodes/gui_node.h"

namespace foyer {

// ---- The run.

// The first announcement of setup in this boot was made.
inline bool gSetupEnterSignalled = false;
// The page set initialised the engine in this run, so the run's end releases it again.
inline bool gEngineStarted = false;

// ---- Where the user is.

// The page or popup to go back to when a dialog ends, and the element that had the focus there.
inline GuiNode* gCurrentPageRoot = nullptr;
inline const GuiNodeDescriptor* gCurrentFocus = nullptr;
// The page node of the Advanced frame's page that is shown, and the one before it.
inline GuiNode* gCurrentTab = nullptr;
inline GuiNode* gPreviousTab = nullptr;

// A value change is refreshing its rows.
inline bool gInValueRefresh = false;
// Questions with a refresh interval are read again once a second, but not while a picker is open.
inline bool gTimedRefreshEnabled = true;

// ---- The fixed windows, built once in each run and kept.

inline std::unique_ptr<GuiNode> gAdvancedFrameRoot;
inline std::unique_ptr<GuiNode> gConfirmPopupRoot;
inline std::unique_ptr<GuiNode> gOptionPopupRoot;
inline std::unique_ptr<GuiNode> gProgressBoxRoot;
inline std::unique_ptr<GuiNode> gSaveReviewRoot;
inline std::unique_ptr<GuiNode> gPasswordDialogRoot;
inline std::unique_ptr<GuiNode> gFrontPageRoot;
inline std::unique_ptr<GuiNode> gBootPriorityBarRoot;
inline std::unique_ptr<GuiNode> gFrontPanelRoot;
// The summary page, on a board that has one.
inline std::unique_ptr<GuiNode> gKzPageRoot;

// ---- What the exits ask of screens that come with later features. Until then they say so in the log.

// Stores the order of the front window's panels, as FPLayoutOrder.
void SaveFpLayoutOrder();
// Stores the favourites, as MyFav.
void SaveFavourites();
// The summary page: applies its mode through the board's tuning-mode setter, stores its dragged boot order,
// and loads its lists and mode lines again.
void ApplyKzTuningMode();
void StoreKzBootOrder();
void ReloadKzPage();
// Keeps the overclocking settings that the loaded defaults are to be compared with.
void RememberOcSettings();
// The BIOS update tool.
void StartUpdateTool();

}  // namespace foyer
