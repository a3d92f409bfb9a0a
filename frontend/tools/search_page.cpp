#include "frontend/tools/search_page.h"

#include <algorithm>

#include "engine/forms/conditions.h"
#include "engine/forms/form_tables.h"
#include "engine/forms/page_lookup.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/row_style.h"
#include "frontend/setup_state.h"
#include "frontend/tools/favorites_page.h"
#include "frontend/tools/tools_style.h"
#include "platform/base/format.h"
#include "platform/uefi/log.h"
#include "strings/advanced_frame.h"
#include "strings/tools.h"
#include "toolkit/app/application.h"

namespace foyer {
namespace {

using enum WidgetType;

// Forms whose rows are made at run time, lead away from the settings, or repeat those of other forms.
constexpr uint16_t kExcludedForms[] = {10082, 10005, 10081, 10261, 10038, 10025, 10022, 10023,
                                       10024, 10259, 10027, 10028, 10275, 10041, 10069, 10070,
                                       10075, 10072, 10073, 10053, 10054, 10055, 10056};

constexpr std::string_view kSearchLanguage = "en-US";
// The not-found text is cut to this many characters.
constexpr size_t kNotFoundLength = 100;

bool IsSearchedType(ControlType type) {
  return type == ControlType::OneOf || type == ControlType::Checkbox || type == ControlType::Numeric ||
         type == ControlType::String;
}

bool IsSearchedPage(const PageRecord& page) {
  return page.hii_handle && page.form_id != 0 && !page.controls.empty() &&
         GetFormSetGuid(page) == kMainFormSetGuid &&
         std::ranges::find(kExcludedForms, page.form_id) == std::end(kExcludedForms);
}

// Only a to z: the prompts are English, and other scripts have no case that the query could miss.
std::u16string UpperLatin(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& unit : upper) {
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
  }
  return upper;
}

// The rows that others hang under.
enum class Role : uint32_t { QueryArea, ResultsArea };
[[maybe_unused]] void RoleBlock(Role) {}

GuiNode* FindInSearchPage(SearchElement element_id) {
  return SearchPage().gSearchPageRoot ? FindNodeById(*SearchPage().gSearchPageRoot, element_id) : nullptr;
}

GuiNodeDescriptor* QueryElement() {
  GuiNode* query = FindInSearchPage(SearchElement::Query);
  return query ? query->descriptor.get() : nullptr;
}

bool SearchPageShown() {
  return SearchPage().gSearchPageRoot && gShownTree == SearchPage().gSearchPageRoot.get();
}

void ClearSearchResultRows() {
  GuiNode* list = FindInSearchPage(SearchElement::Results);
  if (!list) return;
  if (CView* body = list->widget() ? list->widget()->GetBodyView() : nullptr) {
    const LayoutBatch batch(body);
    for (const auto& row : list->children) ReleaseNodeWidgets(*row);
  }
  list->children.clear();
}

void BuildSearchResultRows(GuiNode& list, std::span<const SetupItemRef> hits) {
  for (const SetupItemRef& hit : hits) {
    const std::optional<ResolvedItem> item = ResolveSetupItem(hit);
    if (!item) continue;
    GuiNode& row = AddControlRow(list, *item->control, *item->page);
    // The help line belongs to the Advanced frame, which is not shown.
    row.descriptor->group_handler = nullptr;
  }
  ApplyStyleSheet(list, row::kSheet);
}

// A message over the search page: what lies under it meanwhile is the page that the search came from.
void ShowSearchMessage(std::u16string_view title, std::u16string_view text) {
  CurrentRun().gCurrentPageRoot = SearchPage().gReturnTree;
  ShowMessageBoxText(title, text, MessageBoxType::Ok, nullptr);
  ActivatePage(SearchPage().gSearchPageRoot.get(), nullptr);
  CurrentRun().gCurrentPageRoot = SearchPage().gSearchPageRoot.get();
}

void ShowSearchResults(std::span<const SetupItemRef> hits) {
  GuiNode* list = FindInSearchPage(SearchElement::Results);
  if (!list) return;
  ClearSearchResultRows();
  BuildSearchResultRows(*list, hits);
  if (list->view) {
    const LayoutBatch batch(list->widget()->GetBodyView());
    CreateNodeWidgets(*list);
    BindNodeWidgets(*list, BindMode::Bind);
    gPageActivating = true;
  }
  UpdateNodeDisplayTexts(*list);
  ActivatePage(SearchPage().gSearchPageRoot.get(), nullptr);
  CurrentRun().gCurrentPageRoot = SearchPage().gSearchPageRoot.get();
  CurrentRun().gCurrentTab = SearchPage().gSearchPageRoot.get();
}

void OnSearchEnter(GuiNodeDescriptor&, const BoundValue&) { RunSearch(); }

// Enter in the edit box commits its text, which runs the search.
void OnSearchOk(GuiNodeDescriptor&, const BoundValue& argument) {
  if (!argument.empty()) return;
  GuiNode* query = FindInSearchPage(SearchElement::Query);
  if (query && query->view) query->view->OnKeyAction(UiAction::Select);
}

void OnSearchExit(GuiNodeDescriptor&, const BoundValue& argument) {
  if (argument.empty()) CloseSearchPage();
}

std::vector<GuiNodeTemplate> SearchPageRows() {
  constexpr ValueType kText = ValueType::Text;
  using enum SearchElement;
  const auto text = [&](SearchElement element, StringId token) {
    return GuiNodeTemplate{.parent = Role::QueryArea,
                           .widget = ValueText,
                           .element = element,
                           .kind = ElementKind::StaticText,
                           .token = token,
                           .value_type = kText};
  };
  const auto button = [&](SearchElement element, StringId token, ElementHandler handler) {
    return GuiNodeTemplate{.parent = Role::QueryArea,
                           .widget = OptionRowButton,
                           .element = element,
                           .kind = ElementKind::ActionButton,
                           .token = token,
                           .handler = std::move(handler),
                           .value_type = kText};
  };
  return {
      {.widget = PageContainer, .element = Root, .kind = ElementKind::EscReceiver, .handler = OnSearchExit},
      {.widget = TwoLayerButton, .element = Backdrop},
      {.widget = TwoLayerButton, .element = Panel},
      {.role = Role::QueryArea,
       .widget = PageContainer,
       .element = QueryArea,
       .kind = ElementKind::EscReceiver,
       .handler = OnSearchExit},
      text(Title, str::kSearchTip),
      {.parent = Role::QueryArea,
       .widget = EditBox,
       .element = Query,
       .kind = ElementKind::TextEntry,
       .handler = OnSearchEnter,
       .value_type = kText},
      button(Ok, str::kSearchOk, OnSearchOk),
      button(Exit, str::kSearchExit, OnSearchExit),
      text(Note, str::kSearchNote),
      {.parent = Role::QueryArea, .widget = Shape, .element = Separator},
      {.role = Role::ResultsArea,
       .widget = PageContainer,
       .element = ResultsArea,
       .kind = ElementKind::EscReceiver,
       .handler = OnSearchExit},
      {.parent = Role::ResultsArea, .widget = VerticalList, .element = Results},
  };
}

void BuildSearchPage() {
  SearchPage().gSearchPageRoot = BuildNodeTree(SearchPageRows(), tools::kSearchSheet);
  if (!SearchPage().gSearchPageRoot) return;
  HandleOwnEvents(*SearchPage().gSearchPageRoot);
  if (GuiNode* query = FindInSearchPage(SearchElement::Query)) {
    query->value_kind = ValueKind::LengthRange;
    query->descriptor->vendor.text_capacity = kMaxSearchQuery;
  }
}

}  // namespace

SearchPageState& SearchPage() { return CurrentRun().search_page; }

bool IsSearchableQuery(std::u16string_view query) {
  if (query.size() >= 2) return true;
  return query.size() == 1 && query[0] >= u'0' && query[0] <= u'9';
}

std::u16string SearchNotFoundText(std::u16string_view query) {
  std::u16string text = Format(OwnText(str::kNotFound), std::u16string(query));
  if (text.size() > kNotFoundLength) text.resize(kNotFoundLength);
  return text;
}

std::vector<SetupItemRef> SearchSetupItems(std::u16string_view query) {
  std::vector<SetupItemRef> hits;
  const std::u16string wanted = UpperLatin(query.substr(0, kMaxSearchQuery));
  if (wanted.empty()) return hits;
  for (size_t number = kRootPage + 1; number < gPageList.size(); ++number) {
    const PageRecord* page = GetPageRecord(number);
    if (!page || !IsSearchedPage(*page)) continue;
    for (const ControlRecord* control : page->controls) {
      if (!control || !control->hii_handle || !IsSearchedType(control->type) ||
          GetConditionCompareValue(*control) != kNoCompareValue)
        continue;
      std::optional<std::u16string> prompt =
          HiiGetString(control->hii_handle, control->prompt, kSearchLanguage);
      if (!prompt) prompt = HiiGetString(control->hii_handle, control->prompt);
      if (!prompt || UpperLatin(*prompt).find(wanted) == std::u16string::npos) continue;
      hits.push_back({control->key, control->second_key, page->form_id});
      if (hits.size() == kMaxSearchHits) return hits;
    }
  }
  return hits;
}

void HotKeySearch() {
  const bool from_frame =
      CurrentRun().gAdvancedFrameRoot && gShownTree == CurrentRun().gAdvancedFrameRoot.get();
  const bool from_summary = CurrentRun().gKzPageRoot && gShownTree == CurrentRun().gKzPageRoot.get();
  if (!from_frame && !from_summary) return;
  SearchPageState& page = SearchPage();
  if (page.gSearchPageRoot) {
    ReleaseNodeWidgets(*page.gSearchPageRoot);
    page.gSearchPageRoot.reset();
  }
  BuildSearchPage();
  if (!page.gSearchPageRoot) return;
  page.gReturnTree = gShownTree;
  page.gReturnTab = CurrentRun().gCurrentTab;
  page.gReturnFocus = CurrentRun().gCurrentFocus;
  const GuiNode* query = FindInSearchPage(SearchElement::Query);
  ActivatePage(page.gSearchPageRoot.get(), query ? query->descriptor.get() : nullptr);
}

void RunSearch() {
  GuiNodeDescriptor* query = QueryElement();
  if (!query || !SearchPage().gSearchPageRoot) return;
  const std::u16string wanted = UpperLatin(query->vendor.text.substr(0, kMaxSearchQuery));
  if (!IsSearchableQuery(wanted)) return ShowSearchMessage(u"", OwnText(str::kQueryTooShort));
  const std::vector<SetupItemRef> hits = SearchSetupItems(wanted);
  if (hits.size() == kMaxSearchHits)
    Log("Foyer: the search lists its first %u hits", static_cast<uint32_t>(kMaxSearchHits));
  ShowSearchResults(hits);
  if (hits.empty()) ShowSearchMessage(OwnText(str::kNotFoundTitle), SearchNotFoundText(wanted));
}

void CloseSearchPage() {
  // The Exit button and Esc may both come while the page is being closed; only the first closes it.
  if (!SearchPageShown()) return;
  const SearchPageState& page = SearchPage();
  CurrentRun().gCurrentPageRoot = page.gReturnTree;
  CurrentRun().gCurrentTab = page.gReturnTab;
  ActivatePage(page.gReturnTree, page.gReturnFocus);
  if (page.gReturnTab) {
    UpdateNodeDisplayTexts(*page.gReturnTab);
    RefreshNodeTree(*page.gReturnTab);
  }
  GetGuiApplication().ClearPointerHover();
  if (page.gSearchPageRoot->view) page.gSearchPageRoot->view->SetVisible(false);
}

void ReturnToCurrentPage() { ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus); }

}  // namespace foyer
