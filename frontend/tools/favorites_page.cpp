// The My Favorite page: its table of rows with the tree map's buttons and the list's, its building for a run
// of setup, and its opening over the Advanced frame with the start form's tree shown.
#include "frontend/tools/favorites_page.h"

#include "engine/forms/page_lookup.h"
#include "engine/strings/hii_strings.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/setup_state.h"
#include "frontend/tools/favorites_parts.h"
#include "frontend/tools/search_page.h"
#include "frontend/tools/tools_style.h"
#include "strings/common.h"
#include "strings/tools.h"
#include "toolkit/input/key_navigator.h"

namespace foyer {
FavoritesPageState& FavoritesPage() { return CurrentRun().favorites_page; }

namespace {

using enum WidgetType;

// The rows that others hang under.
enum class Role : uint32_t { PageListArea, TreeButtons, FavoritesArea, BottomBar };
[[maybe_unused]] void RoleBlock(Role) {}

// ---- The node table.

template <void (*DoAction)()>
void Action(GuiNodeDescriptor&, const BoundValue& argument) {
  // An empty argument is the press itself; a call that brings a value must not run the action.
  if (argument.empty()) DoAction();
}

// Lets the page buttons act as if the key had been pressed in the tree. The action goes to the
// focus scope of the visible tree page, or to the focused view when that page has no scope.
// Without a visible page or its widget nothing happens.
void SendToVisibleTree(UiAction action) {
  GuiNode* page = FindVisibleTreePage();
  CView* view = page ? page->view.get() : nullptr;
  if (!view) return;
  CView* scope = view->GetFocusScope();
  if (!scope) scope = GetKeyNavigator().GetFocusedView();
  if (scope) scope->OnKeyAction(action);
}

void TreePageUp() { SendToVisibleTree(UiAction::PageUp); }
void TreePageDown() { SendToVisibleTree(UiAction::PageDown); }

std::vector<GuiNodeTemplate> FavoritePageRows() {
  constexpr ValueType kText = ValueType::Text;
  using enum FavoritesElement;
  constexpr RowHandler none = [](GuiNodeDescriptor&, const BoundValue&) {};
  // Token 0 stands for a button without text, which then gets no value type either; the tree map's
  // three buttons are made that way.
  const auto button = [&](NodeRole parent, FavoritesElement element, StringId token, RowHandler handler) {
    return GuiNodeTemplate{.parent = parent,
                           .widget = OptionRowButton,
                           .element = element,
                           .kind = ElementKind::ActionButton,
                           .token = token,
                           .handler = handler,
                           .value_type = token ? kText : ValueType::None};
  };
  // A row with a role stands above the rows that name it as their parent. PageList and
  // FavoritesList have no entries here: BuildPageList and BuildFavoriteList append them once the
  // tree exists.
  return {
      {.widget = PageContainer, .element = Root, .kind = ElementKind::DialogKeyElement, .handler = none},
      {.widget = TwoLayerButton, .element = Backdrop},
      {.widget = TwoLayerButton, .element = Logo},
      {.widget = TwoLayerButton, .element = PageTitle},
      {.widget = TwoLayerButton, .element = TreePanel},
      {.widget = TwoLayerButton, .element = FavoritesPanel},
      TokenTextRow({}, TreeMapTitle, str::kTreeMapTitle),
      TokenTextRow({}, FavoritesTitle, str::kFavoritesTitle),
      {.role = Role::PageListArea, .widget = PageContainer, .element = PageListArea},
      {.parent = Role::PageListArea, .widget = VerticalList, .element = PageList},
      {.widget = PageContainer, .element = TreeMapArea},
      {.role = Role::TreeButtons, .widget = PageContainer, .element = TreeButtons},
      button(Role::TreeButtons, PageUpButton, 0, Action<TreePageUp>),
      button(Role::TreeButtons, PageDownButton, 0, Action<TreePageDown>),
      button(Role::TreeButtons, ExpandAllButton, 0, Action<ToggleExpandAll>),
      TokenTextRow(Role::TreeButtons, ExpandAllText, str::kExpandAllState),
      {.role = Role::FavoritesArea, .widget = PageContainer, .element = FavoritesArea},
      {.parent = Role::FavoritesArea, .widget = VerticalList, .element = FavoritesList},
      {.widget = PageContainer, .element = FavoritesRule},
      {.role = Role::BottomBar, .widget = PageContainer, .element = Buttons},
      button(Role::BottomBar, RecoverDefaultButton, str::kRecoverDefault, Action<RecoverDefaultFavorites>),
      button(Role::BottomBar, DeleteAllButton, str::kDeleteAll, Action<DeleteAllFavorites>),
      button(Role::BottomBar, ExitButton, str::kExitEscape, Action<ReturnToCurrentPage>),
      {.widget = TwoLayerButton, .element = HelpIcon},
      // Shows the help of the item that has the focus, or the page's hints.
      {.widget = ValueText, .element = Help, .kind = ElementKind::StaticText, .value_type = kText},
  };
}

// Leaves the caller's pointer null. gShownTree is a plain pointer, so it has to be cleared before
// the tree it points to is destroyed, and the widgets are released while their nodes still exist.
void ReleaseTree(std::unique_ptr<GuiNode>& root) {
  if (!root) return;
  if (gShownTree == root.get()) gShownTree = nullptr;
  ReleaseNodeWidgets(*root);
  root.reset();
}

}  // namespace

GuiNode* FindInPage(FavoritesElement element_id) {
  return FavoritesPage().gMyFavoriteRoot ? FindNodeById(*FavoritesPage().gMyFavoriteRoot, element_id)
                                         : nullptr;
}

// ---- Building.

void BuildMyFavoritePage() {
  // The page of an earlier build goes first, so that its widgets and any gShownTree pointing to it
  // are gone before the new root takes its place.
  ReleaseTree(FavoritesPage().gMyFavoriteRoot);
  std::vector<GuiNodeTemplate> rows = FavoritePageRows();
  FavoritesPage().gMyFavoriteRoot = BuildNodeTree(rows, tools::kFavoritesSheet);
  // Without a root FindInPage returns none, so the later steps of LoadFavorites that look for the
  // list find nothing to fill.
  if (!FavoritesPage().gMyFavoriteRoot) return;
  HandleOwnEvents(*FavoritesPage().gMyFavoriteRoot);
  FavoritesPage().gTreeExpanded = false;
  if (GuiNode* help = FindInPage(FavoritesElement::Help))
    help->descriptor->display = BoundValue::Text(OwnText(str::kTreeMapHints));
  // The button's text is a string that changes with the state of the tree. A rebuilt page starts
  // collapsed, so the text is set back together with gTreeExpanded; otherwise it could still show
  // the wording left by the last toggle.
  SetStringAllLanguages(gOwnHiiHandle, str::kExpandAllState, OwnText(str::kExpandAll));
  if (GuiNode* list = FindInPage(FavoritesElement::PageList)) {
    BuildPageList(*list);
    // The entries were added after BuildNodeTree had applied the sheet, so the list needs it once
    // more.
    ApplyStyleSheet(*list, tools::kFavoritesSheet);
  }
}

// ---- Opening.

void HotKeyMyFavorite() {
  // Works only while the Advanced frame is the tree on show. Pressed over the My Favorite page
  // itself, or before either page is built, the key does nothing.
  if (!CurrentRun().gAdvancedFrameRoot || gShownTree != CurrentRun().gAdvancedFrameRoot.get() ||
      !FavoritesPage().gMyFavoriteRoot)
    return;
  UpdateNodeDisplayTexts(*FavoritesPage().gMyFavoriteRoot);
  ActivatePage(FavoritesPage().gMyFavoriteRoot.get(), nullptr);
  // Each opening starts at the start form's tree, whichever tree page was shown before.
  ShowTreePage(kStartFormId);
}

}  // namespace foyer
