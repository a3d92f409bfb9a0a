/*
 * Builds node trees from tables of rows, gives the nodes widgets and keeps those widgets in step
 * with the settings they show. A tree is built and styled first; ActivatePage then creates and
 * binds what is missing, applies the dirty levels and records the tree as the shown one. Later
 * changes raise a node's dirty level, and RefreshNodeTree does the work for that level and sets it
 * back to clean. Widgets are made parent first, because a child's view goes into the view of its
 * parent. The globals for the shown tree, the activation, the page timer and the cursor tie these
 * steps together, so their order in ActivatePage counts.
 */
#include "frontend/nodes/gui_node.h"

#include <algorithm>
#include <unordered_set>

#include "engine/forms/conditions.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/widget_events.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/setup_state.h"
#include "frontend/tools/favorites_page.h"
#include "platform/base/scope.h"
#include "toolkit/app/application.h"
#include "toolkit/app/compositor.h"
#include "toolkit/app/periodic_timers.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/input/mouse_support.h"
#include "toolkit/views/desktop_widget.h"

namespace foyer {
namespace {

// The shown page's view hears its timer once a second.
constexpr uint32_t kPageTimerPeriod = kTicksPerSecond;
// One timer serves all pages: it is started once and then pointed at the view of the page being
// activated.
CPeriodicTimer gPageTimer;

// CreateNodeWidgets gives views of these types their PageIdentity, by which ActivatePage
// recognises a tree that is already on the screen. A new type of page root has to be added here.
bool IsPageContainer(WidgetType type) {
  return type == WidgetType::PageContainer || type == WidgetType::FocusPageContainer ||
         type == WidgetType::SetupPageContainer;
}

// How a page's view is found among those on the screen: any number that no other shown page has.
uint32_t PageIdentity(const GuiNode& node) {
  const void* identity = node.descriptor ? static_cast<const void*>(node.descriptor.get()) : &node;
  // The low 32 bits of the address: 0x120000040 and 0x220000040 would both give 0x20000040.
  // ActivatePage therefore compares the view pointer as well as the number.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(identity));
}

template <typename Visitor>
GuiNode* FindPreOrder(GuiNode& node, const Visitor& matches) {
  if (matches(node)) return &node;
  for (const auto& child : node.children) {
    if (GuiNode* found = FindPreOrder(*child, matches)) return found;
  }
  return nullptr;
}

// A plain view is not a widget and has no body view, so children go straight into it. The result
// is null while the parent has no widget yet, which is why parents are created first.
CView* ParentViewOf(const GuiNode& node) {
  if (!node.parent) return GetDesktopWidget().GetContentView();
  if (node.parent->widget_type == WidgetType::PlainView) return node.parent->view.get();
  CWidgetBase* parent = node.parent->widget();
  return parent ? parent->GetBodyView() : nullptr;
}

void BindNodeWidget(GuiNode& node) {
  CWidgetBase* widget = node.widget();
  if (!widget) return;
  widget->SetCallbackContext(node.descriptor.get());
  if (!node.style.empty()) widget->ApplyProperties(node.style);
  // An engine value reports its events even when wants_events is off, which BuildNodeTree sets
  // just for rows with a handler.
  const bool engine_text =
      node.descriptor && node.descriptor->IsEngineItem() && node.widget_type == WidgetType::ValueText;
  if (node.wants_events || engine_text) widget->SetCallback(OnWidgetEvent);
}

// While a tree is refreshed right after its display texts were read: the nodes whose text was read.
std::unordered_set<const GuiNode*>* gDisplayTextsRead = nullptr;

void RefreshNodeText(GuiNode& node) {
  CWidgetBase* widget = node.widget();
  if (!widget || node.value_type == ValueType::None || !node.descriptor) return;
  // UpdateDisplayTexts has already stored this node's text in the descriptor, so the costly read
  // is not repeated. The empty value below then takes the same path as a read that yields nothing:
  // the last display stays and is shown again.
  const bool just_read = gDisplayTextsRead && gDisplayTextsRead->contains(&node);
  if (BoundValue data = just_read ? BoundValue() : GetItemDisplayText(*node.descriptor); !data.empty())
    node.descriptor->display = std::move(data);
  widget->SetValueType(node.value_type);
  if (!node.descriptor->display.empty()) widget->SetData(node.descriptor->display);
}

// Decides by element kind and control type. For an Action control that is not read-only, the title
// answers true and the value false, so the row is reached through its title; when it is read-only,
// both answer false.
bool NodeTakesFocus(const GuiNode& node) {
  const GuiNodeDescriptor* descriptor = node.descriptor.get();
  if (!descriptor) return false;
  if (descriptor->IsVendor()) {
    // These two kinds refuse the focus whatever their widget type would allow.
    if (descriptor->kind == ElementKind::Ornament || descriptor->kind == ElementKind::PlainButton)
      return false;
    return WidgetTypeTakesFocus(node.widget_type);
  }
  if (!descriptor->IsEngineItem() || !descriptor->control) return false;
  const ControlRecord& control = *descriptor->control;
  const bool read_only = control.flags.Has(ControlFlag::ReadOnly);
  switch (descriptor->kind) {
    case ElementKind::RowTitle:
      return !read_only && (control.IsLink() || control.type == ControlType::Password ||
                            control.type == ControlType::Action);
    case ElementKind::RowValue:
      switch (control.type) {
        case ControlType::Text:
        case ControlType::Date:
        case ControlType::Time:
        case ControlType::Subtitle:
        case ControlType::Action:
          return false;
        default:
          return !read_only;
      }
    default:
      return false;
  }
}

void RefreshNodeState(GuiNode& node) {
  CWidgetBase* widget = node.widget();
  if (!widget) return;
  if (node.descriptor) node.descriptor->state = ComputeElementState(*node.descriptor);
  widget->SetState(node.descriptor ? node.descriptor->state : WidgetState::Normal);
  // Registering belongs to each state refresh, because ActivatePage resets the key navigation
  // before it refreshes the tree.
  widget->RegisterFocus();
}

void RefreshNodeContent(GuiNode& node) {
  CWidgetBase* widget = node.widget();
  if (!widget) return;
  if (node.value_kind != ValueKind::None) {
    // Without details the widget keeps the kind and data it had.
    if (std::optional<ValueDetails> details = BuildNodeValueData(node)) {
      widget->SetValueKind(node.value_kind);
      widget->SetUserData(std::move(*details));
    }
  }
  RefreshNodeText(node);
  // Settled before RefreshNodeState, which ends by registering the widget for the focus.
  widget->SetFocusable(NodeTakesFocus(node));
  RefreshNodeState(node);
}

void ClearDirtyLevels(GuiNode& node) {
  node.dirty = DirtyLevel::Clean;
  for (const auto& child : node.children) ClearDirtyLevels(*child);
}

void RebuildNodeWidgets(GuiNode& node) {
  // During an activation the navigation has already been reset, and nodes refreshed before this
  // one have registered since; a second reset would lose them.
  if (!gPageActivating) GetGuiApplication().ResetKeyNavigation();
  GetGuiApplication().ClearPointerHover();
  // Releasing clears the view of each node in the subtree, so CreateNodeWidgets makes them all
  // anew. Contents follow once the whole subtree is bound, and the levels are cleared last because
  // nothing is left to bring up.
  ReleaseNodeWidgets(node);
  CreateNodeWidgets(node);
  BindNodeWidgets(node, BindMode::Bind);
  BindNodeWidgets(node, BindMode::Contents);
  ClearDirtyLevels(node);
}

// The popups and the front page are used with the pointer driver's own cursor.
bool UsesDriverCursor(const GuiNode* tree) {
  SetupRun& run = CurrentRun();
  for (const auto* root :
       {&run.gConfirmPopupRoot, &run.gPasswordDialogRoot, &run.gOptionPopupRoot, &run.gFrontPageRoot}) {
    if (tree && root->get() == tree) return true;
  }
  return false;
}

void FollowCursor(const GuiNode* tree) {
  const bool wanted = UsesDriverCursor(tree);
  // The driver offers a toggle and no set, so it is called just when the wanted state differs. The
  // flag changes on success alone, so a failed toggle is tried again at the next activation.
  if (gDriverCursorShown != wanted) {
    if (ToggleMouseCursor() == Status::Success) gDriverCursorShown = wanted;
  } else if (!gDriverCursorShown) {
    // The page's view may just have been brought to the front, over the cursor view.
    if (CView* cursor = GetCompositor().GetCursorView()) cursor->BringToFront();
  }
}

void PointPageTimerAt(const GuiNode& tree) {
  CView* view = tree.view.get();
  if (!view) return;
  // The start is tried once. If it fails, the slot stays kNoTimerSlot and later activations leave
  // the timer alone.
  if (!gPageTimerReserved) {
    gPageTimerReserved = true;
    gPageTimerSlot = gPageTimer.StartForView(kPageTimerPeriod, view) ? 0 : kNoTimerSlot;
  } else if (gPageTimerSlot != kNoTimerSlot && &tree != gShownTree) {
    gPageTimer.SetView(view);
  }
}

// Raises levels without touching widgets. A node with value details at State goes up to Contents,
// while one at Rebuild stays there, since Dirty never lowers a level.
void UpdateDisplayTexts(GuiNode& node) {
  if ((node.value_kind != ValueKind::None && node.dirty < DirtyLevel::Contents) ||
      node.widget_type == WidgetType::FocusFlowPanel)
    node.Dirty(DirtyLevel::Contents);
  if (node.widget_type == WidgetType::SetupPageContainer && node.dirty == DirtyLevel::Clean)
    node.dirty = DirtyLevel::State;
  if (node.value_type != ValueType::None && node.descriptor) {
    // Noted even if the read yields nothing, so that RefreshNodeText does not ask a second time.
    if (gDisplayTextsRead) gDisplayTextsRead->insert(&node);
    if (BoundValue data = GetItemDisplayText(*node.descriptor); !data.empty()) {
      node.descriptor->display = std::move(data);
      node.Dirty(DirtyLevel::Texts);
    }
  }
  for (const auto& child : node.children) UpdateDisplayTexts(*child);
}

}  // namespace

bool GuiNodeDescriptor::TakesPasswordText() const { return IsVendor(); }

GuiNode& AppendChildNode(GuiNode& parent, std::unique_ptr<GuiNode> node) {
  node->parent = &parent;
  parent.children.push_back(std::move(node));
  // The reference stays valid when the vector grows, because the children are held by pointer.
  // BuildNodeTree relies on this for its list of built nodes.
  return *parent.children.back();
}

// Looks at direct children alone and leaves the node's view where it is; ReleaseNodeWidgets is
// what takes that out of its parent view.
std::unique_ptr<GuiNode> RemoveChildNode(GuiNode& parent, const GuiNode& node) {
  const auto at =
      std::ranges::find_if(parent.children, [&](const auto& child) { return child.get() == &node; });
  if (at == parent.children.end()) return nullptr;
  std::unique_ptr<GuiNode> removed = std::move(*at);
  parent.children.erase(at);
  removed->parent = nullptr;
  return removed;
}

GuiNode* FindNodeById(GuiNode& tree, ElementId element_id) {
  for (const auto& child : tree.children) {
    if (GuiNode* found =
            FindPreOrder(*child, [&](const GuiNode& node) { return node.element_id == element_id; }))
      return found;
  }
  return nullptr;
}

GuiNode* FindNodeByDescriptor(const GuiNodeDescriptor* descriptor, GuiNode& tree) {
  // A null descriptor would otherwise match the first node that has none.
  if (!descriptor) return nullptr;
  return FindPreOrder(tree, [&](const GuiNode& node) { return node.descriptor.get() == descriptor; });
}

GuiNode* FindNodeByRole(GuiNode& tree, NodeRole role) {
  // An empty role would otherwise match the first unnamed node.
  if (role.empty()) return nullptr;
  return FindPreOrder(tree, [&](const GuiNode& node) { return node.role == role; });
}

bool IsButtonKind(ElementKind kind) {
  using enum ElementKind;
  switch (kind) {
    case Button:
    case TabButton:
    case ActionButton:
    case BackButton:
    case PlainButton:
    case BootOptionName:
      return true;
    default:
      return false;
  }
}

std::optional<bool> PointerEntered(const BoundValue& argument) {
  const std::optional<uint64_t> event = argument.number();
  if (!event) return std::nullopt;
  // 0 gives true and any other number false; an activation, whose argument is empty, has already
  // returned none.
  return *event == kPointerCame;
}

// Elements without a handler keep the event handler that their builder gave them; for the others
// it is overwritten.
void HandleOwnEvents(GuiNode& tree) {
  if (tree.descriptor && tree.descriptor->vendor.handler)
    tree.descriptor->vendor.event_handler = tree.descriptor->vendor.handler;
  for (const auto& child : tree.children) HandleOwnEvents(*child);
}

std::unique_ptr<GuiNode> BuildNodeTree(std::span<const GuiNodeTemplate> table,
                                       std::span<const StyleRecord> sheet) {
  std::unique_ptr<GuiNode> root;
  std::vector<GuiNode*> built;
  for (const GuiNodeTemplate& row : table) {
    auto node = std::make_unique<GuiNode>();
    node->descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, row.kind);
    node->descriptor->vendor.token = row.token;
    node->descriptor->vendor.handler = row.handler;
    if (IsButtonKind(row.kind)) node->descriptor->vendor.event_handler = row.handler;
    node->wants_events = static_cast<bool>(row.handler);
    node->value_type = row.value_type;
    node->widget_type = row.widget;
    node->role = row.role;
    node->element_id = row.element;
    node->dirty = DirtyLevel::Contents;
    // The first row becomes the root, whatever parent it names.
    if (!root) {
      built.push_back(node.get());
      root = std::move(node);
      continue;
    }
    // Just the rows before this one are searched, and the first of the role wins. With rows Root,
    // Panel and a Title that names Panel, the title hangs under the panel; placed ahead of Panel,
    // it would hang under the root.
    const auto parent =
        row.parent.empty()
            ? built.end()
            : std::ranges::find_if(built, [&](const GuiNode* at) { return at->role == row.parent; });
    built.push_back(&AppendChildNode(parent == built.end() ? *root : **parent, std::move(node)));
  }
  // An empty table yields null and no styling.
  if (root) ApplyStyleSheet(*root, sheet);
  return root;
}

std::unique_ptr<GuiNode> BuildPageTree(std::span<const GuiNodeTemplate> rows,
                                       std::span<const StyleRecord> sheet) {
  std::unique_ptr<GuiNode> root = BuildNodeTree(rows, sheet);
  if (root) HandleOwnEvents(*root);
  return root;
}

void CreateNodeWidgets(GuiNode& tree) {
  // RefreshNodeTree still sets the levels below here to clean though there is no widget to fill,
  // so whoever clears the flag must also bind the new widgets and bring up their contents.
  if (tree.widgets_put_off) return;
  // A node that has its view is kept, but its children are still visited, so a repeated call fills
  // the gaps.
  if (!tree.view.get()) {
    if (CView* view = CreateWidgetByType(tree, ParentViewOf(tree))) {
      tree.view = view;
      if (IsPageContainer(tree.widget_type)) view->SetId(PageIdentity(tree));
    }
  }
  // As in binding: a list would otherwise be laid out again after each new row.
  const LayoutBatch batch(tree.children.empty() ? nullptr : ParentViewOf(*tree.children.front()));
  for (const auto& child : tree.children) CreateNodeWidgets(*child);
}

void BindNodeWidgets(GuiNode& tree, BindMode mode) {
  // A plain view has no widget to bind, but its children are still visited.
  if (tree.widget_type != WidgetType::PlainView) {
    if (mode == BindMode::Bind)
      BindNodeWidget(tree);
    else
      RefreshNodeContent(tree);
  }
  // The children are laid out once, after the last of them, and not again after each.
  const LayoutBatch batch(tree.children.empty() ? nullptr : ParentViewOf(*tree.children.front()));
  for (const auto& child : tree.children) BindNodeWidgets(*child, mode);
}

void RefreshNodeTree(GuiNode& tree) {
  // The level is taken off before the work, so a level raised on this node during a refresh that
  // does not rebuild it is kept for the next one.
  const DirtyLevel level = std::exchange(tree.dirty, DirtyLevel::Clean);
  switch (level) {
    case DirtyLevel::Clean:
      if (gPageActivating) {
        // The navigation was reset for the new page, so nodes that need no other work must
        // register again too.
        if (CWidgetBase* widget = tree.widget()) widget->RegisterFocus();
      }
      break;
    case DirtyLevel::State:
      RefreshNodeState(tree);
      break;
    case DirtyLevel::Texts:
      RefreshNodeText(tree);
      RefreshNodeState(tree);
      break;
    case DirtyLevel::Contents:
      RefreshNodeContent(tree);
      break;
    case DirtyLevel::Rebuild:
      RebuildNodeWidgets(tree);
      // The rebuild has already brought up and cleaned the whole subtree.
      return;
  }
  for (const auto& child : tree.children) RefreshNodeTree(*child);
}

void ReleaseNodeWidgets(GuiNode& tree) {
  if (CView* view = tree.view.get()) view->RemoveFromParent();
  const auto forget = [](const auto& self, GuiNode& node) -> void {
    node.view = nullptr;
    for (const auto& child : node.children) self(self, *child);
  };
  // The pointers are cleared by hand because a view that something else still holds would look
  // present to CreateNodeWidgets, which would then skip it.
  forget(forget, tree);
}

void ActivatePage(GuiNode* tree, const GuiNodeDescriptor* focus) {
  if (!tree) return;
  if (CView* tip = GetCompositor().GetToolTipView()) tip->SetVisible(false);
  gPageActivating = false;

  CView* shown = nullptr;
  if (CView* content = GetDesktopWidget().GetContentView()) {
    for (const RefPtr<CView>& child : content->GetChildren()) {
      if (child->GetId() == PageIdentity(*tree) && child.get() == tree->view.get()) shown = child.get();
    }
  }
  if (!shown) {
    CreateNodeWidgets(*tree);
    // Contents are left to the refresh below, which follows the dirty levels. Nodes from
    // BuildNodeTree start at Contents; a node already clean would get its widget but no text.
    BindNodeWidgets(*tree, BindMode::Bind);
    gPageActivating = true;
  } else {
    shown->BringToFront();
    // Bringing up the page that was shown last is not a change: focus registrations and pointer
    // handlers are then kept.
    gPageActivating = tree->descriptor.get() != gLastShownDescriptor;
  }
  const bool page_changed = gPageActivating;
  if (gPageActivating) {
    GetGuiApplication().ResetPointerHandlers();
    GetGuiApplication().ResetKeyNavigation();
  }

  // Must come after the resets and while gPageActivating is set, so that clean nodes register for
  // the focus as well.
  RefreshNodeTree(*tree);
  PointPageTimerAt(*tree);

  // The focus is set after the refresh, which settles what can take it. A null or unfound `focus`
  // leaves the choice to EnsureFocus.
  if (GuiNode* focused = FindNodeByDescriptor(focus, *tree); focused && focused->view.get())
    GetGuiApplication().SetFocusView(focused->view.get());
  GetKeyNavigator().EnsureFocus();

  if (shown && page_changed) GetCompositor().InvalidateViewRect(shown);
  FollowCursor(tree);

  gShownTree = tree;
  gPageActivating = false;
  GetCompositor().SetPageView(tree->view.get());
  gLastShownDescriptor = tree->descriptor.get();
}

void OnPointerImageStarted() {
  // The driver began an image of its own, and the sprite shows it: the next page that is activated without
  // the driver's cursor then hides it again, and a popup that wants it does not hide it by toggling.
  gDriverCursorShown = true;
  gPointerImageShown = true;
}

void UpdateNodeDisplayTexts(GuiNode& tree) { UpdateDisplayTexts(tree); }

void RefreshNodeTreeAndTexts(GuiNode& tree) {
  // What an outer refresh read may have changed since.
  if (gDisplayTextsRead) gDisplayTextsRead->clear();
  // The set lives as long as this call, and a nested refresh records in one of its own.
  std::unordered_set<const GuiNode*> read;
  const ScopedValue reading(gDisplayTextsRead, &read);
  // Texts come first, because reading them raises the levels that the refresh then applies.
  UpdateDisplayTexts(tree);
  RefreshNodeTree(tree);
}

// Picks the control that the element follows, the first or the second by its kind, and turns its
// condition into a state. Elements that follow no control are Normal.
WidgetState ComputeElementState(const GuiNodeDescriptor& descriptor) {
  const ControlRecord* control = nullptr;
  if (descriptor.IsEngineItem()) {
    switch (descriptor.kind) {
      case ElementKind::RowTitle:
      case ElementKind::RowHelp:
      case ElementKind::RowValue:
      case ElementKind::RowGroup:
        control = descriptor.control;
        break;
      case ElementKind::ReadOut:
        control = descriptor.second_control;
        break;
      default:
        break;
    }
  } else if (descriptor.IsVendor() && descriptor.kind == ElementKind::ListElement) {
    control = descriptor.second_control;
  }
  if (!control) return WidgetState::Normal;
  switch (CheckControlCondition(*control)) {
    case ConditionState::Suppressed:
      return WidgetState::Hidden;
    case ConditionState::GrayedOut:
      return WidgetState::Disabled;
    case ConditionState::Visible:
      // Read-only disables engine items alone: for a visible read-only control a RowValue is
      // Disabled, while a vendor ListElement stays Normal.
      return descriptor.IsEngineItem() && control->flags.Has(ControlFlag::ReadOnly) ? WidgetState::Disabled
                                                                                    : WidgetState::Normal;
    case ConditionState::Inconsistent:
    case ConditionState::NoSubmit:
      return WidgetState::Normal;
  }
  return WidgetState::Normal;
}

void RefreshFrontWindowTexts() {
  for (const auto* root :
       {&CurrentRun().gFrontPageRoot, &CurrentRun().gBootPriorityBarRoot, &CurrentRun().gFrontPanelRoot}) {
    // Windows without a view are passed over. For the others this raises levels, and the widgets
    // change at the next refresh of the tree.
    if (*root && (*root)->view.get()) UpdateNodeDisplayTexts(**root);
  }
  RefreshPageTexts();
}

void RefreshPageTexts() {
  SetupRun& run = CurrentRun();
  for (const auto* root : {&run.gAdvancedFrameRoot, &run.gKzPageRoot, &run.favorites_page.gMyFavoriteRoot}) {
    // Pages are updated even without a view, so that their raised levels are applied when they are
    // next activated.
    if (*root) UpdateNodeDisplayTexts(**root);
  }
}

}  // namespace foyer
