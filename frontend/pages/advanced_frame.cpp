// The Advanced frame is built here: its tree of rows (the header with the clock and its buttons, the content
// area with the tabs, the page area and the help line, the hardware monitor and the bottom bar), the actions
// of its buttons, and the run's start of the frame with the pages that it builds ahead. Its other parts are
// named in frame_parts.h.
#include "frontend/pages/advanced_frame.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/model/model.h"
#include "engine/upcalls.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/board_specific/tuning.h"
#include "frontend/dialogs/save_review.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_rows.h"
#include "frontend/pages/frame_parts.h"
#include "frontend/pages/frame_style.h"
#include "frontend/pages/front_window.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/row_style.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "frontend/tools/date_time_popup.h"
#include "frontend/tools/favorites_page.h"
#include "strings/tools.h"

namespace foyer {
namespace {

using enum WidgetType;

// The rows that others hang under, or that are left out.
enum class Role : uint32_t {
  Logo,
  Content,
  Header,
  ClockArea,
  HeaderButtons,
  BottomBar,
  MonitorPanel,
  MonitorRows,
  MonitorTitleRow,
};
[[maybe_unused]] void RoleBlock(Role) {}

// The frame's own strings.
namespace token {
constexpr StringId kVersion = 4, kSearchTip = 194, kSearch = 195, kLanguage = 199, kMyFavorite = 200,
                   kHotKeys = 203, kFanControl = 204, kHardwareMonitor = 206, kLastModified = 275,
                   kSummaryMode = 276, kHotKeysTip = 520, kLanguageTip = 525, kFaq = 529, kLighting = 549,
                   kLightingTip = 551;
}  // namespace token

// A header button: a tool tip while the pointer is over it, and its action when it is activated.
template <void (*Action)(GuiNodeDescriptor&), StringId kTip, bool kKeepInside>
void HoverButton(GuiNodeDescriptor& element, const BoundValue& argument) {
  FollowHeaderToolTip(kTip, kKeepInside, argument);
  if (Activated(argument)) Action(element);
}

void OpenHotKeys(GuiNodeDescriptor&) { HotKeyGeneralHelp(); }
void OpenSearch(GuiNodeDescriptor&) { HotKeySearch(); }
void OpenMyFavorite(GuiNodeDescriptor&) { HotKeyMyFavorite(); }
void OpenFanPageHotKey(GuiNodeDescriptor&) { HotKeyFanPage(); }
void OpenLighting(GuiNodeDescriptor& element) {
  CurrentRun().gCurrentFocus = &element;
  HotKeyLedPopup();
}
void OpenLanguages(GuiNodeDescriptor& element) {
  CurrentRun().gCurrentFocus = &element;
  OpenLanguagePopup(&element);
}

void OpenDateTimePopup(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) foyer::OpenDateTimePopup();
}
void LastModifiedButtonHandler(GuiNodeDescriptor&, const BoundValue& argument) {
  if (!Activated(argument)) return;
  // Built afresh each time, so that it shows the log as it is now.
  BuildLastModifiedViewer();
  if (CurrentRun().gLastModifiedRoot) ActivatePage(CurrentRun().gLastModifiedRoot.get(), nullptr);
}
void SummaryModeButtonHandler(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) HotKeyToggleMode();
}
void MonitorPanelHandler(GuiNodeDescriptor& panel, const BoundValue&) { MonitorPanelTick(panel); }

std::vector<GuiNodeTemplate> FrameRows() {
  constexpr RowHandler hot_keys = HoverButton<OpenHotKeys, token::kHotKeysTip, true>;
  constexpr RowHandler search = HoverButton<OpenSearch, token::kSearchTip, true>;
  constexpr RowHandler my_favorite = HoverButton<OpenMyFavorite, str::kMyFavoriteTip, false>;
  constexpr RowHandler language = HoverButton<OpenLanguages, token::kLanguageTip, false>;
  constexpr RowHandler fan = HoverButton<OpenFanPageHotKey, 0, true>;
  constexpr RowHandler lighting = HoverButton<OpenLighting, token::kLightingTip, true>;
  constexpr RowHandler monitor = MonitorPanelHandler;
  constexpr ValueType kText = ValueType::Text;
  using enum FrameElement;
  // A button of the header or the bottom bar: its text, what it does and how it answers the pointer.
  const auto button = [&](NodeRole bar, FrameElement element, ElementKind kind, StringId text,
                          RowHandler handler) {
    return GuiNodeTemplate{.parent = bar,
                           .widget = OptionRowButton,
                           .element = element,
                           .kind = kind,
                           .token = text,
                           .handler = handler,
                           .value_type = kText};
  };
  constexpr ElementKind kHover = ElementKind::HoverButton;
  constexpr ElementKind kAction = ElementKind::ActionButton;
  return {
      {.widget = PageContainer,
       .element = Root,
       .kind = ElementKind::FrameRoot,
       .handler = [](auto&, auto&) {}},
      {.widget = PageContainer, .element = Background},
      {.widget = TwoLayerButton, .element = Backdrop},
      {.widget = TwoLayerButton, .element = BackdropTop},
      {.role = Role::Logo, .widget = TwoLayerButton, .element = Logo},
      {.widget = TwoLayerButton, .element = Title},
      TokenTextRow({}, Version, token::kVersion),
      {.role = Role::Content,
       .widget = SetupPageContainer,
       .element = ContentArea,
       .kind = ElementKind::PageArea,
       .handler = [](auto&, auto&) {}},
      {.parent = Role::Content, .widget = HorizontalList, .element = TabBar, .kind = ElementKind::TabBar},
      {.parent = Role::Content, .widget = PageContainer, .element = PageArea, .kind = ElementKind::PageArea},
      {.parent = Role::Content, .widget = TwoLayerButton, .element = HelpIcon},
      {.parent = Role::Content,
       .widget = ValueText,
       .element = HelpLine,
       .kind = ElementKind::StaticText,
       .value_type = kText},
      {.role = Role::Header, .widget = PageContainer, .element = Header},
      {.role = Role::ClockArea, .parent = Role::Header, .widget = PageContainer, .element = ClockArea},
      {.parent = Role::ClockArea,
       .widget = WidgetType::Clock,
       .element = FrameElement::Clock,
       .kind = kAction,
       .handler = OpenDateTimePopup},
      {.parent = Role::Header, .widget = TwoLayerButton, .element = Divider},
      {.parent = Role::Header, .widget = TwoLayerButton, .element = HeaderBar},
      {.role = Role::HeaderButtons,
       .parent = Role::Header,
       .widget = HorizontalList,
       .element = HeaderButtons},
      button(Role::HeaderButtons, Language, kHover, token::kLanguage, language),
      button(Role::HeaderButtons, MyFavorite, kHover, token::kMyFavorite, my_favorite),
      button(Role::HeaderButtons, FanControl, kHover, token::kFanControl, fan),
      button(Role::HeaderButtons, Search, kHover, token::kSearch, search),
      button(Role::HeaderButtons, Lighting, kHover, token::kLighting, lighting),
      {.role = Role::BottomBar, .widget = FocusFlowPanel, .element = BottomBar},
      button(Role::BottomBar, LastModified, kAction, token::kLastModified, LastModifiedButtonHandler),
      {.parent = Role::BottomBar, .widget = TwoLayerButton, .element = BottomSeparator},
      button(Role::BottomBar, SummaryMode, kAction, token::kSummaryMode, SummaryModeButtonHandler),
      {.parent = Role::BottomBar, .widget = TwoLayerButton, .element = BottomSeparator},
      button(Role::BottomBar, HotKeys, kHover, token::kHotKeys, hot_keys),
      {.parent = Role::BottomBar, .widget = TwoLayerButton, .element = BottomSeparator},
      button(Role::BottomBar, Faq, kHover, token::kFaq, FaqButtonHandler),
      {.role = Role::MonitorPanel,
       .widget = PageContainer,
       .element = MonitorPanel,
       .kind = ElementKind::MonitorPanel,
       .handler = monitor},
      {.role = Role::MonitorRows,
       .parent = Role::MonitorPanel,
       .widget = FocusFlowPanel,
       .element = MonitorRows},
      {.role = Role::MonitorTitleRow,
       .parent = Role::MonitorRows,
       .widget = FocusFlowPanel,
       .element = MonitorTitleRow},
      {.parent = Role::MonitorTitleRow, .widget = TwoLayerButton, .element = MonitorIcon},
      TokenTextRow(Role::MonitorTitleRow, MonitorTitle, token::kHardwareMonitor),
  };
}

}  // namespace

std::unique_ptr<GuiNode> BuildFrameNodes(std::span<const GuiNodeTemplate> rows, StyleSheet sheet) {
  std::vector<GuiNodeTemplate> table(rows.begin(), rows.end());
  for (GuiNodeTemplate& row : table) {
    if (row.token && !row.handler && row.kind == ElementKind::None) row.kind = ElementKind::TokenText;
  }
  return BuildPageTree(table, sheet);
}

// ---- Building.

void BuildAdvancedFrameTree() {
  std::vector<GuiNodeTemplate> rows = FrameRows();
  if (gBoardItemFlag != 0)
    std::erase_if(rows, [](const GuiNodeTemplate& row) { return row.role == Role::Logo; });
  // The widgets of an earlier visit would go on ticking for nodes that are gone.
  DestroyNodeTree(CurrentRun().gAdvancedFrameRoot);
  CurrentRun().gAdvancedFrameRoot = BuildFrameNodes(rows, frame::kSheet);
}

void BuildAdvancedFrame() {
  SetupRun& run = CurrentRun();
  run.gCurrentTab = nullptr;
  run.gPreviousTab = nullptr;
  // Replicated rows are built anew each time their page comes up, and look like the page's own.
  gPageRowsSheet = row::kSheet;
  gPageRowBuilder = AddReplicaRow;
  BuildAdvancedFrameTree();
  BuildAdvancedTabBar();
  BuildFaqPopup();
  BuildMonitorPanelRows();
  if (!run.gAdvancedFrameRoot) return;

  std::vector<uint16_t> forms = {kRootFormId, gStartPageId};
  forms.insert(forms.end(), std::begin(kPrebuiltForms), std::end(kPrebuiltForms));
  for (const uint16_t form : forms) {
    if (const PageRecord* page = FindSetupPageById(form))
      BuildAdvancedPageRows(page->number, page->number + 1);
  }
  FrameState().gFavoritesDepth = 0;
  FrameState().gBackPressed = false;
}

AdvancedFrameState& FrameState() { return CurrentRun().advanced_frame; }

bool PageSlidesWanted() { return FrameState().gPageSlidesEnabled && IsSetupByte450Zero(); }

}  // namespace foyer
