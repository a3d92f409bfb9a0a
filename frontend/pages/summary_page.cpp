/*
 * Builds the summary page's tree, fills its texts and swaps the page with the Advanced frame.
 * FillKzPage does the whole preparation; PutOffKzPage sets a flag instead, and the first call of
 * FillPutOffKzPage then does the work. ShowKzMode reloads whatever may have changed before it
 * activates the page, while ShowAdvancedMode first stores the boot order and applies the tuning
 * mode, then activates the frame. The run's gKzPageRoot is the tree that Find searches, so
 * look-ups yield nothing until BuildKzPage has set it.
 */
#include "frontend/pages/summary_page.h"

#include <algorithm>
#include <utility>

#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/values/setup_variables.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/board_specific/board_info.h"
#include "frontend/board_specific/fan_curves.h"
#include "frontend/board_specific/tuning.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/front_window.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/summary_parts.h"
#include "frontend/pages/summary_style.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "platform/protocols/board_variables.h"
#include "post_boot/vendor_var_cache.h"
#include "strings/summary.h"

namespace foyer::kz {

GuiNode* Find(ElementId element_id) {
  return CurrentRun().gKzPageRoot ? FindNodeById(*CurrentRun().gKzPageRoot, element_id) : nullptr;
}

void RefreshPart(ElementId element_id) {
  GuiNode* node = Find(element_id);
  // Off screen nothing is redrawn; ShowKzMode brings the texts of the whole page up to date when
  // it is shown again.
  if (!node || gShownTree != CurrentRun().gKzPageRoot.get()) return;
  UpdateNodeDisplayTexts(*node);
  node->Dirty(DirtyLevel::Contents);
  RefreshNodeTree(*node);
}

void SetLabelledText(StringId id, StringId label, std::u16string_view rest) {
  for (const LanguageEntry& language : Languages()) {
    // A language without the label still gets `rest` on its own.
    const std::u16string start = HiiGetString(gOwnHiiHandle, label, language.code).value_or(u"");
    HiiSetStringForLanguage(gOwnHiiHandle, id, language.code, start + std::u16string(rest));
  }
}

}  // namespace foyer::kz

namespace foyer {
SummaryPageState& KzPage() { return CurrentRun().summary_page; }

namespace {

using enum WidgetType;
using namespace kz;

// In RAID mode the list of ports stays empty.
bool PortListHidden() {
  return setup_layout::kSataMode.In(FindCachedVariable(kSetupVariable)) == setup_layout::kSataRaid;
}

}  // namespace

// ---- Building.

void FillKzPage() {
  const auto set = [](StringId id, InfoIndex index, StringId label = 0) {
    BoardText text;
    GetBoardInfoText(index, text);
    // A text that the board does not give leaves the line's string as it is.
    if (!text) return;
    if (label)
      SetLabelledText(id, label, *text);
    else
      HiiSetStringPrintf(gOwnHiiHandle, id, u"%s", *text);
  };
  ShowLanguageName();
  set(str::kKzModelLine, InfoIndex::ModelAndVersion);
  set(str::kKzProcessorLine, InfoIndex::ProcessorName);
  set(str::kKzSpeedLine, InfoIndex::ProcessorSpeed, str::kKzSpeedLabel);
  set(str::kKzMemoryLine, InfoIndex::Memory, str::kKzMemoryLabel);

  constexpr StringId kDimmLines[] = {str::kKzDimmLine1, str::kKzDimmLine2, str::kKzDimmLine3,
                                     str::kKzDimmLine4};
  // The smaller count wins: a board with 8 slots fills the 4 lines, one with 2 leaves the last two
  // untouched.
  for (uint32_t slot = 0; slot < std::min<uint32_t>(gBoardInfo.dimm_slots, std::size(kDimmLines)); ++slot) {
    BoardText text;
    GetDimmSlotText(slot, text);
    if (text) HiiSetStringPrintf(gOwnHiiHandle, kDimmLines[slot], u"%s", *text);
  }
  constexpr StringId kPortLines[] = {str::kKzPortLine1, str::kKzPortLine2, str::kKzPortLine3,
                                     str::kKzPortLine4, str::kKzPortLine5, str::kKzPortLine6,
                                     str::kKzPortLine7};
  for (uint32_t port = 0; port < std::min<uint32_t>(gBoardInfo.storage_ports, std::size(kPortLines));
       ++port) {
    if (const char16_t* text = GetStoragePortRecord(port))
      HiiSetStringPrintf(gOwnHiiHandle, kPortLines[port], u"%s", std::u16string_view(text));
  }

  // State of an earlier fill goes before the new tree is built; gBootListLoaded, for one, would
  // claim items that the new tree does not have.
  ResetKzModeSelector();
  ResetKzReadings();
  ResetKzBootList();
  KzPage().gFrameFocus = nullptr;
  // The mode is first told from the settings, then loaded into the page.
  SyncTuningModeFromOc();
  LoadKzTuningMode();
  BuildKzPage();
  BuildKzFaqPopup();
  // This has to follow BuildKzPage: it looks up the FanRows node in the new tree and returns
  // without a word if there is none.
  BuildKzFanRows();
}

void BuildKzPage() {
  // The preview's pixels are computed first; the FanPreview style at the end is given their
  // address in the page state.
  PrepareKzChartStyles();
  std::vector<GuiNodeTemplate> rows = KzRows();
  if (gBoardItemFlag != 0)
    std::erase_if(rows, [](const GuiNodeTemplate& row) { return row.role == SummaryRole::Logo; });
  SetupRun& run = CurrentRun();
  DestroyNodeTree(run.gKzPageRoot);
  run.gKzPageRoot = BuildPageTree(rows, kKzSheet);
  if (!run.gKzPageRoot) return;
  // Find reads gKzPageRoot, so these look-ups must come after its assignment.
  if (GuiNode* choice = Find(SummaryElement::ProfileChoice)) FillProfileChoice(*choice);
  if (PortListHidden()) {
    if (GuiNode* ports = FindNodeByRole(*run.gKzPageRoot, SummaryRole::PortList)) ports->children.clear();
  }
  if (GuiNode* preview = Find(SummaryElement::FanPreview))
    preview->style.push_back(style::FanCurve(&KzPreviewPixels()));
}

// ---- Showing.

void PutOffKzPage() {
  // A setting changed by hand makes the mode Customized, told from the settings as setup starts; a key typed
  // ahead may change one before the page is filled.
  SyncTuningModeFromOc();
  KzPage().fill_put_off = true;
}

bool FillPutOffKzPage() {
  // The flag is cleared before the filling starts, so the work is done once and a further call
  // returns false.
  if (!std::exchange(KzPage().fill_put_off, false)) return false;
  FillKzPage();
  return true;
}

void ShowKzMode() {
  FillPutOffKzPage();
  SetupRun& run = CurrentRun();
  if (!run.gKzPageRoot) return;
  GuiNode& page = *run.gKzPageRoot;
  // The focus is remembered only when coming from the frame. If the page is already shown, the one
  // remembered earlier is kept.
  if (run.gAdvancedFrameRoot && gShownTree == run.gAdvancedFrameRoot.get())
    KzPage().gFrameFocus = run.gCurrentFocus;
  LoadKzBootPriority();
  RefreshKzProfileLine(false);
  // Settings may have changed in the frame since the page was last shown, so the mode is worked
  // out afresh before the texts are updated.
  SyncTuningModeFromOc();
  LoadKzTuningMode();
  UpdateNodeDisplayTexts(page);
  page.Dirty(DirtyLevel::Contents);
  ActivatePage(&page, nullptr);
  // WidgetOf gives null for a node without a view, so the steps that work on widgets come after
  // ActivatePage.
  LoadFanData();
  RefreshKzFanChart();
  UpdateKzFanIcons(true);
  ShowKzModeSelector();
  run.gCurrentPageRoot = &page;
  NoteKzBootListShown();
  run.gCurrentFocus = page.descriptor.get();
}

void ShowAdvancedMode() {
  UpdateKzFanIcons(false);
  // The order and the mode are stored before the frame is looked for, so they take effect even
  // when there is no frame to show.
  StoreKzBootOrder();
  ApplyKzTuningMode();
  SetupRun& run = CurrentRun();
  if (!run.gAdvancedFrameRoot) return;
  GuiNode& frame = *run.gAdvancedFrameRoot;
  // The remembered element may have gone with rows that were built again.
  const GuiNodeDescriptor* focus = KzPage().gFrameFocus && FindNodeByDescriptor(KzPage().gFrameFocus, frame)
                                       ? KzPage().gFrameFocus
                                       : nullptr;
  // Without a usable remembered element the frame's own last focus is taken, and failing that the
  // frame itself.
  if (!focus) focus = FrameState().gAdvancedFocus ? FrameState().gAdvancedFocus : frame.descriptor.get();
  run.gCurrentFocus = focus;
  ActivatePage(&frame, focus);
  // The boot order and tuning mode stored above may show on the current tab, so its texts are
  // renewed too.
  if (run.gCurrentTab) {
    UpdateNodeDisplayTexts(*run.gCurrentTab);
    RefreshNodeTree(*run.gCurrentTab);
  }
  frame.Dirty(DirtyLevel::Contents);
  run.gCurrentPageRoot = &frame;
}

// When neither of the two trees is on screen, the key changes nothing beyond filling a page that
// was put off.
void HotKeyToggleMode() {
  FillPutOffKzPage();
  SetupRun& run = CurrentRun();
  if (!run.gKzPageRoot) return;
  if (run.gAdvancedFrameRoot && gShownTree == run.gAdvancedFrameRoot.get())
    ShowKzMode();
  else if (gShownTree == run.gKzPageRoot.get())
    ShowAdvancedMode();
}

// Unlike ShowKzMode, this neither fills a page that was put off nor activates one; without a tree
// it returns.
void ReloadKzPage() {
  SetupRun& run = CurrentRun();
  if (!run.gKzPageRoot) return;
  LoadKzBootPriority();
  RefreshKzProfileLine(false);
  SyncTuningModeFromOc();
  ReloadKzModeSelector();
  UpdateNodeDisplayTexts(*run.gKzPageRoot);
  RefreshNodeTree(*run.gKzPageRoot);
}

}  // namespace foyer
