// The Advanced frame: tabs of the top-level engine pages, the page area with the rows, help and tools.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"
#include "platform/base/format.h"
#include "platform/uefi/types.h"

namespace foyer {

// The elements of the frame: the header with the clock and the tools, the tabs and the page with its rows
// and help line, the hardware monitor on the right, the bottom bar, and the FAQ card.
enum class FrameElement : uint32_t {
  Root,
  Background,
  Backdrop,
  BackdropTop,
  Logo,
  Title,
  Version,
  Header,
  ClockArea,
  Clock,
  Divider,
  HeaderBar,
  HeaderButtons,
  HotKeys,
  Search,
  MyFavorite,
  Language,
  FanControl,
  Lighting,
  ContentArea,
  TabBar,
  TabButton,
  BackButton,
  PageArea,
  TabPage,
  TabPageBackground,
  RowList,
  HelpIcon,
  HelpLine,
  MonitorPanel,
  MonitorRows,
  MonitorTitleRow,
  MonitorIcon,
  MonitorTitle,
  MonitorGroupTitle,
  MonitorEntry,
  MonitorWideEntry,
  MonitorLabel,
  MonitorWideLabel,
  MonitorValue,
  MonitorWideValue,
  MonitorSeparator,
  BottomBar,
  LastModified,
  BottomSeparator,
  SummaryMode,
  Faq,
  FaqCard,
  FaqPicture,
  FaqBody,
  FaqLink,
  FaqText,
  ReadOutValue,  // Of channels 0 to 3: a run of four.
  SingleReadOut = ReadOutValue + 4,
  VoltageReadOutValue,
  SeparatorLine,
  LinkArrow,
  BackArrow,
};
void ElementBlock(FrameElement);

// The main form set's root form, which only links the tabs, and the forms with a fixed meaning.
inline constexpr uint16_t kRootFormId = 10001;
inline constexpr uint16_t kFavoritesFormId = 10003;
inline constexpr uint16_t kHiddenSetupFormId = 10005;

// The form that setup opens on.
inline constexpr uint16_t kStartFormId = 10004;
inline uint16_t gStartPageId = kStartFormId;
// The frame's own state in a run of setup, which holds it.
struct AdvancedFrameState {
  // The descriptor of the tab activated last, with which the frame is shown again.
  const GuiNodeDescriptor* gAdvancedFocus = nullptr;
  // The form of the page shown in the frame.
  uint16_t gShownPageId = kStartFormId;
  // The page number of the root form; it parents the pages of form sets that the setup data does not know.
  PageNumber gRootPageNumber = kRootPage;
  // Where the frame goes when the page on screen leaves with its form set.
  PageNumber gPageAfterRemoval = kNoPage;

  // Pages opened from the favourites tab count their depth, so that Back returns to the favourites.
  bool gFavoritesOrigin = false;
  uint8_t gFavoritesDepth = 0;
  bool gBackPressed = false;

  // FocusTabButton is running, so the tab's page does not slide.
  bool gFocusingTab = false;
  // Pages slide in when the tab changes, while the user keeps setup's animation on.
  bool gPageSlidesEnabled = true;
  // The FAQ card, a tree of its own over the frame.
  std::unique_ptr<GuiNode> gFaqCardRoot;
};

// The frame's state in the run under way.
AdvancedFrameState& FrameState();
// Whether pages slide in when the tab changes.
bool PageSlidesWanted();

// The longest text that HiiSetStringPrintf sets.
inline constexpr size_t kMaxFormattedLength = 1023;

// The row that a page node remembers, by its control's keys. Replicated rows share their template's keys, so
// the row is also told by how many rows with the same keys come before it.
struct RememberedRow {
  bool known = false;
  uint16_t key = 0;
  uint16_t second_key = 0;
  size_t same_keys_before = 0;
};

void BuildAdvancedFrame();
void BuildAdvancedFrameTree();
void BuildAdvancedTabBar();
void BuildFaqPopup();
// The FAQ button of a page: the pointer over it lifts the card over the page, and activating it shows the
// card, then has `return_to_page` give the focus back to the page.
void HandleFaqButton(GuiNode& card, const BoundValue& argument, const std::function<void()>& return_to_page);
// OpenAdvancedPage and BuildAdvancedPageRows are declared in engine/upcalls.h.
GuiNode* FindPageTabNode(PageNumber page);
GuiNode* FindPageNodeByFormId(uint16_t form_id);
// The tab button of a form, or null.
GuiNode* FindTabButton(uint16_t form_id);
// The tab bar marks the tab of the page shown, also when a click or a key chose it without giving it the
// focus.
void MarkTab(const GuiNodeDescriptor& tab);
void HideAllPageViews();
// Has the page on screen follow the package changes that the engine is applying, at the end of the round.
void FollowPackageChanges();
void FocusTabButton(uint16_t form_id);
void RememberTabPage(PageNumber page);
// The page's row that had the focus last, if it is still there.
CView* FindRememberedRow(GuiNode& page_node);
void StopPageSlides();
void StartPageSlides();

// Shows the page node of the start form, or of the first tab when the board has no such form. False when the
// frame has no page at all.
bool ShowStartPage();

// One reading of the hardware monitor; the panel is redrawn after each round of all of them.
void MonitorPanelTick(GuiNodeDescriptor& panel);

// The handlers of the frame's elements.
void TabButtonHandler(GuiNodeDescriptor& tab, const BoundValue& argument);
void BackButtonHandler(GuiNodeDescriptor& button, const BoundValue& argument);
void RowHelpCallback(GuiNodeDescriptor& row, bool left);
// A header button's tool tip: shown below the pointer when it enters (event 0) while no popup stands over the
// page, hidden when it leaves (event 1) and when the button is activated. With `keep_inside` a tip that would
// leave the screen moves onto it; otherwise it is not shown there.
void FollowHeaderToolTip(StringId tip, bool keep_inside, const BoundValue& argument);

// Sets the text under `id` in every language of the package list; at most 1023 characters.
Status HiiSetStringFormatted(HiiHandle strings, StringId id, std::u16string_view format,
                             FormatArguments arguments);
template <typename... Args>
Status HiiSetStringPrintf(HiiHandle strings, StringId id, std::u16string_view format,
                          const Args&... arguments) {
  return HiiSetStringFormatted(strings, id, format, {FormatArgument(arguments)...});
}

}  // namespace foyer
