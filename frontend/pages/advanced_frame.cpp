#include "frontend/pages/advanced_frame.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/hii_protocols.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "engine/values/default_caches.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/board_specific/tuning.h"
#include "frontend/dialogs/save_review.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_rows.h"
#include "frontend/pages/frame_style.h"
#include "frontend/pages/front_window.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/row_style.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "frontend/tools/date_time_popup.h"
#include "frontend/tools/favorites_page.h"
#include "platform/base/scope.h"
#include "platform/uefi/log.h"
#include "strings/tools.h"
#include "toolkit/app/application.h"
#include "toolkit/app/deferred_update.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/text/tool_tip_box.h"
#include "toolkit/views/desktop_widget.h"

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
  FaqBody,
};
[[maybe_unused]] void RoleBlock(Role) {}

// The frame's own strings.
namespace token {
constexpr StringId kVersion = 4, kSearchTip = 194, kSearch = 195, kLanguage = 199, kMyFavorite = 200,
                   kHotKeys = 203, kFanControl = 204, kHardwareMonitor = 206, kLastModified = 275,
                   kSummaryMode = 276, kHotKeysTip = 520, kLanguageTip = 525, kFaq = 529, kFaqText = 530,
                   kLighting = 549, kLightingTip = 551;
}  // namespace token

// Tool tips: placed below the pointer, and kept on the screen. Lengths are of the design screen.
constexpr int kTipWidth = 115, kTipHeight = 25, kTipReachX = 115, kTipReachY = 57, kTipBelow = 32,
              kTipFromRight = 125, kTipAbove = 8;

void ShowToolTip(StringId text, bool keep_inside) {
  CToolTipBox* tip = GetDesktopWidget().GetToolTip();
  if (!tip) return;
  const gfx::Point pointer = GetGuiApplication().GetPointerPosition();
  int x = pointer.x;
  const int y = pointer.y;
  const int width = gScreenWidth, height = gScreenHeight;
  const bool fits = x + ScaleX(kTipReachX) < width && y + ScaleY(kTipReachY) < height;
  if (!fits && !keep_inside) {
    tip->GetView()->BringToFront();
    return;
  }
  // Near the right edge it moves left.
  if (x + ScaleX(kTipReachX) >= width) x = width - ScaleX(kTipFromRight);
  CView* view = tip->GetView();
  view->SetPosition(x, y + ScaleY(kTipBelow));
  view->SetSize(ScaleX(kTipWidth), ScaleY(kTipHeight));
  view->SetVisible(true);
  tip->SetText(OwnText(text));
  // Near the bottom, or when its text wraps below the screen, it goes above the pointer.
  if (y + ScaleY(kTipReachY) >= height || view->GetY() + view->GetHeight() > height)
    view->SetY(std::max(0, y - view->GetHeight() - ScaleY(kTipAbove)));
  view->BringToFront();
}

void HideToolTip() {
  if (CToolTipBox* tip = GetDesktopWidget().GetToolTip(); tip && tip->GetView()->GetVisible()) {
    tip->GetView()->SetVisible(false);
    tip->GetView()->RequestRedraw();
  }
}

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

void FaqButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument);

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
  const auto text = [&](NodeRole parent, FrameElement element, StringId token) {
    return GuiNodeTemplate{.parent = parent,
                           .widget = ValueText,
                           .element = element,
                           .kind = ElementKind::TokenText,
                           .token = token,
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
      text({}, Version, token::kVersion),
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
      text(Role::MonitorTitleRow, MonitorTitle, token::kHardwareMonitor),
  };
}

// Builds the rows as a tree by their roles; a text without a handler of its own shows its token.
std::unique_ptr<GuiNode> BuildFrameNodes(std::span<const GuiNodeTemplate> rows, StyleSheet sheet) {
  std::vector<GuiNodeTemplate> table(rows.begin(), rows.end());
  for (GuiNodeTemplate& row : table) {
    if (row.token && !row.handler && row.kind == ElementKind::None) row.kind = ElementKind::TokenText;
  }
  return BuildPageTree(table, sheet);
}

// None between runs, when the engine may still ask for pages.
GuiNode* PageArea() {
  const SetupRun* run = SetupRun::Active();
  GuiNode* frame = run ? run->gAdvancedFrameRoot.get() : nullptr;
  return frame ? FindNodeById(*frame, FrameElement::PageArea) : nullptr;
}

bool IsRemoved(const GuiNode& node) {
  const PageRecord* page = GetPageRecord(node.descriptor ? node.descriptor->page : kRootPage);
  return !page || !page->hii_handle || page->removed;
}

// The page node's remembered row, kept with its descriptor.
RememberedRow& RowMemoryOf(GuiNodeDescriptor& descriptor) {
  if (!descriptor.vendor.page_data) descriptor.vendor.page_data = std::make_shared<RememberedRow>();
  return *std::static_pointer_cast<RememberedRow>(descriptor.vendor.page_data);
}

bool HasKeys(const GuiNode& row, uint16_t key, uint16_t second_key) {
  const ControlRecord* control = row.descriptor ? row.descriptor->control : nullptr;
  return control && control->key == key && control->second_key == second_key;
}

// How many rows of the page's list with the same keys as `group` stand before it.
size_t SameKeysBefore(GuiNode& page_node, const GuiNodeDescriptor& group) {
  GuiNode* rows = FindRowList(page_node);
  if (!rows || !group.control) return 0;
  size_t before = 0;
  for (const std::unique_ptr<GuiNode>& row : rows->children) {
    if (row->descriptor.get() == &group) return before;
    if (HasKeys(*row, group.control->key, group.control->second_key)) ++before;
  }
  return 0;
}

PageRecord* PageOfNumber(PageNumber page) {
  PageRecord* record = GetPageRecord(page);
  return record && record->hii_handle ? record : nullptr;
}

// The page that leads to `page` from outside its form set: where the user goes when that form set leaves.
PageNumber NearestPageOfOtherForms(const PageRecord& page) {
  const PageRecord* at = &page;
  // A loop in the parents, which damaged forms could make, ends at the page count.
  for (size_t steps = 0; steps < gPageList.size(); ++steps) {
    const PageRecord* parent = PageOfNumber(at->parent);
    if (!parent || parent->number == FrameState().gRootPageNumber) return kNoPage;
    if (parent->hii_handle != page.hii_handle) return parent->number;
    at = parent;
  }
  return kNoPage;
}

// Whether `page` lies under `ancestor`, by the parents.
bool IsBelow(PageNumber page, PageNumber ancestor) {
  const PageRecord* at = PageOfNumber(page);
  // A loop in the parents, which damaged forms could make, ends at the page count.
  for (size_t steps = 0; at && steps < gPageList.size(); ++steps) {
    if (at->parent == ancestor) return true;
    if (at->parent == kRootPage) return false;
    at = PageOfNumber(at->parent);
  }
  return false;
}

// Finds the page's node, building it first when it was not shown before.
GuiNode* FindOrBuildPageNode(PageNumber page) {
  if (GuiNode* node = FindPageTabNode(page)) return node;
  BuildAdvancedPageRows(page, page + 1);
  return FindPageTabNode(page);
}

void FocusFirstRow(GuiNode& page_node) {
  CView* view = page_node.view.get();
  if (!view || !view->GetFirstChild()) return;
  for (CView* child = view->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (CView* first = FindFocusNeighbour(child, FocusDirection::Forward, false)) {
      GetGuiApplication().SetFocusView(first);
      return;
    }
  }
}

// Gives the focus to the remembered row if the page's rows were rebuilt or the user is coming back up from a
// page below it, else to the first row.
void FocusPageRow(GuiNode& page_node, bool coming_back = false) {
  if (std::exchange(gRowsRebuilt, false) || coming_back) {
    // The row is a group: the focus goes to its first widget that takes it.
    CView* row = FindRememberedRow(page_node);
    if (CView* target = row ? CView::FindNextFocusable(row) : nullptr) {
      GetGuiApplication().SetFocusView(target);
      gFocusedView = target;
      GetDeferredUpdateList().Flush();
      target->SendEvent(ViewEvent::RevealFocus);
      return;
    }
  }
  FocusFirstRow(page_node);
}

// Brings the page on screen in step with the round's package changes, once the engine has applied them all.
void FollowAppliedPackageChanges() {
  SetupRun& run = CurrentRun();
  if (!run.gAdvancedFrameRoot || !run.gCurrentTab || run.gCurrentTab->element_id != FrameElement::TabPage)
    return;
  if (IsRemoved(*run.gCurrentTab)) {
    // Unless a new form set took the place of the page, the frame goes to the page that led there. The
    // engine would open one only at the next change of the packages, wherever the user is by then.
    gRemovedShownPage.reset();
    OpenAdvancedPage(FrameState().gRootPageNumber);
    return;
  }
  // A list of form sets, or of anything else that came or went, gets its rows again.
  PageRecord* page = GetPageRecord(run.gCurrentTab->descriptor->page);
  if (!page || !RebuildReplicatedRows(*run.gCurrentTab, *page)) return;
  if (GuiNode* rows = FindRowList(*run.gCurrentTab)) FollowRowsWithHelp(*rows);
  RefreshNodeTree(*run.gCurrentTab);
  // The rows have new widgets; the one that had the focus gets it back.
  gRowsRebuilt = true;
  FocusPageRow(*run.gCurrentTab);
}

// The tab bar marks the tab of the page shown, also when a click chose it without giving it the focus.
void MarkTab(const GuiNodeDescriptor& tab) {
  GuiNode* bar = CurrentRun().gAdvancedFrameRoot
                     ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)
                     : nullptr;
  GuiNode* button = bar ? FindNodeByDescriptor(&tab, *bar) : nullptr;
  if (!bar || !bar->view || !button || !button->view) return;
  bar->view->SetFocusScope(button->view.get());
  bar->view->UpdateChainHighlight();
}

// Puts the page node in front, with its widgets and texts up to date. `focus` becomes the current element.
void BringUpPageNode(GuiNode& page_node, const GuiNodeDescriptor* focus, bool refresh_whole_frame) {
  SetupRun& run = CurrentRun();
  run.gCurrentFocus = focus;
  gCurrentPageNumber = page_node.descriptor->page;
  UpdateNodeDisplayTexts(page_node);
  if (PageRecord* page = GetPageRecord(page_node.descriptor->page)) RebuildReplicatedRows(page_node, *page);
  if (GuiNode* rows = FindRowList(page_node)) FollowRowsWithHelp(*rows);
  gPageActivating = true;
  if (!page_node.view) {
    CreateNodeWidgets(page_node);
    BindNodeWidgets(page_node, BindMode::Bind);
    BindNodeWidgets(page_node, BindMode::Contents);
  }
  RefreshNodeTree(refresh_whole_frame ? *run.gAdvancedFrameRoot : page_node);
  run.gPreviousTab = run.gCurrentTab;
  run.gCurrentTab = &page_node;
  if (CView* view = page_node.view.get()) {
    view->SetVisible(true);
    view->BringToFront();
  }
  FrameState().gShownPageId = page_node.descriptor->form_id;
}

// The root form's link to a page, whose target's title a tab shows.
ControlRecord* FindLinkTo(PageNumber target) {
  const PageRecord* root = PageOfNumber(FrameState().gRootPageNumber);
  if (!root) return nullptr;
  for (ControlRecord* control : root->controls) {
    if (control && control->IsLink() && control->target_page == target) return control;
  }
  return nullptr;
}

// Tab pages are page containers by their type.
CPageContainer* PageContainerOf(GuiNode* page) {
  if (!page || page->widget_type != PageContainer || !page->widget()) return nullptr;
  return static_cast<CPageContainer*>(page->widget());
}

}  // namespace

void HandleFaqButton(GuiNode& card, const BoundValue& argument, const std::function<void()>& return_to_page) {
  CreateNodeWidgets(card);
  BindNodeWidgets(card, BindMode::Bind);
  UpdateNodeDisplayTexts(card);
  RefreshNodeTree(card);
  CView* view = card.view.get();
  if (Activated(argument)) {
    ActivatePage(&card, nullptr);
    return_to_page();
    if (view) view->BringToFront();
    return;
  }
  const std::optional<bool> entered = PointerEntered(argument);
  if (!entered || !view) return;
  if (*entered)
    view->BringToFront();
  else
    view->SendToBack();
}

void FollowHeaderToolTip(StringId tip, bool keep_inside, const BoundValue& argument) {
  if (Activated(argument)) return HideToolTip();
  const std::optional<bool> entered = PointerEntered(argument);
  if (!entered) return;
  // While a popup stands over the page its buttons give no tip.
  if (*entered && tip && gShownTree == CurrentRun().gCurrentPageRoot) ShowToolTip(tip, keep_inside);
  if (!*entered) HideToolTip();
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

void BuildAdvancedTabBar() {
  GuiNode* bar = CurrentRun().gAdvancedFrameRoot
                     ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)
                     : nullptr;
  if (!bar) return;
  for (size_t number = kRootPage + 1; number < gPageList.size(); ++number) {
    const PageRecord* page = PageOfNumber(static_cast<PageNumber>(number));
    if (!page) continue;
    if (page->form_id == kRootFormId) {
      FrameState().gRootPageNumber = page->number;
      gDefaultParentPage = page->number;
      continue;
    }
    const bool top_level = page->parent == kRootPage || page->parent == FrameState().gRootPageNumber;
    if (!top_level || page->flags.Has(PageFlag::NotTopLevel) || page->form_id == kHiddenSetupFormId) continue;

    auto tab = std::make_unique<GuiNode>();
    auto descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::TabButton);
    descriptor->page = page->number;
    descriptor->form_id = page->form_id;
    descriptor->vendor.token = page->title;
    // The favourites tab shows the user's favourites as its rows.
    const ElementHandler handler = page->form_id == kFavoritesFormId ? OpenFavoritesTab : TabButtonHandler;
    descriptor->vendor.handler = handler;
    descriptor->vendor.event_handler = handler;
    // The tab is named by the root form's link to its page; a page that no link names shows its own title.
    descriptor->control = FindLinkTo(page->number);
    if (!descriptor->control) descriptor->display = BoundValue::Text(HiiText(page->hii_handle, page->title));
    tab->descriptor = std::move(descriptor);
    tab->value_type = ValueType::Text;
    tab->widget_type = OptionRowButton;
    tab->element_id = FrameElement::TabButton;
    tab->wants_events = true;
    tab->dirty = DirtyLevel::Contents;
    AppendChildNode(*bar, std::move(tab));
  }
  ApplyStyleSheet(*bar, frame::kSheet);
}

void BuildFaqPopup() {
  const GuiNodeTemplate rows[] = {
      {.widget = FocusPageContainer,
       .element = FrameElement::FaqCard,
       .kind = ElementKind::PopupRoot,
       .handler = [](auto&, auto&) {}},
      {.widget = TwoLayerButton, .element = FrameElement::FaqPicture},
      {.role = Role::FaqBody, .widget = PageContainer, .element = FrameElement::FaqBody},
      {.parent = Role::FaqBody,
       .widget = TwoLayerButton,
       .element = FrameElement::FaqLink,
       .kind = ElementKind::ActionButton},
      {.parent = Role::FaqBody,
       .widget = ValueText,
       .element = FrameElement::FaqText,
       .kind = ElementKind::TokenText,
       .token = token::kFaqText,
       .value_type = ValueType::Text},
  };
  DestroyNodeTree(FrameState().gFaqCardRoot);
  FrameState().gFaqCardRoot = BuildFrameNodes(rows, frame::kFaqSheet);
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

// ---- Finding.

GuiNode* FindPageTabNode(PageNumber page) {
  GuiNode* area = PageArea();
  if (!area) return nullptr;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node->element_id != FrameElement::TabPage || !node->descriptor || IsRemoved(*node)) continue;
    if (node->descriptor->page == page) return node.get();
  }
  return nullptr;
}

void FollowPackageChanges() {
  static CDeferredUpdateNode update(FollowAppliedPackageChanges);
  update.RequestUpdate();
}

void RemovePageNode(size_t number) {
  // Between runs there is no frame; the next run builds it for the pages that are there then.
  SetupRun* run = SetupRun::Active();
  if (!run) return;
  const auto page = static_cast<PageNumber>(number);
  const PageRecord* record = GetPageRecord(page);
  if (!record) return;
  // A tab that returns to the page returns to its own top page instead.
  if (GuiNode* bar = CurrentRun().gAdvancedFrameRoot
                         ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)
                         : nullptr) {
    for (const std::unique_ptr<GuiNode>& tab : bar->children) {
      if (tab->descriptor->page != page) continue;
      const PageRecord* top = FindSetupPageById(tab->descriptor->form_id);
      tab->descriptor->page = top ? top->number : kRootPage;
    }
  }
  GuiNode* node = FindPageTabNode(page);
  if (!node) return;
  if (node == CurrentRun().gCurrentTab) {
    run->advanced_frame.gPageAfterRemoval = NearestPageOfOtherForms(*record);
    FollowPackageChanges();
  }
  // The node stays for the same page to come back to; until then nothing may show it or return to it.
  if (CView* view = node->view.get()) view->SetVisible(false);
  if (run->gPreviousTab == node) run->gPreviousTab = nullptr;
  if (FindNodeByDescriptor(FrameState().gAdvancedFocus, *node)) FrameState().gAdvancedFocus = nullptr;
  if (FindNodeByDescriptor(CurrentRun().gCurrentFocus, *node)) CurrentRun().gCurrentFocus = nullptr;
}

GuiNode* FindPageNodeByFormId(uint16_t form_id) {
  GuiNode* area = PageArea();
  if (!area) return nullptr;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node->element_id == FrameElement::TabPage && node->descriptor &&
        node->descriptor->form_id == form_id && !IsRemoved(*node))
      return node.get();
  }
  return nullptr;
}

GuiNode* FindTabButton(uint16_t form_id) {
  GuiNode* bar = CurrentRun().gAdvancedFrameRoot
                     ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)
                     : nullptr;
  if (!bar) return nullptr;
  for (const std::unique_ptr<GuiNode>& tab : bar->children) {
    if (tab->descriptor && tab->descriptor->form_id == form_id) return tab.get();
  }
  return nullptr;
}

CView* FindRememberedRow(GuiNode& page_node) {
  if (!page_node.descriptor) return nullptr;
  const RememberedRow& memory = RowMemoryOf(*page_node.descriptor);
  if (!memory.known) return nullptr;
  GuiNode* rows = FindRowList(page_node);
  if (!rows) return nullptr;
  // When fewer rows of those keys are left, the last of them stands in for it.
  CView* found = nullptr;
  size_t seen = 0;
  for (const std::unique_ptr<GuiNode>& row : rows->children) {
    if (!HasKeys(*row, memory.key, memory.second_key)) continue;
    found = row->view.get();
    if (seen++ == memory.same_keys_before) break;
  }
  return found;
}

// ---- Showing.

void HideAllPageViews() {
  GuiNode* area = PageArea();
  if (!area) return;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node->element_id == FrameElement::TabPage && node->view) node->view->SetVisible(false);
  }
}

void FocusTabButton(uint16_t form_id) {
  const ScopedValue focusing(FrameState().gFocusingTab, true);
  GuiNode* tab = FindTabButton(form_id);
  if (!tab || !tab->view) return;
  GetGuiApplication().SetFocusView(tab->view.get());
  GetDeferredUpdateList().Flush();
}

void RememberTabPage(PageNumber page) {
  uint16_t top_form = kFavoritesFormId;
  if (!FrameState().gFavoritesOrigin) {
    PageNumber top = page;
    // A loop in the parents, which damaged forms could make, ends at the page count.
    for (size_t steps = 0; steps < gPageList.size(); ++steps) {
      const PageRecord* record = GetPageRecord(top);
      if (!record || record->parent == kRootPage || record->parent == FrameState().gRootPageNumber) break;
      top = record->parent;
    }
    const PageRecord* record = GetPageRecord(top);
    if (!record) return;
    top_form = record->form_id;
  }
  if (GuiNode* tab = FindTabButton(top_form)) tab->descriptor->page = page;
}

void StopPageSlides() {
  for (GuiNode* page : {CurrentRun().gPreviousTab, CurrentRun().gCurrentTab}) {
    if (CPageContainer* container = PageContainerOf(page)) container->FinishTransition();
  }
}

// The page that goes fades out, and the one that comes slides in.
AdvancedFrameState& FrameState() { return CurrentRun().advanced_frame; }

bool PageSlidesWanted() { return FrameState().gPageSlidesEnabled && IsSetupByte450Zero(); }

void StartPageSlides() {
  CPageContainer* previous = PageContainerOf(CurrentRun().gPreviousTab);
  CPageContainer* current = PageContainerOf(CurrentRun().gCurrentTab);
  if (previous && previous != current) previous->StartFadeOut();
  if (current) current->StartSlideIn();
  CGuiApplication& application = GetGuiApplication();
  if (application.IsRequested(LoopHook::Tick)) application.RunHooks(LoopHook::Tick);
}

void OpenAdvancedPage(size_t page) {
  SetupRun* run = SetupRun::Active();
  if (!run) return;
  AdvancedFrameState& frame = run->advanced_frame;
  auto number = static_cast<PageNumber>(page);
  // The root form has no page of its own here. The engine opens it in place of a page that went away with its
  // form set, and the frame shows the page that led there, or else the start page.
  if (number == frame.gRootPageNumber) {
    number = std::exchange(frame.gPageAfterRemoval, kNoPage);
    if (number == kNoPage || !PageOfNumber(number)) {
      ShowStartPage();
      return;
    }
  }
  StopPageSlides();
  GuiNode* node = FindOrBuildPageNode(number);
  if (!node) return;
  if (frame.gFavoritesOrigin) {
    if (!frame.gBackPressed)
      ++frame.gFavoritesDepth;
    else if (frame.gFavoritesDepth > 0)
      --frame.gFavoritesDepth;
    frame.gBackPressed = false;
  }
  const bool coming_back = CurrentRun().gCurrentTab && CurrentRun().gCurrentTab->descriptor &&
                           IsBelow(CurrentRun().gCurrentTab->descriptor->page, number);
  HideAllPageViews();
  RememberTabPage(number);
  BringUpPageNode(*node, node->descriptor.get(), true);
  FocusPageRow(*node, coming_back);
}

void TabButtonHandler(GuiNodeDescriptor& tab, const BoundValue& argument) {
  if (!Activated(argument)) return;
  FrameState().gFavoritesOrigin = false;
  HideAllPageViews();
  StopPageSlides();
  GuiNode* node = PageOfNumber(tab.page) ? FindOrBuildPageNode(tab.page) : nullptr;
  if (!node) return;
  const bool form_changed = node->descriptor->form_id != FrameState().gShownPageId;
  BringUpPageNode(*node, &tab, false);
  MarkTab(tab);
  FocusPageRow(*node);
  if (PageSlidesWanted() && !FrameState().gFocusingTab && form_changed) StartPageSlides();
  FrameState().gAdvancedFocus = &tab;
}

void BackButtonHandler(GuiNodeDescriptor& button, const BoundValue& argument) {
  if (!Activated(argument)) return;
  AdvancedFrameState& frame = FrameState();
  frame.gBackPressed = true;
  if (frame.gFavoritesOrigin && frame.gFavoritesDepth == 1) {
    if (const PageRecord* favorites = FindSetupPageById(kFavoritesFormId))
      OpenAdvancedPage(favorites->number);
    return;
  }
  OpenAdvancedPage(button.page);
}

namespace {

// The help line lies beside the page area, after it: a search of the whole frame would first go through the
// rows of every page built, at every focus move.
GuiNode* FindHelpLine() {
  GuiNode* const frame = CurrentRun().gAdvancedFrameRoot.get();
  if (!frame) return nullptr;
  if (GuiNode* content = FindNodeById(*frame, FrameElement::ContentArea)) {
    const auto beside = std::ranges::find(content->children, FrameElement::HelpLine,
                                          [](const auto& child) { return child->element_id; });
    if (beside != content->children.end()) return beside->get();
  }
  return FindNodeById(*frame, FrameElement::HelpLine);
}

}  // namespace

void RowHelpCallback(GuiNodeDescriptor& row, bool left) {
  if (!row.IsEngineItem() || !row.control) return;
  std::u16string help;
  if (!left) {
    if (row.control->help != kNoString) help = HiiText(row.control->hii_handle, row.control->help);
    if (CurrentRun().gCurrentTab && CurrentRun().gCurrentTab->descriptor)
      RowMemoryOf(*CurrentRun().gCurrentTab->descriptor) = {true, row.control->key, row.control->second_key,
                                                            SameKeysBefore(*CurrentRun().gCurrentTab, row)};
  }
  GuiNode* line = FindHelpLine();
  if (!line || !line->descriptor) return;
  line->descriptor->display = BoundValue::Text(help);
  line->Dirty(DirtyLevel::Contents);
  RefreshNodeTree(*line);
}

bool ShowStartPage() {
  GuiNode* node = FindPageNodeByFormId(gStartPageId);
  uint16_t form = gStartPageId;
  if (!node) {
    // A board without the start form opens on its first tab.
    GuiNode* bar = CurrentRun().gAdvancedFrameRoot
                       ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)
                       : nullptr;
    for (size_t i = 0; bar && !node && i < bar->children.size(); ++i) {
      const GuiNodeDescriptor& tab = *bar->children[i]->descriptor;
      if ((node = FindOrBuildPageNode(tab.page))) form = tab.form_id;
    }
    if (!node) return false;
    Log("Foyer: no form %u; setup opens on form %u", gStartPageId, form);
  }
  CurrentRun().gCurrentPageRoot = CurrentRun().gAdvancedFrameRoot.get();
  CurrentRun().gCurrentFocus = CurrentRun().gAdvancedFrameRoot->descriptor.get();
  CurrentRun().gCurrentTab = node;
  gCurrentPageNumber = node->descriptor->page;
  ActivatePage(CurrentRun().gAdvancedFrameRoot.get(), nullptr);
  HideAllPageViews();
  FocusTabButton(form);
  if (CView* view = node->view.get()) {
    view->SetVisible(true);
    view->BringToFront();
  }
  FrameState().gShownPageId = form;
  FocusFirstRow(*node);
  FrameState().gAdvancedFocus = CurrentRun().gCurrentFocus;
  if (GuiNode* tab = FindTabButton(form)) FrameState().gAdvancedFocus = tab->descriptor.get();
  return true;
}

// ---- The FAQ card.

namespace {

void FaqButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  if (FrameState().gFaqCardRoot)
    HandleFaqButton(*FrameState().gFaqCardRoot, argument,
                    [&element] { ActivatePage(CurrentRun().gAdvancedFrameRoot.get(), &element); });
}

}  // namespace

// ---- Texts.

Status HiiSetStringFormatted(HiiHandle strings, StringId id, std::u16string_view format,
                             FormatArguments arguments) {
  if (const Status status = LocateHiiProtocols(); IsError(status)) return status;
  std::u16string text = FormatList(format, arguments);
  if (text.size() > kMaxFormattedLength) text.resize(kMaxFormattedLength);

  size_t size = 0;
  Status status = gHiiString->GetLanguages(gHiiString, strings, nullptr, &size);
  if (status != Status::BufferTooSmall) return status;
  std::string languages(size, '\0');
  status = gHiiString->GetLanguages(gHiiString, strings, languages.data(), &size);
  if (IsError(status)) return status;
  languages.resize(std::min(languages.size(), std::char_traits<char>::length(languages.c_str())));

  for (size_t start = 0; start < languages.size();) {
    const size_t end = std::min(languages.find(';', start), languages.size());
    const std::string language = languages.substr(start, end - start);
    start = end + 1;
    if (language.empty()) continue;
    status = HiiWriteString(strings, id, language, text);
    if (IsError(status)) return status;
  }
  return Status::Success;
}

}  // namespace foyer
