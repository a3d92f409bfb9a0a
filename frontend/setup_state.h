// One run of the graphical setup: made as the run starts and gone when it ends, so that the next run starts
// clean. It owns the fixed windows and knows where the user is; a page's own state is in its page's object.
// There is one thread, but driver callbacks and nested modal loops come back in while the run waits in them.
// In names, `Kz` is the summary page, `Fp` the front page (the front window) and `Oc` the board's
// overclocking settings (frontend/README.md).
#pragma once

#include <memory>
#include <utility>

#include "frontend/nodes/gui_node.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/summary_page.h"
#include "frontend/tools/favorites_page.h"
#include "frontend/tools/search_page.h"
#include "platform/base/panic.h"

namespace foyer {

// The first announcement of setup in this boot was made.
inline bool gSetupEnterSignalled = false;

class SetupRun {
 public:
  // Becomes the run under way until it ends. A run made while another is under way, as tests do, stands for
  // it until it ends.
  SetupRun() : outer_(std::exchange(current_, this)) {}
  SetupRun(const SetupRun&) = delete;
  SetupRun& operator=(const SetupRun&) = delete;
  ~SetupRun() { current_ = outer_; }

  // Null between runs: the engine and the POST flow also call in then.
  static SetupRun* Active() { return current_; }

  // The page set initialised the engine in this run, so the run's end releases it again.
  bool gEngineStarted = false;

  // ---- Where the user is.

  // The page or popup to go back to when a dialog ends, and the element that had the focus there.
  GuiNode* gCurrentPageRoot = nullptr;
  const GuiNodeDescriptor* gCurrentFocus = nullptr;
  // The page node of the Advanced frame's page that is shown, and the one before it.
  GuiNode* gCurrentTab = nullptr;
  GuiNode* gPreviousTab = nullptr;

  // A value change is refreshing its rows.
  bool gInValueRefresh = false;
  // Questions with a refresh interval are read again once a second, but not while a picker is open.
  bool gTimedRefreshEnabled = true;

  // ---- The fixed windows, built once in each run and kept until it ends.

  std::unique_ptr<GuiNode> gAdvancedFrameRoot;
  std::unique_ptr<GuiNode> gConfirmPopupRoot;
  std::unique_ptr<GuiNode> gOptionPopupRoot;
  std::unique_ptr<GuiNode> gPasswordDialogRoot;
  std::unique_ptr<GuiNode> gProgressBoxRoot;
  std::unique_ptr<GuiNode> gSaveReviewRoot;
  std::unique_ptr<GuiNode> gFrontPageRoot;
  std::unique_ptr<GuiNode> gBootPriorityBarRoot;
  std::unique_ptr<GuiNode> gFrontPanelRoot;
  // The summary page, on a board that has one.
  std::unique_ptr<GuiNode> gKzPageRoot;
  // An opaque black page, shown while the engine starts and before the boot menu.
  std::unique_ptr<GuiNode> gBlankPage;

  // ---- The popups, each built anew when it opens.

  std::unique_ptr<GuiNode> gTextInputRoot;
  // The log of the last changes, opened from the save review.
  std::unique_ptr<GuiNode> gLastModifiedRoot;
  std::unique_ptr<GuiNode> gLanguagePopupRoot;
  std::unique_ptr<GuiNode> gLedPopupRoot;
  // The boot menu, at every F8.
  std::unique_ptr<GuiNode> gBootMenuPopupRoot;
  std::unique_ptr<GuiNode> gDateTimePopupRoot;
  // The drive popup of the screen capture, at every F12.
  std::unique_ptr<GuiNode> gCapturePopupRoot;

  // ---- The pages' own state.

  AdvancedFrameState advanced_frame;
  FanPageState fan_page;
  FavoritesPageState favorites_page;
  SearchPageState search_page;
  SummaryPageState summary_page;

 private:
  static inline SetupRun* current_ = nullptr;
  SetupRun* outer_;
};

// The run under way; there must be one.
inline SetupRun& CurrentRun() {
  SetupRun* run = SetupRun::Active();
  Require(run != nullptr, "Foyer: setup's screens were used with no run of setup under way");
  return *run;
}

// ---- What the exits ask of the screens that keep something of their own; each is defined beside its page.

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

}  // namespace foyer
