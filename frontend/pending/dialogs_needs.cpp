// What the dialogs need of the node trees, their binding, the run and the later screens, until those are
// merged. The tree primitives, the widget factory, the sheets and the routing of events work, as far as the
// popups use them; everything else only says in the log that it is missing.
#include <algorithm>

#include "engine/input/setup_hot_keys.h"
#include "engine/strings/hii_strings.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/widget_events.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/run/setup_run.h"
#include "frontend/setup_state.h"
#include "platform/uefi/log.h"
#include "toolkit/app/application.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/containers/focus_page_container.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/widgets/buttons/option_row_button.h"
#include "toolkit/widgets/buttons/two_layer_button.h"
#include "toolkit/widgets/displays/progress_bar.h"
#include "toolkit/widgets/displays/value_text_widget.h"
#include "toolkit/widgets/options/option_choice.h"
#include "toolkit/widgets/options/option_list.h"
#include "toolkit/widgets/shape.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

template <typename Visit>
void ForEachNode(GuiNode& node, const Visit& visit) {
  visit(node);
  for (const auto& child : node.children) ForEachNode(*child, visit);
}

template <typename Predicate>
GuiNode* FindNode(GuiNode& node, const Predicate& matches) {
  if (matches(node)) return &node;
  for (const auto& child : node.children) {
    if (GuiNode* found = FindNode(*child, matches)) return found;
  }
  return nullptr;
}

bool IsPopup(const GuiNode& tree) {
  if (!tree.descriptor) return false;
  const ElementKind kind = tree.descriptor->kind;
  return kind == ElementKind::PopupRoot || kind == ElementKind::OptionPopupRoot ||
         kind == ElementKind::ProgressRoot;
}

void ShowContents(GuiNode& node) {
  CWidgetBase* widget = node.widget();
  if (!widget || !node.descriptor) return;
  GuiNodeDescriptor& descriptor = *node.descriptor;
  if (descriptor.kind == ElementKind::FilledList && descriptor.vendor.list_callback) {
    descriptor.vendor.list_callback(descriptor, kListFill);
    widget->SetUserData(OptionData{descriptor.vendor.list_texts, std::nullopt});
    widget->SetData(BoundValue::Number(descriptor.vendor.list_index));
    return;
  }
  if (BoundValue value = GetItemDisplayText(descriptor); !value.empty()) widget->SetData(std::move(value));
}

}  // namespace

bool GuiNodeDescriptor::TakesPasswordText() const { return false; }

// ---- Tree primitives.

GuiNode& AppendChildNode(GuiNode& parent, std::unique_ptr<GuiNode> node) {
  node->parent = &parent;
  return *parent.children.emplace_back(std::move(node));
}

std::unique_ptr<GuiNode> RemoveChildNode(GuiNode& parent, const GuiNode& node) {
  const auto found =
      std::ranges::find_if(parent.children, [&](const auto& child) { return child.get() == &node; });
  if (found == parent.children.end()) return nullptr;
  std::unique_ptr<GuiNode> removed = std::move(*found);
  parent.children.erase(found);
  removed->parent = nullptr;
  return removed;
}

GuiNode* FindNodeById(GuiNode& tree, uint32_t element_id) {
  for (const auto& child : tree.children) {
    if (GuiNode* found = FindNode(*child, [&](const GuiNode& node) { return node.element_id == element_id; }))
      return found;
  }
  return nullptr;
}

GuiNode* FindNodeByDescriptor(const GuiNodeDescriptor* descriptor, GuiNode& tree) {
  return FindNode(tree, [&](const GuiNode& node) { return node.descriptor.get() == descriptor; });
}

GuiNode* FindNodeByRole(GuiNode& tree, uint32_t role) {
  return FindNode(tree, [&](const GuiNode& node) { return node.role == role; });
}

std::unique_ptr<GuiNode> BuildNodeTree(std::span<const GuiNodeTemplate> table,
                                       std::span<const StyleRecord> sheet) {
  std::unique_ptr<GuiNode> root;
  std::vector<GuiNode*> made;
  for (const GuiNodeTemplate& row : table) {
    auto node = std::make_unique<GuiNode>();
    node->descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, row.kind);
    node->descriptor->vendor.token = row.token;
    node->descriptor->vendor.handler = row.handler;
    node->wants_events = static_cast<bool>(row.handler);
    node->value_type = row.value_type;
    node->widget_type = row.widget_type;
    node->element_id = row.element_id;
    node->role = row.role;
    node->dirty = DirtyLevel::Contents;
    GuiNode* raw = node.get();
    if (row.parent_role == 0 && !root) {
      root = std::move(node);
    } else {
      const auto parent = std::ranges::find(made, row.parent_role, &GuiNode::role);
      if (parent == made.end()) continue;
      AppendChildNode(**parent, std::move(node));
    }
    made.push_back(raw);
  }
  if (root) ApplyStyleSheet(*root, sheet);
  return root;
}

// ---- Style sheets and the factory.

void ApplyStyleSheet(GuiNode& tree, StyleSheet sheet) {
  ForEachNode(tree, [&](GuiNode& node) {
    node.Dirty(DirtyLevel::Contents);
    const auto first = std::ranges::find(sheet, node.element_id, &StyleRecord::element_id);
    if (first != sheet.end())
      node.style = PackStyleRecords(sheet, static_cast<size_t>(first - sheet.begin()));
  });
}

std::vector<WidgetProperty> PackStyleRecords(StyleSheet sheet, size_t first) {
  std::vector<WidgetProperty> properties;
  for (size_t index = first; index < sheet.size() && sheet[index].element_id == sheet[first].element_id;
       ++index)
    properties.push_back(sheet[index].property.Scaled());
  return properties;
}

CView* CreateWidgetByType(const GuiNode& node, CView* parent) {
  using enum WidgetType;
  switch (node.widget_type) {
    case ValueText:
      return MakeWidget<CValueText>(parent)->GetView();
    case OptionRowButton:
      return MakeWidget<COptionRowButton>(parent)->GetView();
    case OptionList:
      return MakeWidget<COptionList>(parent)->GetView();
    case TwoLayerButton:
      return MakeWidget<CTwoLayerButton>(parent)->GetView();
    case ProgressBar:
      return MakeWidget<CProgressBar>(parent)->GetView();
    case Shape:
      return MakeWidget<CShape>(parent)->GetView();
    case PageContainer:
      return MakeWidget<CPageContainer>(parent)->GetView();
    case FocusFlowPanel:
      return MakeWidget<CFocusFlowPanel>(parent)->GetView();
    case FocusPageContainer:
      return MakeWidget<CFocusPageContainer>(parent)->GetView();
    default:
      Missing("this widget type");
      return nullptr;
  }
}

// ---- Widgets.

void CreateNodeWidgets(GuiNode& tree) {
  if (!tree.view) {
    CView* parent = GetDesktopWidget().GetContentView();
    if (tree.parent) {
      CWidgetBase* owner = tree.parent->widget();
      parent = owner ? owner->GetBodyView() : nullptr;
    }
    if (parent) tree.view = CreateWidgetByType(tree, parent);
  }
  for (const auto& child : tree.children) CreateNodeWidgets(*child);
}

void BindNodeWidgets(GuiNode& tree, BindMode mode) {
  ForEachNode(tree, [mode](GuiNode& node) {
    CWidgetBase* widget = node.widget();
    if (!widget) return;
    if (mode == BindMode::Contents) return ShowContents(node);
    if (node.descriptor) {
      widget->SetCallbackContext(node.descriptor.get());
      widget->SetCallback(OnWidgetEvent);
    }
    widget->SetValueType(node.value_type);
    widget->SetValueKind(node.value_kind);
    widget->ApplyProperties(node.style);
    widget->SetState(WidgetState::Normal);
  });
}

void RefreshNodeTree(GuiNode& tree) {
  ForEachNode(tree, [](GuiNode& node) {
    if (node.dirty != DirtyLevel::Clean) ShowContents(node);
    node.dirty = DirtyLevel::Clean;
  });
}

void ReleaseNodeWidgets(GuiNode& tree) {
  CView* view = tree.view.get();
  if (view && view->GetParent()) view->GetParent()->RemoveChild(view);
  if (gShownTree == &tree) gShownTree = nullptr;
}

void ActivatePage(GuiNode* tree, const GuiNodeDescriptor* focus) {
  if (!tree) return Missing("a page to activate");
  if (gShownTree && gShownTree != tree && IsPopup(*gShownTree)) ReleaseNodeWidgets(*gShownTree);
  gPageActivating = true;
  CreateNodeWidgets(*tree);
  BindNodeWidgets(*tree, BindMode::Bind);
  BindNodeWidgets(*tree, BindMode::Contents);
  ForEachNode(*tree, [](GuiNode& node) { node.dirty = DirtyLevel::Clean; });
  if (CView* view = tree->view.get()) view->BringToFront();

  CGuiApplication& application = GetGuiApplication();
  application.ResetKeyNavigation();
  ForEachNode(*tree, [](GuiNode& node) {
    if (CWidgetBase* widget = node.widget()) widget->RegisterFocus();
  });
  const GuiNode* target = focus ? FindNodeByDescriptor(focus, *tree) : nullptr;
  if (target && target->view)
    application.SetFocusView(target->view.get());
  else
    application.FocusFirstView();
  gShownTree = tree;
  gLastShownDescriptor = focus;
  gPageActivating = false;
}

void UpdateNodeDisplayTexts(GuiNode&) { Missing(__func__); }
void RefreshFrontWindowTexts() { Missing(__func__); }
void RefreshPageTexts() { Missing(__func__); }

// ---- Binding.

BoundValue GetItemDisplayText(GuiNodeDescriptor& descriptor) {
  switch (descriptor.kind) {
    case ElementKind::StaticText:
      return BoundValue::Text(descriptor.vendor.token ? OwnText(descriptor.vendor.token) : u"");
    case ElementKind::ProgressBar:
      if (const auto percent = std::static_pointer_cast<uint32_t>(descriptor.vendor.page_data))
        return BoundValue::Number(*percent);
      return {};
    default:
      return {};
  }
}

void OnWidgetEvent(CallbackContext* context, WidgetEvent& event) {
  auto* descriptor = static_cast<GuiNodeDescriptor*>(context);
  if (!descriptor) return;
  switch (event.code) {
    case WidgetEventCode::Activated:
      if (descriptor->kind == ElementKind::FilledList && descriptor->vendor.list_callback) {
        if (const auto index = event.value.number())
          descriptor->vendor.list_callback(*descriptor, static_cast<int32_t>(*index));
      } else if (descriptor->vendor.handler) {
        descriptor->vendor.handler(*descriptor, event.value);
      }
      event.handled = true;
      break;
    case WidgetEventCode::Cancelled:
      if (gDialogOpen) {
        EndDialog(true);
      } else {
        ActivatePage(gCurrentPageRoot, gCurrentFocus);
      }
      event.handled = true;
      break;
    case WidgetEventCode::Key:
      if (event.action == UiAction::None) DispatchSetupHotKey(GetGuiApplication().GetKeyRecord());
      break;
    default:
      break;
  }
}

// ---- The run and later screens.

void RestoreEntryState() { Missing(__func__); }
void SaveFpLayoutOrder() { Missing(__func__); }
void SaveFavourites() { Missing(__func__); }
void ApplyKzTuningMode() { Missing(__func__); }
void StoreKzBootOrder() { Missing(__func__); }
void ReloadKzPage() { Missing(__func__); }
void RememberOcSettings() { Missing(__func__); }
void StoreDialogDrivePassword() { Missing(__func__); }
void ReopenPasswordDialog() { Missing(__func__); }
void StartUpdateTool() { Missing(__func__); }

}  // namespace foyer
