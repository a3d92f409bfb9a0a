// The search page: a query over the English prompts of the setup's questions, and the questions that match
// as rows that are changed where they stand.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/nodes/gui_node.h"
#include "frontend/pages/advanced_rows.h"

namespace foyer {

// The longest query that the edit box takes, and the most hits that one search lists.
inline constexpr size_t kMaxSearchQuery = 32;
inline constexpr size_t kMaxSearchHits = 512;

// The elements of the page: the query in its band at the top, the rows that it found below.
enum class SearchElement : uint32_t {
  Root,
  Backdrop,
  Panel,
  QueryArea,
  Title,
  Query,
  Ok,
  Exit,
  Note,
  Separator,
  ResultsArea,
  Results,
};
void ElementBlock(SearchElement);

// The page's own state in a run of setup, which holds it: its tree, built anew at every opening, and the
// tree, tab and focus that it was opened from, to go back to.
struct SearchPageState {
  std::unique_ptr<GuiNode> gSearchPageRoot;
  GuiNode* gReturnTree = nullptr;
  GuiNode* gReturnTab = nullptr;
  const GuiNodeDescriptor* gReturnFocus = nullptr;
};
// The page's state in the run under way.
SearchPageState& SearchPage();

// The questions of the main form set whose English prompt holds `query`, ignoring the case of a to z, in page
// and control order, at most kMaxSearchHits. Only one-of, check-box, numeric and string questions whose
// condition compares with no special value are searched, and none of the forms that list made rows.
std::vector<SetupItemRef> SearchSetupItems(std::u16string_view query);
// What a query must be: a digit, or two characters at least.
bool IsSearchableQuery(std::u16string_view query);
// The text that says that nothing matched the query.
std::u16string SearchNotFoundText(std::u16string_view query);

// Runs the search of the edit box's query and shows its rows.
void RunSearch();
void CloseSearchPage();

// The page under the My Favorite or search page, as it was when that opened.
void ReturnToCurrentPage();

}  // namespace foyer
